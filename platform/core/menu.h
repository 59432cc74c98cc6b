// Menus: the items of a popup menu, kept by handle, for the calls that
// build and change them and for what shows and tracks them.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace platform {

struct MenuItem {
    UINT id = 0;
    UINT flags = 0;    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR
    std::string text;  // code page 1252; a tab sets off the shortcut

    bool Separator() const { return (flags & MF_SEPARATOR) != 0; }
    // Grey or disabled: shown, but not to be chosen.
    bool Unavailable() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
    HWND systemMenuOf = 0;  // the window whose system menu this is, or 0
};

// Null for a handle that is no menu.
Menu* FindMenu(HMENU menu);
// Makes a menu for the layer itself, such as a window's system menu.
HMENU NewMenu(HWND systemMenuOf = 0);
void FreeMenu(HMENU menu);

// The item that `id` names with MF_BYCOMMAND or MF_BYPOSITION in `flags`.
MenuItem* FindMenuItem(Menu& menu, UINT id, UINT flags);

// The letter after a single '&' in an item's text, upper-cased, or 0.
char MenuMnemonic(const MenuItem& item);

int LiveMenuCount();

}  // namespace platform
