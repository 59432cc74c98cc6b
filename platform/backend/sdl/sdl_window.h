// One native window for each visible top-level window of the layer, kept in
// step with the views that present() hands over.
//
// A view that covers the screen is the lock. Its window is unmanaged
// (override-redirect), so no window manager can put anything above it or
// move it; it is mapped only once keyboard and pointer are grabbed; it stays
// above every other window, covers the primary monitor whatever its size
// becomes, and every other monitor gets a mirror of it (sdl_mirror.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "../backend.h"

namespace platform {

void SdlWindowsPresent(const std::vector<WindowView>& views);
void SdlWindowsDestroyAll();

// Screen coordinates of a point of one of our windows, relative to it;
// false when the id is none of ours.
bool SdlWindowScreenPoint(Uint32 windowId, int x, int y, int* sx, int* sy);
// The X server dropped a native window's pixels: show them again.
void SdlWindowExposed(Uint32 windowId);
// While the covering window shows, the grabs hold (made again when they may
// have been lost) and it has the keyboard focus, so that keys find an active
// window in the layer. True when one of our windows had the focus.
bool SdlWindowsHoldInput();
// Another window came up, moved or was restacked: ours go back on top.
void SdlWindowsRestack();
// Another client unmapped a window: ours are mapped again.
void SdlWindowsRemap();
// Another client destroyed a window: ours are made again, showing what
// they showed. (The grabs live on the root window and stay.)
void SdlWindowsRecreate();
// The monitors changed: the covering window takes the new primary, the
// mirrors follow the others, plain windows keep their place on the screen.
void SdlWindowsFollowScreen();

}  // namespace platform
