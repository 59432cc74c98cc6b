// A minimal PNG writer for what a test wants to look at: a surface as an
// 8-bit RGB picture, in stored (uncompressed) deflate blocks.
#pragma once

#include <string>

#include "base/surface.h"

namespace testpng {

// The PNG file's bytes.
std::string Encode(const platform::Surface& surface);
bool Write(const std::string& path, const platform::Surface& surface);

// The headless screen as last composed, into the working directory.
bool WriteScreen(const std::string& fileName);

}  // namespace testpng
