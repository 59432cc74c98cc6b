// The Windows directory of this layer: $TESSALINE_WINDIR when set, else
// $XDG_CONFIG_HOME/tessaline, else ~/.config/tessaline.
#pragma once

#include <string>

namespace platform {

std::string WindowsDirectory();
// Creates the directory (owner only) when it does not exist; false on failure.
bool EnsureWindowsDirectory();
// A profile or settings file name: a bare name lives in the Windows directory.
std::string ProfilePath(const char* name);

}  // namespace platform
