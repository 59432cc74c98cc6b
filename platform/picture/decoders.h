// One decoder per format. Each reads the whole file from memory, checks what
// its header claims before it allocates, and hands its rows to the writer;
// false when the file is refused.
#pragma once

#include <cstdint>
#include <span>

#include "picture/dibwriter.h"
#include "picture/geometry.h"

namespace platform::picture {

// `max` is the size to fit the picture into; 0 x 0 for its own size.
bool DecodeJpeg(std::span<const uint8_t> file, Size max, DibWriter& out);
bool DecodePng(std::span<const uint8_t> file, Size max, DibWriter& out);
bool DecodeWebp(std::span<const uint8_t> file, Size max, DibWriter& out);
bool DecodeGif(std::span<const uint8_t> file, Size max, DibWriter& out);

// The orientation that the EXIF data of a JPEG file's APP1 segment notes
// (the segment's contents, from "Exif\0\0" on); upright when there is none.
Orientation ExifOrientation(std::span<const uint8_t> app1);

}  // namespace platform::picture
