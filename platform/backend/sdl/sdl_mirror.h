// While the lock shows, every monitor but the primary one gets a covering
// window of its own that shows what the primary shows: scaled down with its
// aspect kept when the monitor is smaller, centred, black around it. A
// pointer on such a monitor counts as standing at the same place of the
// picture on the primary.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <vector>

#include "../../core/surface.h"

namespace platform {

// Makes, moves and drops the windows so that each other monitor has one
// while covering, and none otherwise. New ones still show nothing.
void SdlMirrorsArrange(bool covering);
// Shows what the primary monitor shows: the covering window's frame at its
// top-left, black beyond it. Only rows [top, bottom) of the frame changed,
// unless whole.
void SdlMirrorsShow(const Surface& frame, int top, int bottom, bool whole);
// True when the window is a mirror; it is drawn whole at the next show.
bool SdlMirrorExposed(Uint32 windowId);
std::vector<::Window> SdlMirrorWindows();
bool SdlMirrorsAny();
// A point of a mirror window, relative to it, in the layer's screen
// coordinates; false when the window is none of the mirrors.
bool SdlMirrorWindowPoint(Uint32 windowId, int x, int y, int* sx, int* sy);
// The same for a point of the X root window that lies on a mirrored monitor.
bool SdlMirrorRootPoint(int rx, int ry, int* sx, int* sy);
// Drops the mirrors whose X window another client destroyed; true when
// there were any. SdlMirrorsArrange makes them again.
bool SdlMirrorsForgetDead(const std::vector<::Window>& alive);
void SdlMirrorsDestroyAll();

}  // namespace platform
