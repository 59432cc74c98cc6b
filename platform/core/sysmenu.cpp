// The system menu, as far as programs change it: its Close command can be
// greyed, and a greyed Close stops every way of closing through it.
#include "window.h"
#include "win16.h"

using namespace platform;

// A window's system menu has the handle of its window.
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    if (revert) {
        w->closeGrayed = false;
        return 0;
    }
    return HMENU(hwnd);
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    Window* w = FindWindowRecord(HWND(menu));
    if (!w || id != SC_CLOSE) return -1;
    BOOL old = w->closeGrayed ? (MF_GRAYED | MF_DISABLED) : MF_ENABLED;
    w->closeGrayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    SendMessage(w->handle, WM_NCPAINT, 0, 0);
    return old;
}

UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT) {
    Window* w = FindWindowRecord(HWND(menu));
    if (!w || id != SC_CLOSE) return UINT(-1);
    return w->closeGrayed ? (MF_GRAYED | MF_DISABLED) : MF_ENABLED;
}
