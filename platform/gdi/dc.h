// Device contexts for the window manager's painting.
#pragma once

#include "win16/types.h"

namespace platform::gdi {

// A DC on a window's client area (or its whole window), clipped further to
// `clip` in client coordinates when given. Released with ReleaseDC.
HDC OpenWindowDC(HWND hwnd, bool wholeWindow, const RECT* clip);

// Called by the window manager when a window goes away: its DCs die with it.
void WindowDestroyed(HWND hwnd);

}  // namespace platform::gdi

namespace platform {

// The DCs handed out and not yet released.
int LiveDcCount();

}  // namespace platform
