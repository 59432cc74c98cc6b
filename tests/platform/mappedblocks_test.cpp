// Large blocks kept once freed: handed out again for a request of their
// length, let go when a request needs another, and, as shared pixels, known
// under a new id when handed out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/mappedblocks.h"
#include "base/sharedpixels.h"
#include "base/surface.h"

namespace {

using platform::MappedBlock;
using platform::MappedKind;

// 2 to the power 20, so 1 MB here is 1,048,576 bytes.
constexpr size_t MB = size_t(1) << 20;

// The address sanitizer build maps no blocks: the C library's are used.
#define SKIP_WITHOUT_MAPPING()                                                  \
    do {                                                                        \
        MappedBlock probe = platform::TakeMappedBlock(MappedKind::Private, MB); \
        if (!probe.base) GTEST_SKIP() << "no mapped blocks in this build";      \
        platform::ReturnMappedBlock(probe);                                     \
        platform::ReleaseKeptBlocks();                                          \
    } while (0)

TEST(MappedBlocks, AFreedBlockComesBackForTheSameLengthOnly) {
    SKIP_WITHOUT_MAPPING();
    // One byte past 3 MB, so the length has to be rounded up to whole pages. With 4096-byte pages
    // that is 769 pages, and the later requests for 3 MB + 2 and 3 MB + 100 come to 769 as well.
    MappedBlock first = platform::TakeMappedBlock(MappedKind::Private, 3 * MB + 1);
    ASSERT_NE(first.base, nullptr);
    EXPECT_TRUE(first.fresh);
    EXPECT_GE(first.length, 3 * MB + 1);
    // Writes over the whole rounded length, not just the bytes asked for, so the tail must be
    // usable too.
    std::memset(first.base, 0xAB, first.length);
    platform::ReturnMappedBlock(first);
    EXPECT_EQ(platform::KeptBlockCount(), 1u);

    // The same number of pages, but of the other kind: not that block.
    MappedBlock file = platform::TakeMappedBlock(MappedKind::MemoryFile, 3 * MB + 2);
    ASSERT_NE(file.base, nullptr);
    EXPECT_TRUE(file.fresh);
    EXPECT_GE(file.fd, 0);
    // A fresh mapping lets every kept block go first.
    EXPECT_EQ(platform::KeptBlockCount(), 0u);
    platform::ReturnMappedBlock(file);

    // A different byte count from the 3 MB + 2 before, but the same number of pages and the same
    // kind, so the kept block is handed out and leaves the kept list.
    MappedBlock again = platform::TakeMappedBlock(MappedKind::MemoryFile, 3 * MB + 100);
    EXPECT_EQ(again.base, file.base);
    EXPECT_FALSE(again.fresh);
    EXPECT_EQ(platform::KeptBlockCount(), 0u);
    platform::ReturnMappedBlock(again);
    platform::ReleaseKeptBlocks();
}

TEST(MappedBlocks, FreshBlocksReadAsZeroAndFewAreKept) {
    SKIP_WITHOUT_MAPPING();
    std::vector<MappedBlock> held;
    for (int i = 0; i < 6; ++i) {
        // All six are held until the loop ends; returning one inside it would let the next request
        // reuse it.
        MappedBlock b = platform::TakeMappedBlock(MappedKind::Private, MB);
        ASSERT_NE(b.base, nullptr);
        const auto* bytes = static_cast<const unsigned char*>(b.base);
        // Only a fresh block has to read as zero; a reused one still holds what its last user
        // wrote.
        if (b.fresh) {
            EXPECT_TRUE(std::all_of(bytes, bytes + b.length, [](unsigned char c) { return c == 0; }));
        }
        std::memset(b.base, 0xCD, b.length);
        held.push_back(b);
    }
    for (const MappedBlock& b : held) platform::ReturnMappedBlock(b);
    // Six go back and at most four may stay, so at least two must have been let go on return.
    EXPECT_LE(platform::KeptBlockCount(), 4u);
    EXPECT_GT(platform::KeptBlockCount(), 0u);
    platform::ReleaseKeptBlocks();
    EXPECT_EQ(platform::KeptBlockCount(), 0u);
}

// At namespace scope so that the plain function RecordFree can reach it; the test clears it before
// it starts watching.
std::vector<uint64_t> freed;
void RecordFree(uint64_t id) { freed.push_back(id); }

TEST(SharedPixels, ABlockHandedOutAgainHasANewIdAndItsOldOneWasLetGo) {
    SKIP_WITHOUT_MAPPING();
    freed.clear();
    platform::SharedPixelsWatchFrees(RecordFree);
    constexpr size_t Bytes = 2 * MB;
    void* p = platform::SharedPixelsAllocate(Bytes);
    ASSERT_NE(p, nullptr);
    platform::SharedBlock first;
    // An address inside the block, here 100 bytes in, must find it as well as its start does.
    ASSERT_TRUE(platform::SharedPixelsFind(static_cast<char*>(p) + 100, &first));
    EXPECT_EQ(first.bytes, Bytes);

    ASSERT_TRUE(platform::SharedPixelsFree(p));
    // The watcher hears of the free at once, although the memory itself is kept for reuse.
    EXPECT_EQ(freed, std::vector<uint64_t>{first.id});
    // Kept, but nobody's block now.
    platform::SharedBlock none;
    EXPECT_FALSE(platform::SharedPixelsFind(p, &none));
    EXPECT_FALSE(platform::SharedPixelsFree(p));

    void* q = platform::SharedPixelsAllocate(Bytes);
    // The rest depends on getting the same block back: same address and descriptor, but a new id,
    // so whoever remembers the old id can't take the new pixels for the old ones.
    ASSERT_EQ(q, p);
    platform::SharedBlock second;
    ASSERT_TRUE(platform::SharedPixelsFind(q, &second));
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(second.fd, first.fd);
    ASSERT_TRUE(platform::SharedPixelsFree(q));
    EXPECT_EQ(freed, (std::vector<uint64_t>{first.id, second.id}));
    // Stops the watching, so that frees in later tests don't add to the list.
    platform::SharedPixelsWatchFrees(nullptr);
    platform::ReleaseKeptBlocks();
}

TEST(SharedPixels, ASurfaceMadeBlackOnAUsedBlockIsBlack) {
    constexpr int W = 1024, H = 512;  // 2 MB
    { platform::Surface used(W, H, 0x123456); }
    // The surface above has ended its scope, so its block of the same size can come back here
    // still filled with 0x123456. Black must therefore come from the constructor, not from fresh
    // memory.
    platform::Surface black(W, H);
    EXPECT_TRUE(std::all_of(black.pixels.begin(), black.pixels.end(), [](uint32_t p) { return p == 0; }));
    platform::ReleaseKeptBlocks();
}

}  // namespace
