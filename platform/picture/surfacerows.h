// A picture decoded whole, handed to the writer row by row.
#pragma once

#include <cstdint>

#include "base/surface.h"
#include "picture/dibwriter.h"

namespace platform::picture {

using platform::UninitialisedAllocator;

inline bool WriteRows(const uint32_t* pixels, Size size, Size shown, DibWriter& out) {
    if (!out.Begin(size, shown, Orientation::Upright)) return false;
    for (int64_t y = 0; y < size.height; ++y) out.Row(pixels + size_t(y) * size_t(size.width));
    return true;
}

}  // namespace platform::picture
