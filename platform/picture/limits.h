// How much one picture may claim, checked from its header before anything
// is allocated for its pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::picture {

// A side as a BITMAP's 16-bit fields hold it, and the pixels of a decoded
// picture: the bounds a BMP file has as well.
constexpr int64_t MaxSide = 32767;
constexpr int64_t MaxPixels = int64_t(1) << 26;

// What a decoder may keep for itself while it works: a progressive JPEG holds
// every coefficient of the whole picture.
constexpr size_t MaxDecoderBytes = size_t(1) << 28;

// The largest file read: far beyond any photograph, and it bounds what one
// read of a damaged length can ask for.
constexpr int64_t MaxFileBytes = int64_t(1) << 28;

// Progressive JPEG files of real encoders have a dozen scans; each scan is a
// pass over the whole picture, so a file of thousands would only burn time.
constexpr int MaxJpegScans = 100;

inline bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
}

}  // namespace platform::picture
