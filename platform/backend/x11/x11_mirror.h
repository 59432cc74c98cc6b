// While the lock shows, every monitor beside the primary one is covered by a
// mirror: an unmanaged window that shows the primary's picture, scaled down
// to fit (never up), centred, black around it.
#pragma once

#include <xcb/xcb.h>

#include <vector>

#include "backend/x11/x11_image.h"
#include "backend/x11/x11_monitors.h"

namespace platform {

// Makes or drops mirrors to match the monitors; none unless covering.
void X11MirrorsArrange(bool covering);
// The primary's pixels changed in `changed` (primary coordinates); the
// mirrors show it.
void X11MirrorsShow(const X11Pixels& primary, const X11Box& changed);
// An expose of a mirror: drawn again from its backing. False for a window
// that is no mirror.
bool X11MirrorExposed(xcb_window_t window, const X11Box& area);
// A mirror that another client destroyed is made again; false for others.
bool X11MirrorDestroyed(xcb_window_t window);
std::vector<xcb_window_t> X11MirrorWindows();
// Each mirror with the monitor it covers.
struct X11MirrorPlace {
    xcb_window_t id;
    X11Rect monitor;
};
std::vector<X11MirrorPlace> X11MirrorPlaces();
bool X11IsMirror(xcb_window_t window);
// Where a point of a mirror (its own coordinates) lies on the primary.
bool X11MirrorPoint(xcb_window_t window, int x, int y, int* sx, int* sy);
// The same for a point of the root window on a mirrored monitor.
bool X11MirrorRootPoint(int rx, int ry, int* sx, int* sy);
void X11MirrorsDestroyAll();
// Drawing for a guard: the mirrors are the guard's windows, not made here
// and not destroyed here.
void X11MirrorsAdopt(const std::vector<X11MirrorPlace>& windows);

}  // namespace platform
