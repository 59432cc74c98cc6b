#include "gdi/sixteen.h"

namespace platform::gdi {

namespace {

constexpr uint32_t Colours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr uint32_t Bits = 0xFFFFFF;

}  // namespace

uint32_t SixteenColour(int index) { return Colours[index & 15]; }

int SixteenIndex(uint32_t pixel) {
    for (int i = 0; i < 16; ++i)
        if (Colours[i] == (pixel & Bits)) return i;
    return -1;
}

uint32_t Inverted(uint32_t pixel) {
    pixel &= Bits;
    if (int i = SixteenIndex(pixel); i >= 0) return Colours[15 - i];
    // The pixels whose plain inverse is one of the eight dark colours or
    // light grey would collide with those colours' own inverses: they pair
    // up among themselves instead, the way their dark colours complement
    // each other, so that no two pixels invert alike.
    static constexpr int DarkPartner[16] = {-1, 6, 5, 4, 3, 2, 1, 8, 7, -1, -1, -1, -1, -1, -1, -1};
    if (int i = SixteenIndex(pixel ^ Bits); i >= 0 && DarkPartner[i] >= 0) return Colours[DarkPartner[i]] ^ Bits;
    return pixel ^ Bits;
}

}  // namespace platform::gdi
