// The system menu: what it holds for a window's styles, the copy a program
// changes, and the state of its Close command.
#include "core/sysmenu.h"

#include "core/menu.h"
#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

constexpr DWORD WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000;

void Add(HMENU menu, UINT id, const char* text, bool available) {
    AppendMenu(menu, MF_STRING | (available ? MF_ENABLED : MF_GRAYED), id, text);
}

// A dialog's frame offers moving and closing and nothing else; any other
// window has the whole menu, its commands grey where its styles leave no
// room for them.
HMENU MakeSystemMenu(HWND hwnd, const Window& w) {
    HMENU menu = NewMenu(hwnd);
    if (!menu) return 0;
    bool dialogFrame = (w.exStyle & WS_EX_DLGMODALFRAME) && !(w.style & WS_THICKFRAME);
    if (dialogFrame) {
        Add(menu, SC_MOVE, "&Verschieben", true);
        Add(menu, SC_CLOSE,
            "&Schlie\xDF"
            "en\tAlt+F4",
            true);
        return menu;
    }
    bool minimizable = (w.style & WS_MINIMIZEBOX) != 0, maximizable = (w.style & WS_MAXIMIZEBOX) != 0;
    Add(menu, SC_RESTORE, "Wieder&herstellen", false);
    Add(menu, SC_MOVE, "&Verschieben", true);
    Add(menu, SC_SIZE,
        "&Gr\xF6\xDF"
        "e \xE4ndern",
        (w.style & WS_THICKFRAME) != 0);
    Add(menu, SC_MINIMIZE, "Sy&mbol", minimizable);
    Add(menu, SC_MAXIMIZE, "Vollb&ild", maximizable);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    Add(menu, SC_CLOSE,
        "&Schlie\xDF"
        "en\tAlt+F4",
        true);
    return menu;
}

}  // namespace

HMENU SystemMenuOf(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !(w->style & WS_SYSMENU) || hwnd == GetDesktopWindow()) return 0;
    if (!FindMenu(w->systemMenu)) w->systemMenu = MakeSystemMenu(hwnd, *w);
    return w->systemMenu;
}

bool SystemCloseGrayed(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    Menu* m = w ? FindMenu(w->systemMenu) : nullptr;
    if (!m) return false;
    MenuItem* close = FindMenuItem(*m, SC_CLOSE, MF_BYCOMMAND);
    return close && close->Unavailable();
}

void SystemMenuWindowGone(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->systemMenu) return;
    FreeMenu(w->systemMenu);
    w->systemMenu = 0;
}

}  // namespace platform

using namespace platform;

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    if (revert) {
        // The program's copy goes; the default comes back when next needed.
        bool had = w->systemMenu != 0;
        SystemMenuWindowGone(hwnd);
        if (had && (w->style & WS_VISIBLE)) SendMessage(hwnd, WM_NCPAINT, 0, 0);
        return 0;
    }
    return SystemMenuOf(hwnd);
}
