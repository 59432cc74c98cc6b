// Large blocks (a picture's file, a bitmap's pixels) mapped from the kernel
// rather than taken from the C library, and kept once freed for the next
// request of the same length: the show asks for the same sizes round after
// round, and fresh pages cost a fault and a clearing each, more than the
// work that is then done on them.
//
// Kept blocks never make the program larger at its peak than it would be
// without them: a request that finds no kept block of its length lets every
// kept block go before it maps a fresh one, so memory grows only where it
// would have grown anyway, and between rounds it holds what the last round
// held.
#pragma once

#include <cstddef>

namespace platform {

// Smaller blocks come from the C library as usual.
constexpr size_t MappedBlockThreshold = size_t(256) * 1024;

enum class MappedKind {
    Private,     // memory of this process alone
    MemoryFile,  // a memory file that a display server can map as well
};

struct MappedBlock {
    void* base = nullptr;  // null: none could be made
    size_t length = 0;     // whole pages, at least what was asked
    int fd = -1;           // the memory file, or -1
    MappedKind kind = MappedKind::Private;
    bool fresh = false;  // never handed out before: its bytes read as zero
};

// A block of at least `bytes`: a kept one of that many pages, or a fresh
// mapping. Under the address sanitizer none is made (it watches only the C
// library's blocks), and the caller falls back to those.
MappedBlock TakeMappedBlock(MappedKind kind, size_t bytes);
// Keeps the block for a later request, or unmaps it when enough are kept.
// Its contents stay as they are until it is handed out again.
void ReturnMappedBlock(const MappedBlock& block);
// Unmaps every kept block.
void ReleaseKeptBlocks();
size_t KeptBlockCount();

}  // namespace platform
