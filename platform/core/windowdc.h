// Device contexts on windows: the DCs that GetDC, BeginPaint and the
// painting of frames open, drawn through GDI into the top-level window's
// pixels wherever the window is now.
#pragma once

#include "win16/types.h"

namespace platform {

// A DC on a window's client area (or its whole window), clipped further to
// `clip` in client coordinates when given. Released with ReleaseDC.
HDC OpenWindowDC(HWND hwnd, bool wholeWindow, const RECT* clip);

// A window goes away: its DCs die with it.
void ReleaseWindowDCs(HWND hwnd);

}  // namespace platform
