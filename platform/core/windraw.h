// What GDI needs of the window manager to draw into a window.
#pragma once

#include "base/surface.h"
#include "win16/types.h"

namespace platform {

struct DrawTarget {
    Surface* surface = nullptr;  // the top-level window's pixels
    HWND top = 0;                // the top-level window that owns them
    int originX = 0, originY = 0;  // the DC's (0, 0) in surface pixels
    RECT clip{};                   // in surface pixels; empty when nothing shows
};

// For the client area (GetDC, BeginPaint) or the whole window (the frame).
bool GetWindowDrawTarget(HWND hwnd, bool wholeWindow, DrawTarget* out);

// A part of a top-level window's pixels changed: show it at the next present.
void SurfaceChanged(HWND top, const PixelBox& area);

// What lies under all windows: the screen as the program found it.
Surface& DesktopSurface();

// A number that changes whenever an answer of GetWindowDrawTarget may change:
// a window created, moved, resized, shown, hidden, re-parented or destroyed,
// a surface reallocated, the screen resized. A window DC keeps its target
// while the number stays the same, which spares a wipe's thousands of blits
// the walk through the window tree. (GDI carries a weak stand-in that
// changes on every call, for as long as the window manager has none.)
uint64_t DrawTargetGeneration();

}  // namespace platform
