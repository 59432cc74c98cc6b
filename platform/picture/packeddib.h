// Reading a packed bitmap that a program made, for fitting it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/surface.h"
#include "picture/geometry.h"

namespace platform::picture {

// The size that the header at the start of `dib` gives; none when the header
// does not fit in `size` bytes.
std::optional<Size> PackedDibSize(const uint8_t* dib, size_t size);

// The pixels of the whole packed bitmap, its bits taken to follow the colour
// table as the program lays them out; none when the decoder refuses it.
std::optional<Surface> DecodePackedDib(const uint8_t* dib, size_t size);

}  // namespace platform::picture
