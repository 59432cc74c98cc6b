// Input from SDL as the layer's events, and the wait for it.
#pragma once

#include <cstdint>

#include "../backend.h"

namespace platform {

void SdlEventsReset();
// Blocks until an input event is ready or the deadline (of SdlNow) comes.
void SdlWait(uint64_t deadline);
bool SdlPoll(InputEvent* event);
uint64_t SdlNow();

}  // namespace platform
