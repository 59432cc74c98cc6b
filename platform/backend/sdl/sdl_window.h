// One native window for each visible top-level window of the layer, kept in
// step with the views that present() hands over.
#pragma once

#include <SDL.h>

#include <vector>

#include "../backend.h"

namespace platform {

void SdlWindowsPresent(const std::vector<WindowView>& views);
void SdlWindowsDestroyAll();

// Screen coordinates of a native window's top-left corner; false when the
// id is none of ours.
bool SdlWindowScreenOrigin(Uint32 windowId, int* x, int* y);
// The X server dropped a native window's pixels: show them again.
void SdlWindowExposed(Uint32 windowId);
// While the covering window shows, it holds the grab and the focus: SDL
// drops the grab at every change of focus, and keys that arrive while
// another program has the focus would find no active window in the layer.
void SdlWindowsHoldInput();

}  // namespace platform
