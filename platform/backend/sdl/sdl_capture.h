// What the screen showed before the program put a window on it, so that
// the saver's first wipe goes over the desktop.
#pragma once

#include <X11/Xlib.h>

#include "../../core/surface.h"
#include "sdl_display.h"

namespace platform {

// Reads the screen's part of the X root window; false when it cannot.
bool SdlCaptureRoot(Display* d, const SdlScreenRect& screen, Surface* out);

}  // namespace platform
