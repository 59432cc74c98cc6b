// Decoding of packed device-independent bitmaps into 32-bit pixels.
//
// Every read goes through a bounds-checked view of the caller's memory: a
// bitmap whose header, colour table or bits would reach past what is there,
// whose sizes overflow, or whose run-length data is cut off inside a run is
// refused. Pixels that run-length data puts outside the bitmap are dropped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/surface.h"

namespace platform::dib {

enum class Error {
    None,
    Truncated,     // a header, table or the bits reach past the memory
    BadHeader,     // unknown header size, planes, sizes out of range
    Unsupported,   // bit count or compression this decoder does not know
    BadRunLength,  // RLE data cut off inside a run or an escape, or too little to paint the bitmap
};

// `info` points at the header (and the colour table behind it), `bits` at the
// pixel data; `infoSize` and `bitsSize` are the bytes readable from each.
Error Decode(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Surface* out);

// The largest width or height accepted, as a BITMAP's 16-bit fields hold it.
constexpr int32_t MaxSide = 32767;

// The most pixels accepted in one bitmap (256 MB of surface). Run-length data
// can claim any size in a few bytes, so the size alone is bounded as well.
constexpr size_t MaxPixels = size_t(1) << 26;

}  // namespace platform::dib
