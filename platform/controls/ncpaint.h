// The non-client area of a window: frame, caption and scroll bar.
#pragma once

#include "win16/types.h"

namespace platform::controls {

// WM_NCPAINT in DefWindowProc.
void DrawNonClient(HWND hwnd);

}  // namespace platform::controls
