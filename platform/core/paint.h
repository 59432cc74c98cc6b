// Paint bookkeeping: invalid regions and which window paints next.
#pragma once

#include "win16/types.h"

namespace platform {

void InvalidateWhole(HWND hwnd, bool erase);
HWND NextWindowToPaint();

}  // namespace platform
