// Global memory as other areas of the layer see it.
#pragma once

#include <cstddef>

namespace platform {

// When `p` lies inside a global block, the bytes from `p` to the block's end.
bool GlobalBytesFrom(const void* p, size_t* available);

}  // namespace platform
