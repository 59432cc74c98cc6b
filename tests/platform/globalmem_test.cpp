// Global memory: handles, locks, sizes, zero fill and the address lookup.
#include "win16.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "base/counters.h"
#include "base/faults.h"
#include "kernel/globalmem.h"

namespace {

// A lock count runs through this test: two locks need two unlocks. GlobalUnlock returns TRUE while
// a lock remains (2 to 1) and FALSE once the count is 0, and again FALSE on a block that is not
// locked.
TEST(GlobalMemory, BlockLivesFromAllocToFree) {
    const HGLOBAL block = GlobalAlloc(GHND, 1000);
    ASSERT_NE(block, 0);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 1);
    EXPECT_EQ(GlobalSize(block), 1000u);

    void* first = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GlobalLock(block), first);  // blocks do not move
    EXPECT_TRUE(GlobalUnlock(block));     // still locked once
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));

    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block);  // a freed handle is refused
}

// The third block is allocated right after the first is freed, when a table that hands out the
// lowest free slot would give the same handle back. The count of 2 is the second and third block.
TEST(GlobalMemory, HandlesOfLiveBlocksDifferAndAFreedOneIsNotReusedAtOnce) {
    const HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 16);
    const HGLOBAL b = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    GlobalFree(a);
    const HGLOBAL c = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_NE(c, a);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 2);
    GlobalFree(b);
    GlobalFree(c);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

TEST(GlobalMemory, ZeroInitClearsWhatTheLastBlockLeft) {
    // A small block and one large enough to be kept for the next of its size.
    for (DWORD size : {4096u, 3u << 20}) {
        // Filled without zero init and then freed, so that if the next block of this size reuses
        // the memory, any byte GHND failed to clear shows as 0xAB.
        const HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memset(GlobalLock(dirty), 0xAB, size);
        GlobalUnlock(dirty);
        GlobalFree(dirty);

        const HGLOBAL clean = GlobalAlloc(GHND, size);
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(clean));
        ASSERT_NE(bytes, nullptr);
        EXPECT_TRUE(std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; })) << size;
        GlobalUnlock(clean);
        GlobalFree(clean);
    }
}

TEST(GlobalMemory, RefusesSizesNoAllocationGrants) {
    // 0xFFFFFFF2 is a length of -1 less a 14-byte header.
    for (DWORD size : {0xFFFFFFF2u, (512u << 20) + 1, 0u}) {
        // Zero is refused like the oversized requests. (512u << 20) + 1 is 536870913, one byte
        // more than 512 MiB.
        EXPECT_EQ(GlobalAlloc(GHND, size), 0) << size;
    }
    // A refused request must not leave a block in the count.
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

// The armed fault is used up by the first call, so the same request succeeds straight afterwards.
TEST(GlobalMemory, ArmedFaultFailsTheNextAllocationOnly) {
    platform::ArmFault(platform::Fault::GlobalAlloc);
    EXPECT_EQ(GlobalAlloc(GHND, 10), 0);
    const HGLOBAL block = GlobalAlloc(GHND, 10);
    EXPECT_NE(block, 0);
    GlobalFree(block);
}

TEST(GlobalMemory, BytesFromFindsTheBlockAroundAnAddress) {
    const HGLOBAL other = GlobalAlloc(GHND, 64);
    const HGLOBAL block = GlobalAlloc(GHND, 100);
    auto* p = static_cast<const char*>(GlobalLock(block));
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* address;
        bool inside;
        size_t available;
    };
    const int local = 0;
    // Inside a block, the bytes available are its size less the offset: 100 at the start, 100 - 40
    // = 60, and 1 at the last byte. A stack address and null belong to no block.
    const Case cases[] = {
        {p, true, 100},      {p + 40, true, 60}, {p + 99, true, 1}, {reinterpret_cast<const char*>(&local), false, 0},
        {nullptr, false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a lookup that reports success without setting it
        // fails the check.
        size_t available = 12345;
        EXPECT_EQ(platform::GlobalBytesFrom(c.address, &available), c.inside);
        if (c.inside) {
            EXPECT_EQ(available, c.available);
        }
    }
    // Just past the end lies outside, unless the other block starts there.
    size_t available = 0;
    const auto* q = static_cast<const char*>(GlobalLock(other));
    // The allocator may place the two blocks side by side, so the expected answer depends on where
    // the other one lies.
    EXPECT_EQ(platform::GlobalBytesFrom(p + 100, &available), q == p + 100);
    GlobalUnlock(other);
    GlobalUnlock(block);
    GlobalFree(block);
    // After the free, p serves only as a number to look up; nothing reads through it.
    EXPECT_FALSE(platform::GlobalBytesFrom(p + 40, &available));
    GlobalFree(other);
}

}  // namespace
