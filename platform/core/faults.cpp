/*
 * Keeps a countdown for each fault: arming sets how many coming checks fail, and every failing
 * check uses up one.
 */
#include "faults.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {
std::array<int, size_t(Fault::Count)> armed{};
}

void ArmFault(Fault fault, int count) { armed[size_t(fault)] = count; }

void ClearFaults() { armed.fill(0); }

bool ShouldFail(Fault fault) {
    int& n = armed[size_t(fault)];
    if (n <= 0) return false;
    --n;
    return true;
}

}  // namespace platform
