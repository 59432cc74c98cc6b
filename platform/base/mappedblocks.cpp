#include "base/mappedblocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <iterator>
#include <vector>

namespace platform {

namespace {

// The address sanitizer watches only the C library's blocks (GCC and clang
// tell of it differently).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Mapping = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Mapping = false;
#else
constexpr bool Mapping = true;
#endif
#else
constexpr bool Mapping = true;
#endif

// A round holds a file's block, its bitmap and, when it fits the picture to
// the screen, one of each more.
constexpr size_t MaxKept = 4;

// Never destroyed: blocks of static lifetime come back after it at the exit.
std::vector<MappedBlock>& Kept() {
    static auto* kept = new std::vector<MappedBlock>;
    return *kept;
}

size_t PageRounded(size_t bytes) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void Unmap(const MappedBlock& block) {
    munmap(block.base, block.length);
    if (block.fd >= 0) close(block.fd);
}

MappedBlock Map(MappedKind kind, size_t length) {
    MappedBlock block;
    block.kind = kind;
    block.length = length;
    block.fresh = true;
    void* p = MAP_FAILED;
    if (kind == MappedKind::Private) {
        p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) madvise(p, length, MADV_HUGEPAGE);
    } else {
        // The file is as long as the mapping, so that no page of it lies
        // past its end whatever part of it a later request uses.
        block.fd = memfd_create("tessaline-pixels", MFD_CLOEXEC);
        if (block.fd < 0) return {};
        if (ftruncate(block.fd, off_t(length)) == 0)
            p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, block.fd, 0);
    }
    if (p == MAP_FAILED) {
        if (block.fd >= 0) close(block.fd);
        return {};
    }
    block.base = p;
    return block;
}

}  // namespace

MappedBlock TakeMappedBlock(MappedKind kind, size_t bytes) {
    if (!Mapping || bytes == 0) return {};
    const size_t length = PageRounded(bytes);
    std::vector<MappedBlock>& kept = Kept();
    // The latest first: it is the likeliest to be still in the caches.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (it->kind != kind || it->length != length) continue;
        MappedBlock block = *it;
        kept.erase(std::next(it).base());
        block.fresh = false;
        return block;
    }
    ReleaseKeptBlocks();
    return Map(kind, length);
}

void ReturnMappedBlock(const MappedBlock& block) {
    if (!block.base) return;
    std::vector<MappedBlock>& kept = Kept();
    if (kept.size() == MaxKept) {
        Unmap(kept.front());
        kept.erase(kept.begin());
    }
    kept.push_back(block);
}

void ReleaseKeptBlocks() {
    for (const MappedBlock& block : Kept()) Unmap(block);
    Kept().clear();
}

size_t KeptBlockCount() { return Kept().size(); }

}  // namespace platform
