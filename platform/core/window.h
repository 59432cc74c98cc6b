// The window manager's records, shared by the files of the core area and
// read by the dialog manager: a window's fields, its place in the tree and
// on the screen, and the order of the top-level windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/surface.h"
#include "core/damage.h"
#include "win16/user.h"

namespace platform {

struct WindowClass;

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = 0;  // child windows
    HWND owner = 0;   // pop-ups
    HINSTANCE instance = 0;
    WORD id = 0;
    std::string text;
    RECT rect{};                 // window rectangle: screen for top-level, parent client for child
    std::vector<HWND> children;  // in creation order, which is the order of painting
    std::vector<uint8_t> extra;
    Surface surface;  // top-level windows only
    Damage damage;    // what changed in it since the backend last showed it
    bool updatePending = false;
    bool eraseNeeded = false;
    bool framePending = false;  // the frame was painted over by the parent
    RECT update{};              // client coordinates
    bool destroying = false;
    HMENU systemMenu = 0;  // made when first needed
    HCURSOR cursor = 0;
};

Window* FindWindowRecord(HWND hwnd);
int LiveWindowCount();
bool IsTopLevel(const Window* w);
Window* TopLevelOf(HWND hwnd);

// Non-client insets from the window's styles: frame, caption, scroll bar.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Insets NonClientInsets(DWORD style, DWORD exStyle);
// The client area's origin in screen coordinates.
POINT ClientOriginOnScreen(HWND hwnd);
// The window rectangle's top-left corner in its top-level window's surface.
POINT OffsetInTopLevel(HWND hwnd);

// Top-level windows, bottom first.
const std::vector<HWND>& ZOrder();
void BringToTop(HWND hwnd);
void ScreenChanged();

// A window's place, size, style or visibility changed: drawing targets
// that device contexts keep must be looked up again.
void DrawTargetsChanged();
// A number that changes whenever the place of a window's pixels may change:
// a window created, moved, resized, shown, hidden, re-parented or destroyed,
// a surface reallocated, the screen resized. A window DC keeps its target
// while the number stays the same, which spares a wipe's thousands of blits
// the walk through the window tree.
uint64_t DrawTargetGeneration();

}  // namespace platform
