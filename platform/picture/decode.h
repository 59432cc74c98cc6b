// A picture file's bytes to a packed bitmap, whatever its format: the one
// entry behind ReadPictureFile, which tests and the fuzz target call too.
#pragma once

#include <cstdint>
#include <span>

#include "picture/format.h"
#include "picture/geometry.h"
#include "win16/types.h"

namespace platform::picture {

// A JPEG, PNG, WebP or GIF file fitted into `max` (0 x 0: its own size); 0
// when refused. BMP files are their program's to read.
HGLOBAL DecodePicture(std::span<const uint8_t> file, Size max);

}  // namespace platform::picture
