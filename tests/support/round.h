// A picture file through the loader of a display round, as the saver draws
// it: file, packed bitmap, palette, device bitmap, read back pixel by pixel.
#pragma once

#include <string>

#include "base/surface.h"

namespace fixtures {

// Empty (0 x 0) when the chain gave no bitmap. Releases what it took.
platform::Surface ThroughTheRound(const std::string& dosPath);

}  // namespace fixtures
