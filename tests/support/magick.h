// Pictures written and read by ImageMagick at test time: the reference that
// the layer's decoders are held against.
#pragma once

#include <string>

#include "base/surface.h"
#include "win16/types.h"

namespace magick {

// Runs `convert` with the given arguments (shell words); true when it
// succeeded.
bool Convert(const std::string& arguments);

// A file as ImageMagick reads it: its first frame, upright, laid over black,
// 8 bits a channel, on its page unless `options` say otherwise (+repage:
// the frame alone). An empty surface when it cannot.
platform::Surface Read(const std::string& path, const std::string& options = "");

// A JPEG file that carries an EXIF block with orientation 1, for `-orient`
// to change: ImageMagick writes the orientation only into EXIF that exists.
bool WriteJpegWithExif(const std::string& source, const std::string& path, const std::string& options);

}  // namespace magick

namespace dibpixels {

// The pixels of a packed 32-bit bitmap that the layer made, top row first.
platform::Surface Of(HGLOBAL dib);

// The largest difference of one colour channel between two pictures of the
// same size; 256 when their sizes differ.
int MaxDifference(const platform::Surface& a, const platform::Surface& b);

}  // namespace dibpixels
