// The C run-time's pseudo-random generator (15-bit numbers, the linear
// congruence of the compilers of the time) and its clock.
#include "base/wallclock.h"
#include "win16.h"

namespace win16crt {

namespace {
uint32_t seed = 1;
}

void srand(unsigned int s) { seed = s; }

int rand() {
    seed = seed * 214013u + 2531011u;
    return int((seed >> 16) & 0x7FFF);
}

int32_t time(int32_t* result) {
    int32_t now = int32_t(platform::WallTime());
    if (result) *result = now;
    return now;
}

}  // namespace win16crt
