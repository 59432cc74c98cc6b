/*
 * Keeps one pair of countdowns for each kind of fault; arming a kind again replaces its pair.
 */
#include "base/faults.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

struct Armed {
    int after = 0;
    int count = 0;
};

std::array<Armed, size_t(Fault::Count)> armed{};

}  // namespace

void ArmFault(Fault fault, int count, int after) { armed[size_t(fault)] = Armed{after, count}; }

void ClearFaults() { armed.fill(Armed{}); }

// With after = 1 and count = 2, four calls give false, true, true, false. Passes are used up only
// while failures remain.
bool ShouldFail(Fault fault) {
    Armed& a = armed[size_t(fault)];
    if (a.count <= 0) return false;
    if (a.after > 0) {
        --a.after;
        return false;
    }
    --a.count;
    return true;
}

}  // namespace platform
