// What the window DCs and the layer's own drawing need of the window manager.
#pragma once

#include <cstdint>

#include "base/surface.h"
#include "win16/types.h"

namespace platform {

// A part of a top-level window's pixels changed: show it at the next present.
void SurfaceChanged(HWND top, const PixelBox& area);

// What lies under all windows: the screen as the program found it.
Surface& DesktopSurface();

// A number that changes whenever the place of a window's pixels may change:
// a window created, moved, resized, shown, hidden, re-parented or destroyed,
// a surface reallocated, the screen resized. A window DC keeps its target
// while the number stays the same, which spares a wipe's thousands of blits
// the walk through the window tree.
uint64_t DrawTargetGeneration();

}  // namespace platform
