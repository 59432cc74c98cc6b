#include "base/sharedpixels.h"

#include <map>

#include "base/mappedblocks.h"

namespace platform {

namespace {

struct Block {
    uint64_t id;
    MappedBlock mapped;
    size_t bytes;  // as asked
};

struct Registry {
    std::map<const uint8_t*, Block> blocks;  // by base address
    uint64_t nextId = 1;
    void (*onFree)(uint64_t) = nullptr;
};

// Never destroyed: surfaces of static lifetime go after it at the exit.
Registry& TheRegistry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

void* SharedPixelsAllocate(size_t bytes) {
    MappedBlock mapped = TakeMappedBlock(MappedKind::MemoryFile, bytes);
    if (!mapped.base) return nullptr;
    Registry& r = TheRegistry();
    // A block handed out again is a new one to whoever knew it before: what
    // was attached under its old id shows other pixels now.
    r.blocks[static_cast<const uint8_t*>(mapped.base)] = Block{r.nextId++, mapped, bytes};
    return mapped.base;
}

bool SharedPixelsFree(void* p) {
    Registry& r = TheRegistry();
    auto it = r.blocks.find(static_cast<const uint8_t*>(p));
    if (it == r.blocks.end()) return false;
    if (r.onFree) r.onFree(it->second.id);
    const MappedBlock mapped = it->second.mapped;
    r.blocks.erase(it);
    ReturnMappedBlock(mapped);
    return true;
}

bool SharedPixelsFind(const void* p, SharedBlock* out) {
    Registry& r = TheRegistry();
    auto bytePtr = static_cast<const uint8_t*>(p);
    auto it = r.blocks.upper_bound(bytePtr);
    if (it == r.blocks.begin()) return false;
    --it;
    if (bytePtr >= it->first + it->second.bytes) return false;
    *out = SharedBlock{it->second.id, it->second.mapped.fd, it->first, it->second.bytes};
    return true;
}

void SharedPixelsWatchFrees(void (*onFree)(uint64_t id)) { TheRegistry().onFree = onFree; }

}  // namespace platform
