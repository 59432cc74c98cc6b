// Global memory blocks behind 16-bit handles. Blocks never move, so a lock
// only counts; the address index answers which block a pointer lies in.
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "base/counters.h"
#include "base/faults.h"
#include "base/mappedblocks.h"
#include "base/memorybound.h"
#include "kernel/globalmem.h"
#include "win16/kernel.h"

namespace platform {
namespace {

// Far beyond what a Windows 3.1 program could have, and small enough that a
// size computed from an error value (a length of -1, say) is refused.
constexpr DWORD MaxBlockBytes = 512u << 20;

// A block's bytes: the C library's, or for a large block a mapping of its
// own, which is kept for the next block of its size once freed.
class Storage {
public:
    static Storage Make(DWORD size, bool zeroed) {
        Storage s;
        if (size >= MappedBlockThreshold) {
            s.mapped_ = TakeMappedBlock(MappedKind::Private, size);
            if (s.mapped_.base) {
                s.bytes_ = static_cast<std::byte*>(s.mapped_.base);
                // Fresh pages read as zero; a kept block holds what its last
                // owner left there.
                if (zeroed && !s.mapped_.fresh) std::memset(s.bytes_, 0, size);
                return s;
            }
        }
        s.bytes_ = zeroed ? new (std::nothrow) std::byte[size]() : new (std::nothrow) std::byte[size];
        return s;
    }
    Storage(Storage&& o) noexcept
        : bytes_(std::exchange(o.bytes_, nullptr)), mapped_(std::exchange(o.mapped_, MappedBlock{})) {}
    Storage& operator=(Storage&&) = delete;
    ~Storage() {
        if (mapped_.base)
            ReturnMappedBlock(mapped_);
        else
            delete[] bytes_;
    }
    std::byte* get() const { return bytes_; }

private:
    Storage() = default;
    std::byte* bytes_ = nullptr;
    MappedBlock mapped_;
};

struct Block {
    Storage bytes;
    DWORD size = 0;
    int locks = 0;
};

class GlobalHeap {
public:
    HGLOBAL Alloc(UINT flags, DWORD size) {
        if (size == 0 || size > MaxBlockBytes || !FitsMemoryBound(size)) return 0;
        const HGLOBAL handle = FreeHandle();
        if (handle == 0) return 0;
        Storage bytes = Storage::Make(size, (flags & GMEM_ZEROINIT) != 0);
        if (!bytes.get()) return 0;
        byAddress_.emplace(bytes.get(), handle);
        blocks_.emplace(handle, Block{std::move(bytes), size, 0});
        liveBytes_ += size;
        return handle;
    }

    Block* Find(HGLOBAL handle) {
        auto it = blocks_.find(handle);
        return it == blocks_.end() ? nullptr : &it->second;
    }

    bool Free(HGLOBAL handle) {
        auto it = blocks_.find(handle);
        if (it == blocks_.end()) return false;
        byAddress_.erase(it->second.bytes.get());
        liveBytes_ -= it->second.size;
        blocks_.erase(it);
        return true;
    }

    const Block* Containing(const std::byte* p) const {
        auto it = byAddress_.upper_bound(p);
        if (it == byAddress_.begin()) return nullptr;
        --it;
        const Block& block = blocks_.at(it->second);
        return p < block.bytes.get() + block.size ? &block : nullptr;
    }

    int Live() const { return static_cast<int>(blocks_.size()); }
    size_t LiveBytes() const { return liveBytes_; }

private:
    // Handles go round the whole 16-bit range before one is used again, so
    // that a freed handle does not at once name a new block.
    HGLOBAL FreeHandle() {
        for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
            next_ = next_ == 0xFFFF ? 1 : next_ + 1;
            if (!blocks_.contains(next_)) return next_;
        }
        return 0;
    }

    std::map<HGLOBAL, Block> blocks_;
    std::map<const std::byte*, HGLOBAL> byAddress_;
    HGLOBAL next_ = 0;
    size_t liveBytes_ = 0;
};

GlobalHeap& Heap() {
    static GlobalHeap heap;
    return heap;
}

size_t largestAsked = 0;

}  // namespace

int LiveGlobalBlockCount() { return Heap().Live(); }
[[maybe_unused]] static const bool globalBlocksReported =
    ReportLiveCount(&LiveCounts::globalBlocks, LiveGlobalBlockCount);
size_t LiveGlobalBytes() { return Heap().LiveBytes(); }
[[maybe_unused]] static const bool bytesReported = ReportGlobalBytes(LiveGlobalBytes);

size_t LargestGlobalAllocSinceReset() { return largestAsked; }
void ResetLargestGlobalAlloc() { largestAsked = 0; }

bool GlobalBytesFrom(const void* p, size_t* available) {
    const auto* byte = static_cast<const std::byte*>(p);
    const Block* block = p ? Heap().Containing(byte) : nullptr;
    if (!block) return false;
    if (available) *available = static_cast<size_t>(block->bytes.get() + block->size - byte);
    return true;
}

}  // namespace platform

// A zero-byte block is refused: the layer has no discarded blocks to hand out.
HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD size) {
    if (size > platform::largestAsked) platform::largestAsked = size;
    if (platform::ShouldFail(platform::Fault::GlobalAlloc)) return 0;
    return platform::Heap().Alloc(flags, size);
}

void FAR* WINAPI GlobalLock(HGLOBAL handle) {
    platform::Block* block = platform::Heap().Find(handle);
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes.get();
}

// TRUE while the block stays locked, FALSE once its lock count is 0.
BOOL WINAPI GlobalUnlock(HGLOBAL handle) {
    platform::Block* block = platform::Heap().Find(handle);
    if (!block) return FALSE;
    if (block->locks > 0) --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL handle) { return platform::Heap().Free(handle) ? 0 : handle; }

DWORD WINAPI GlobalSize(HGLOBAL handle) {
    const platform::Block* block = platform::Heap().Find(handle);
    return block ? block->size : 0;
}
