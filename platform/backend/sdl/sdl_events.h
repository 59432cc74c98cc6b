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
// Acts on what the watch saw (other windows above ours, monitors, focus,
// lost grabs); the events that brings wait for SdlPoll. Also called while
// the layer draws, which reads no input for the length of a wipe.
void SdlEventsFollowWatch();

// Events wait here between the X server and the layer. However fast input
// comes, they take bounded memory: movements coalesce, and when the queue is
// full the oldest auto-repeat, character or movement goes first.
constexpr size_t SdlMaxReadyEvents = 4096;

}  // namespace platform
