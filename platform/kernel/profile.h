// Where a profile lives on the host.
#pragma once

#include <string>

namespace platform {

// A profile or settings file name: a bare name lives in the Windows
// directory, a DOS path on its drive, a host path where it says.
std::string ProfilePath(const char* name);

}  // namespace platform
