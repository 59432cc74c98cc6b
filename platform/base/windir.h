// The Windows directory of this layer: $TESSALINE_WINDIR when set, else
// $XDG_CONFIG_HOME/tessaline, else ~/.config/tessaline.
#pragma once

#include <string>

namespace platform {

std::string WindowsDirectory();
// $HOME, else the account's home directory; empty when there is neither.
std::string HomeDirectory();
// Creates the directory (owner only) when it does not exist; false on failure.
bool EnsureWindowsDirectory();

}  // namespace platform
