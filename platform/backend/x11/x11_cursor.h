// The pointer: where it is in the layer's screen coordinates, moving it,
// and hiding it over our windows.
#pragma once

#include <xcb/xcb.h>

namespace platform {

xcb_cursor_t X11InvisibleCursor();
void X11CursorClose();

void X11GetCursor(int* x, int* y);
void X11SetCursor(int x, int y);
void X11ShowCursor(bool visible);
// The look the layer asked for, given to a window that was just made.
void X11CursorApply(xcb_window_t window);

}  // namespace platform
