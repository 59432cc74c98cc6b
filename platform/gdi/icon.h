// Icons: the stock icons of the system and those of the program's
// resources, as 32-bit pixels with a transparency mask.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/rc.h"

namespace platform::gdi {

struct Icon {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top-down
    std::vector<uint8_t> opaque;   // 1 where the icon covers what lies below

    bool Covers(int x, int y) const { return opaque[size_t(y) * size_t(width) + size_t(x)] != 0; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The sixteen colours that a resource icon's '0' to 'F' name, in the
// order of the VGA's standard palette.
uint32_t VgaColor(int index);

// An icon from its resource form; characters other than '0'-'9', 'A'-'F'
// (either case) are transparent.
Icon IconFromResource(const RcIcon& rc);

const Icon* FindIcon(HICON icon);

}  // namespace platform::gdi
