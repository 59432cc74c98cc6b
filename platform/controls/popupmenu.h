// Popup menus on the screen: a window of the class "#32768" that shows a
// menu's items in the look of the time, and the modal loop that tracks the
// mouse and the keys over it.
#pragma once

#include "win16.h"

namespace platform::controls {

struct MenuRequest {
    HWND owner = 0;
    POINT at{};                // the menu's top-left corner on the screen
    int alignment = 0;         // TPM_LEFTALIGN, TPM_CENTERALIGN, TPM_RIGHTALIGN
    bool keyboard = false;     // opened by a key: the first item is selected
    bool rightButton = false;  // the right button chooses as well
    bool system = false;       // the owner's system menu
    RECT box{};                // the system-menu box, whose double-click closes
    RECT avoid{};              // where the menu is not to cover, if it must move
};

struct MenuChoice {
    UINT id = 0;  // the command chosen, 0 for none
    bool boxDoubleClicked = false;
};

MenuChoice TrackMenu(HMENU menu, const MenuRequest& request);

// Whether the window's system menu is open, so that its box looks pressed.
bool SystemMenuOpenFor(HWND hwnd);

// Opens the window's system menu under its box and tracks it; a command
// chosen is posted as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd, bool byKeyboard);

void RegisterPopupMenu();  // "#32768"

}  // namespace platform::controls
