// The real screen through X itself (XCB, with xkbcommon for the keyboard).
#pragma once

#include "core/backend.h"

namespace platform {

const Backend& X11Backend();

}  // namespace platform
