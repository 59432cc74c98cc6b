// Keeps the native windows in step with the views that present() hands
// over, and puts their pixels on the screen.
//
// A view that covers the screen is the lock. Its window is unmanaged
// (override-redirect), so no window manager can put anything above it or
// move it; it is mapped only once keyboard and pointer are grabbed; it
// stays above every other window, covers the primary monitor whatever its
// size becomes, and every other monitor gets a mirror of it. While it
// shows, every other window of ours is drawn inside it.
#pragma once

#include <xcb/xcb.h>

#include <vector>

#include "backend/x11/x11_image.h"
#include "core/backend.h"

namespace platform {

void X11Present(const std::vector<WindowView>& views);
void X11DestroyAll();

// What the server says of our windows.
void X11NativeExposed(xcb_window_t window, const X11Box& area);
void X11NativeMapped(xcb_window_t window, bool mapped);
void X11NativeReparented(xcb_window_t window, xcb_window_t parent);
void X11NativeDestroyed(xcb_window_t window);
// The monitors changed: the cover takes the new primary, the mirrors follow
// the others, plain windows keep their place on the layer's screen.
void X11NativesFollowScreen();
// Whether a cover shows, until drawn on, what the screen showed below it: a
// window without background of its own does, where X keeps the screen's
// pixels (not where the pixels are composed or scaled).
bool X11CoverKeepsScreenBelow();
// The guard's windows changed: the cover and the mirrors are drawn into the
// new ones.
void X11NativesAdoptGuard();
// Whether the keyboard focus is on one of our windows.
bool X11FocusIsOurs();

// A pointer position of an event for `window` (its own coordinates, and the
// root's) in the layer's screen coordinates.
void X11ScreenPoint(xcb_window_t window, int ex, int ey, int rx, int ry, int* x, int* y);

}  // namespace platform
