// Input from the backend, turned into messages for the windows of the layer.
#pragma once

#include "win16/user.h"

namespace platform {

// Moves the backend's pending events into the input queue.
void PumpBackendEvents();
// Whether a key, a button or a movement waits in the input queue.
bool UserInputQueued();
// The next input message for the window filter and range, or false.
bool TakeInputMessage(MSG* out, HWND hwnd, UINT first, UINT last, bool remove);

}  // namespace platform
