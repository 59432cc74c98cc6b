/*
 * Caps the bytes that global memory and bitmaps hold together, at eight per screen pixel but no
 * less than a fixed floor.
 */
#include "core/memorybound.h"

#include <algorithm>

namespace platform {

size_t MemoryBound() {
    int width = 0, height = 0;
    if (!ChosenScreenSize(&width, &height)) return MemoryBoundFloor;
    size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    return std::max(MemoryBoundFloor, pixels * 8);
}

bool FitsMemoryBound(size_t more) {
    size_t bound = MemoryBound();
    size_t used = LiveGlobalBytes() + LiveBitmapBytes();
    // Comparing with what is left, rather than adding, keeps a huge request from wrapping around.
    return used <= bound && more <= bound - used;
}

}  // namespace platform
