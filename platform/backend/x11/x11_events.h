// What the X server sends, and the wait for it: input becomes the layer's
// input events, everything else is answered here (exposes, the window
// manager, other clients' changes to the lock, the monitors).
//
// While the lock shows, input that another client made up (SendEvent) is
// dropped and its messages change nothing.
#pragma once

#include <cstdint>

#include "core/backend.h"

namespace platform {

uint64_t X11Now();
void X11EventsReset();
// Handles everything the server has sent so far.
void X11EventsDrain();
// Returns when input is ready or the deadline (X11Now) has come.
void X11Wait(uint64_t deadline);
bool X11Poll(InputEvent* event);
// For the windows' code: an event for the layer.
void X11PushEvent(const InputEvent& event);

}  // namespace platform
