#include "sharedpixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <iterator>
#include <map>

namespace platform {

namespace {

struct Block {
    uint64_t id;
    int fd;
    size_t bytes;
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
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer watches only the C library's blocks.
    (void)bytes;
    return nullptr;
#endif
    if (bytes == 0) return nullptr;
    int fd = memfd_create("tessaline-pixels", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* p = ftruncate(fd, off_t(bytes)) == 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                               : MAP_FAILED;
    if (p == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    Registry& r = TheRegistry();
    r.blocks[static_cast<const uint8_t*>(p)] = Block{r.nextId++, fd, bytes};
    return p;
}

bool SharedPixelsFree(void* p) {
    Registry& r = TheRegistry();
    auto it = r.blocks.find(static_cast<const uint8_t*>(p));
    if (it == r.blocks.end()) return false;
    if (r.onFree) r.onFree(it->second.id);
    munmap(p, it->second.bytes);
    close(it->second.fd);
    r.blocks.erase(it);
    return true;
}

bool SharedPixelsFind(const void* p, SharedBlock* out) {
    Registry& r = TheRegistry();
    auto bytePtr = static_cast<const uint8_t*>(p);
    auto it = r.blocks.upper_bound(bytePtr);
    if (it == r.blocks.begin()) return false;
    --it;
    if (bytePtr >= it->first + it->second.bytes) return false;
    *out = SharedBlock{it->second.id, it->second.fd, it->first, it->second.bytes};
    return true;
}

void SharedPixelsWatchFrees(void (*onFree)(uint64_t id)) { TheRegistry().onFree = onFree; }

}  // namespace platform
