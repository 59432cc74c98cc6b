// What the primary monitor showed when the program started, for the first
// wipe to go over.
#pragma once

#include "base/surface.h"

namespace platform {

bool X11CaptureScreen(Surface* out);

}  // namespace platform
