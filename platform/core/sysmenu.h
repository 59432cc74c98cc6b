// The system menu of a window.
#pragma once

#include "win16/types.h"

namespace platform {

// The system menu of a window: the copy that GetSystemMenu gave the program
// or, until it asked, the one the layer makes from the window's styles; 0
// for a window without WS_SYSMENU.
HMENU SystemMenuOf(HWND hwnd);
// Whether the Close command of that menu is grey; a grey Close stops every
// way of closing through the system.
bool SystemCloseGrayed(HWND hwnd);
// A window that goes takes its system menu along.
void SystemMenuWindowGone(HWND hwnd);

}  // namespace platform
