// Large pixel blocks (a window's surface, a decoded picture) live in memory
// files that a display server can map as well (X's MIT-SHM takes them by
// file descriptor), so that a window's pixels reach the screen without a
// copy of ours. Small blocks, and every block where memory files cannot be
// made, come from the C library as usual. A freed block may be handed out
// again (mappedblocks.h), under a new id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/mappedblocks.h"

namespace platform {

constexpr size_t SharedPixelsThreshold = MappedBlockThreshold;

// Null when no memory file could be made; the caller falls back.
void* SharedPixelsAllocate(size_t bytes);
// True when the block was one of these, and is now gone.
bool SharedPixelsFree(void* p);

struct SharedBlock {
    uint64_t id = 0;  // never reused, not even for the same memory handed out again
    int fd = -1;      // the memory file, for the display server
    const uint8_t* base = nullptr;
    size_t bytes = 0;
};
// The block that holds the address; false for memory of the C library.
bool SharedPixelsFind(const void* p, SharedBlock* out);
// Called with a block's id when it is freed, before its memory is kept for
// another block or unmapped, so that whoever attached it to a server lets go.
void SharedPixelsWatchFrees(void (*onFree)(uint64_t id));

}  // namespace platform
