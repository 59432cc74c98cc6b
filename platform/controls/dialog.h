// The dialog manager's records, shared by its files, the message box and
// the frame look.
//
// A dialog is a window of the class "#32770", whose window procedure is
// DefDlgProc; DefDlgProc hands each message to the dialog procedure first.
// What the manager knows about a dialog lives in a DialogState beside the
// window record, from the window's first message until it is destroyed (or,
// for a modal dialog, until its loop has taken the end value).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win16/rc.h"
#include "win16/user.h"

namespace platform::controls {

struct DialogState {
    HWND hwnd = 0;
    DLGPROC proc = nullptr;
    HFONT font = 0;            // what WM_SETFONT gave, 0 for the system font
    HFONT ownedFont = 0;       // made from the template, deleted with the dialog
    int baseX = 0, baseY = 0;  // the font's average width and height
    WORD defId = 0;            // the default button's id (DM_SETDEFID); 0: none
    HWND shownDefault = 0;     // the push button that looks default now
    HWND savedFocus = 0;       // the control to give the focus back to
    bool captionActive = false;

    bool modal = false;
    bool ended = false;
    int result = 0;
    HWND owner = 0;
    bool reenableOwner = false;  // the modal loop disabled the owner
};

// Null for a window that is no dialog.
DialogState* FindDialog(HWND hwnd);
// The same, kept alive for the modal loop past the window's end.
std::shared_ptr<DialogState> ShareDialog(HWND hwnd);
// The state that the next dialog window takes at its first message; null
// withdraws it.
void PrepareDialogState(std::shared_ptr<DialogState> state);

// A control of a dialog in pixels, relative to the dialog's client area.
struct DialogItem {
    int id = 0;
    std::string className;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string text;
};

// A dialog in pixels: the client area on the screen and its controls.
struct DialogLayout {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // the client area, screen coordinates
    std::string caption;
    HFONT font = 0;  // handed to the dialog, which deletes it when it goes
    int baseX = 0, baseY = 0;
    std::vector<DialogItem> items;
};

// Makes the dialog and its controls and sends WM_INITDIALOG; the dialog is
// shown when its style has WS_VISIBLE. 0 when it cannot be made.
HWND CreateDialogFromLayout(HINSTANCE instance, DialogLayout layout, HWND owner, DLGPROC proc, LPARAM param,
                            bool modal);

// Runs the modal loop of a dialog made with `modal`, the owner disabled
// meanwhile, then destroys the dialog; the value that EndDialog gave.
int RunModalDialog(HWND dialog, int filterCode);

// A dialog from a template that need not be among the program's resources.
int DialogBoxFromTemplate(HINSTANCE instance, const RcDialog* dialog, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogFromTemplate(HINSTANCE instance, const RcDialog* dialog, HWND owner, DLGPROC proc, LPARAM param);

// A font's average character width and height, for dialog units.
void FontBaseUnits(HFONT font, int* baseX, int* baseY);

// Keeps the look of the default push button in step with the focus: the
// focused push button looks default while it has the focus, otherwise the
// button of DM_SETDEFID does.
void SyncDefaultButton(HWND dialog);

// Gives the focus to a control the way the keyboard does: an edit gets
// its whole text selected.
void FocusControl(HWND control);

// The answer of WM_GETDLGCODE, for the key message when there is one.
UINT DialogCode(HWND control, const MSG* msg = nullptr);

// The dialog's direct child that holds `hwnd`, or 0.
HWND DirectChild(HWND dialog, HWND hwnd);

}  // namespace platform::controls
