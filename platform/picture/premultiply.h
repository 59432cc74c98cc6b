// A picture with alpha, shown over black: each colour times its alpha.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::picture {

// Pixels 0xAARRGGBB in, 0x00RRGGBB out, rounded to the nearest.
inline void OverBlack(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        uint32_t a = p >> 24;
        if (a == 255) continue;
        auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
        pixels[i] = scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
    }
}

}  // namespace platform::picture
