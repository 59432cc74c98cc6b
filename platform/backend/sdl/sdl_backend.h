// The backend that shows the layer's windows on an X display through SDL2
// and takes keyboard and mouse input from it.
#pragma once

#include "../backend.h"

namespace platform {

const Backend& SdlBackend();

}  // namespace platform
