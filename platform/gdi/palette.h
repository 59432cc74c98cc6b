// Logical palettes as the GDI area shares them.
#pragma once

#include <vector>

#include "win16/gdi.h"

namespace platform::gdi {

// The twenty static colours of the system palette, which DEFAULT_PALETTE holds.
std::vector<PALETTEENTRY> DefaultPaletteEntries();

}  // namespace platform::gdi
