// Window timers as the message loop and the window manager see them.
#pragma once

#include <cstdint>

#include "win16/types.h"

namespace platform {

// Timers of a window that goes away.
void KillWindowTimers(HWND hwnd);
// The time when the next timer falls due, or UINT64_MAX.
uint64_t NextTimerDue();
int LiveTimerCount();
bool TakeDueTimer(MSG* msg, bool remove);

}  // namespace platform
