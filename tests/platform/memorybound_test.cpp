// The memory bound: global blocks and bitmaps share one bound, derived from
// the screen above a fixed floor, and a request that would pass it is
// refused without being allocated.
#include "win16.h"

#include <gtest/gtest.h>

#include "base/memorybound.h"
#include "gdi/gdiobj.h"
#include "kernel/globalmem.h"
#include "support/testenv.h"

namespace {

constexpr size_t MB = size_t(1) << 20;

TEST(MemoryBound, IsTheFloorOrEightBytesAScreenPixel) {
    EXPECT_EQ(platform::MemoryBound(), 256 * MB);  // no display yet
    struct Screen {
        int width, height;
        size_t bound;
    };
    for (Screen s : {Screen{640, 480, 256 * MB}, Screen{5792, 5792, 256 * MB}, Screen{8000, 6000, 8000u * 6000u * 8}}) {
        headless::Install(s.width, s.height);
        EXPECT_EQ(platform::MemoryBound(), s.bound) << s.width << "x" << s.height;
    }
}

TEST(MemoryBound, BlocksAndBitmapsShareItAndWhatPassesItIsRefused) {
    testenv::Environment env(640, 480);
    const size_t bound = platform::MemoryBound();
    HGLOBAL block = GlobalAlloc(GHND, DWORD(MB));
    ASSERT_NE(block, 0);
    EXPECT_TRUE(platform::FitsMemoryBound(bound - MB));
    EXPECT_FALSE(platform::FitsMemoryBound(bound - MB + 1));
    EXPECT_EQ(GlobalAlloc(GHND, DWORD(bound - MB + 1)), 0);

    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1024, 1024);  // 4 MB of pixels
    ASSERT_NE(bitmap, 0);
    EXPECT_TRUE(platform::FitsMemoryBound(bound - 5 * MB));
    EXPECT_FALSE(platform::FitsMemoryBound(bound - 5 * MB + 1));
    // 256 MB of pixels no longer fit beside the block and the bitmap.
    EXPECT_EQ(CreateCompatibleBitmap(screen, 8192, 8192), 0);
    EXPECT_EQ(GlobalAlloc(GHND, DWORD(bound - 5 * MB + 1)), 0);
    EXPECT_EQ(platform::LiveGlobalBytes(), MB);
    EXPECT_EQ(platform::LiveBitmapBytes(), 4 * MB);

    DeleteObject(bitmap);
    GlobalFree(block);
    ReleaseDC(0, screen);
    EXPECT_EQ(platform::LiveGlobalBytes() + platform::LiveBitmapBytes(), 0u);
    EXPECT_TRUE(platform::FitsMemoryBound(bound));
}

}  // namespace
