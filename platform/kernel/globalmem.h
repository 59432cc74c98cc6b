// Global memory as other areas of the layer see it.
#pragma once

#include <cstddef>

namespace platform {

// When `p` lies inside a global block, the bytes from `p` to the block's end.
bool GlobalBytesFrom(const void* p, size_t* available);

// The largest size asked of GlobalAlloc since the last reset: a test's proof
// that a file was refused before a block for its claimed size was asked for.
size_t LargestGlobalAllocSinceReset();
void ResetLargestGlobalAlloc();

// The global blocks alive now, and their bytes.
int LiveGlobalBlockCount();
size_t LiveGlobalBytes();

}  // namespace platform
