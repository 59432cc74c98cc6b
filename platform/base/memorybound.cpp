/*
 * Keeps the reporter functions that other areas register and calls them afresh at each query,
 * weighing a request against the current bound.
 */
#include "base/memorybound.h"

#include <algorithm>

namespace platform {

namespace {

// Constant-initialised, so set safely while other statics are.
size_t (*globalBytes)() = nullptr;
size_t (*bitmapBytes)() = nullptr;
bool (*screenSize)(int*, int*) = nullptr;

}  // namespace

bool ReportGlobalBytes(size_t (*live)()) {
    globalBytes = live;
    return true;
}

bool ReportBitmapBytes(size_t (*live)()) {
    bitmapBytes = live;
    return true;
}

bool ReportScreenSize(bool (*size)(int*, int*)) {
    screenSize = size;
    return true;
}

size_t MemoryBound() {
    int width = 0, height = 0;
    if (!screenSize || !screenSize(&width, &height)) return MemoryBoundFloor;
    size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    // Even 7680 by 4320 pixels take 265,420,800 bytes, just under the floor of 268,435,456.
    return std::max(MemoryBoundFloor, pixels * 8);
}

bool FitsMemoryBound(size_t more) {
    size_t bound = MemoryBound();
    size_t used = (globalBytes ? globalBytes() : 0) + (bitmapBytes ? bitmapBytes() : 0);
    // The first test keeps the unsigned subtraction from wrapping; adding `more` to `used` instead
    // could overflow for a huge request.
    return used <= bound && more <= bound - used;
}

}  // namespace platform
