// Large pixel blocks (a window's surface, a decoded picture) live in memory
// files that a display server can map as well (X's MIT-SHM takes them by
// file descriptor), so that a window's pixels reach the screen without a
// copy of ours. Small blocks, and every block where memory files cannot be
// made, come from the C library as usual.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr size_t SharedPixelsThreshold = size_t(256) * 1024;

// Null when no memory file could be made; the caller falls back.
void* SharedPixelsAllocate(size_t bytes);
// True when the block was one of these, and is now gone.
bool SharedPixelsFree(void* p);

struct SharedBlock {
    uint64_t id = 0;  // never reused
    int fd = -1;      // the memory file, for the display server
    const uint8_t* base = nullptr;
    size_t bytes = 0;
};
// The block that holds the address; false for memory of the C library.
bool SharedPixelsFind(const void* p, SharedBlock* out);
// Called with a block's id just before it goes, so that whoever attached it
// to a server can let go.
void SharedPixelsWatchFrees(void (*onFree)(uint64_t id));

}  // namespace platform
