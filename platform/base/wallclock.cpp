/*
 * Seconds since 1970 come from an installed function pointer, or from std::time while it is null.
 */
#include "base/wallclock.h"

#include <ctime>

namespace platform {

namespace {
int64_t (*clock)() = nullptr;
}

void SetWallClock(int64_t (*secondsSince1970)()) { clock = secondsSince1970; }

int64_t WallTime() { return clock ? clock() : int64_t(std::time(nullptr)); }

}  // namespace platform
