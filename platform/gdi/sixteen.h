// The sixteen colours of the display adapter that the look of the layer is
// drawn in, and inverting a pixel the way that adapter did.
#pragma once

#include <cstdint>

namespace platform::gdi {

// Colour `index` (0 to 15) as a surface pixel 0x00RRGGBB: black, the eight
// dark colours and light grey, dark grey, then the bright ones and white.
uint32_t SixteenColour(int index);

// The index of a pixel among the sixteen, or -1.
int SixteenIndex(uint32_t pixel);

// An inverted pixel. A display of sixteen colours inverted the colour's
// index, so light grey turned dark grey and stayed among the sixteen; any
// other pixel has its bits inverted. Inverting twice gives the pixel back.
uint32_t Inverted(uint32_t pixel);

}  // namespace platform::gdi
