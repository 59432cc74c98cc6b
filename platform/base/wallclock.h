// The wall clock that the C run-time's time() reads: the chosen backend's,
// so that tests can set the date; the host's until a backend is chosen.
#pragma once

#include <cstdint>

namespace platform {

void SetWallClock(int64_t (*secondsSince1970)());
int64_t WallTime();

}  // namespace platform
