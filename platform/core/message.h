// The posted-message queue and the wait of the message loop.
#pragma once

#include "win16/types.h"

namespace platform {

void PurgeMessagesFor(HWND hwnd);
// Called before waiting; shows the screen and waits for work.
void WaitForWork();

}  // namespace platform
