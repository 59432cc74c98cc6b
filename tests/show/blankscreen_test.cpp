// The fourteen wipes: their rectangles as the call trace shows them, and
// the black they leave on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "core/window.h"
#include "gdi/trace.h"
#include "show/show.h"
#include "support/testenv.h"

namespace {

using platform::gdi::BlitRecord;

// Runs each wipe on a white window and checks it in two ways: by the list of rectangles it drew
// and by the pixels that are left. Wipe sets up the window, records the calls of one BlankScreen
// run and finds columns that are not fully black. The window is painted white only once, when a
// Wipe is made, so a test of the pixels needs a new Wipe for each pattern, while tests of the
// rectangles can share one.
LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// A full-screen window painted white, to wipe over.
class Wipe {
public:
    Wipe(int width, int height) : env_(width, height) {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = 0x0100;
        wc.lpszClassName = "WipeTarget";
        RegisterClass(&wc);
        hwnd_ = CreateWindowEx(WS_EX_TOPMOST, "WipeTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0,
                               0x0100, nullptr);
        dc_ = GetDC(hwnd_);
        // Done before the trace is switched on, so it does not show up among the recorded
        // rectangles.
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
        // BlankScreen is given 16-bit sizes, so 32767 is the largest width or height that a test
        // can use.
        width_ = int16_t(width);
        height_ = int16_t(height);
    }
    ~Wipe() { ReleaseDC(hwnd_, dc_); }

    std::vector<BlitRecord> Run(int16_t pattern) {
        platform::gdi::EnableBlitTrace(true);
        // Drops the rectangles of an earlier run, so that the result holds those of this pattern
        // alone.
        platform::gdi::ClearBlitTrace();
        BlankScreen(dc_, width_, height_, pattern);
        platform::gdi::EnableBlitTrace(false);
        return platform::gdi::BlitTrace();
    }

    // Columns that still hold a pixel that is not black.
    std::vector<int> UnpaintedColumns() const {
        const platform::Surface& s = platform::FindWindowRecord(hwnd_)->surface;
        std::vector<int> columns;
        for (int x = 0; x < s.width; ++x)
            for (int y = 0; y < s.height; ++y)
                if (s.at(x, y) != 0) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

private:
    testenv::Environment env_;
    HWND hwnd_ = 0;
    HDC dc_ = 0;
    int16_t width_ = 0, height_ = 0;
};

// The expected form of a record. Its first field is set to 0 and plays no part, because SameRect
// leaves that field out.
BlitRecord R(int x, int y, int w, int h) { return BlitRecord{0, x, y, w, h, BLACKNESS}; }

bool SameRect(const BlitRecord& a, const BlitRecord& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.rop == b.rop;
}

TEST(BlankScreen, RectangleCountsOn640x480) {
    // The counts follow from the step width. Pattern 1 goes from x = 0 to 640 in steps of 10, both
    // ends included, which makes 65; pattern 2 goes from 630 down to 0 and makes 64. Patterns 8
    // and 9 draw two and three rectangles for each of 65 steps: 130 and 195.
    const size_t counts[14] = {36185, 65, 64, 245, 240, 1, 64, 66, 130, 195, 714, 714, 538, 538};
    Wipe wipe(640, 480);
    for (int16_t p = 0; p < 14; ++p) EXPECT_EQ(wipe.Run(p).size(), counts[p]) << "pattern " << p;
}

TEST(BlankScreen, FirstAndLastRectanglesOn640x480) {
    Wipe wipe(640, 480);
    struct Case {
        int16_t pattern;
        std::vector<std::pair<int, BlitRecord>> at;  // index; negative counts from the end
    };
    const int last = -1;
    // The values are the arguments as passed, not cut to the screen. Pattern 1 therefore ends at x
    // = 640, just outside, and the second rectangle of pattern 8 starts at y = 240 with the full
    // height of 480.
    std::vector<Case> cases = {
        {1, {{0, R(0, 0, 10, 480)}, {last, R(640, 0, 10, 480)}}},
        {2, {{0, R(630, 0, 10, 480)}, {last, R(0, 0, 10, 480)}}},
        {3, {{0, R(0, 0, 640, 2)}, {last, R(0, 488, 640, 2)}}},
        {4, {{0, R(0, 478, 640, 2)}, {last, R(0, 0, 640, 2)}}},
        {5, {{0, R(0, 0, 640, 480)}}},
        {6,
         {{0, R(0, 0, 10, 480)}, {1, R(630, 0, 10, 480)}, {last - 1, R(310, 0, 10, 480)}, {last, R(320, 0, 10, 480)}}},
        {7,
         {{0, R(320, 0, 10, 480)},
          {1, R(310, 0, 10, 480)},
          {last - 1, R(640, 0, 10, 480)},
          {last, R(-10, 0, 10, 480)}}},
        {8, {{0, R(0, 0, 10, 240)}, {1, R(630, 240, 10, 480)}}},
        {9, {{0, R(0, 0, 10, 160)}, {1, R(0, 320, 10, 480)}, {2, R(630, 160, 10, 320)}}},
        {11, {{0, R(640, 0, 1, 480)}}},
        {13, {{0, R(0, 480, 640, 1)}}},
    };
    for (const Case& c : cases) {
        std::vector<BlitRecord> trace = wipe.Run(c.pattern);
        for (auto [index, expected] : c.at) {
            // With 65 rectangles, -1 gives index 64. If the trace is shorter than the distance
            // asked for, the subtraction wraps to a huge number and the assertion below stops the
            // test before the access.
            size_t i = index >= 0 ? size_t(index) : trace.size() - size_t(-index);
            ASSERT_LT(i, trace.size());
            EXPECT_TRUE(SameRect(trace[i], expected))
                << "pattern " << c.pattern << " rectangle " << i << ": " << trace[i].x << "," << trace[i].y << " "
                << trace[i].width << "x" << trace[i].height;
        }
    }
}

TEST(BlankScreen, SquaresOfPatternZeroGrowPassByPass) {
    Wipe wipe(640, 480);
    std::vector<BlitRecord> trace = wipe.Run(0);
    // Pass 0 paints 66 x 50 empty squares; pass 1 starts with side 1 at -5.
    EXPECT_TRUE(SameRect(trace[0], R(-5, -5, 0, 0)));
    // Pass 0 fills the indexes 0 to 3299, so 3300 is the first square of pass 1. The next one lies
    // 10 lower in the same column, so y runs faster than x.
    EXPECT_TRUE(SameRect(trace[66 * 50], R(-5, -5, 1, 1)));
    EXPECT_TRUE(SameRect(trace[66 * 50 + 1], R(-5, 5, 1, 1)));
    // The side has grown to 10, the same as the distance between the squares, so they now meet
    // without gaps.
    EXPECT_TRUE(SameRect(trace.back(), R(635, 475, 10, 10)));
}

TEST(BlankScreen, EveryPatternLeavesTheScreenBlack) {
    for (auto [w, h] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
        for (int16_t p = 0; p < 14; ++p) {
            Wipe wipe(w, h);
            wipe.Run(p);
            EXPECT_TRUE(wipe.UnpaintedColumns().empty()) << w << "x" << h << " pattern " << p;
        }
    }
}

TEST(BlankScreen, TwoThirdsIsTakenOfTheDoubledHeight) {
    // (H + H) / 3, not 2 * (H / 3): they differ when H leaves 2 over a
    // multiple of 3. The sum must not wrap at 16 bits either.
    struct Case {
        int height, third, twoThirds;
    };
    // For 482 the result is 964 / 3 = 321, where twice the third would give 320. For 20000 the sum
    // is 40000, more than a signed 16-bit number can hold, and the result must be 13333.
    for (Case c : {Case{480, 160, 320}, Case{481, 160, 320}, Case{482, 160, 321}, Case{20000, 6666, 13333}}) {
        Wipe wipe(640, c.height);
        std::vector<BlitRecord> trace = wipe.Run(9);
        // Stops here if the trace is too short for the three accesses that follow.
        ASSERT_GE(trace.size(), 3u);
        EXPECT_TRUE(SameRect(trace[0], R(0, 0, 10, c.third))) << c.height;
        EXPECT_TRUE(SameRect(trace[1], R(0, c.twoThirds, 10, c.height))) << c.height;
        EXPECT_TRUE(SameRect(trace[2], R(630, c.third, 10, c.twoThirds))) << c.height;
        EXPECT_TRUE(wipe.UnpaintedColumns().empty()) << c.height;
    }
}

TEST(BlankScreen, EveryPatternEndsAndBlackensTheLargestScreens) {
    // From a width of 32,751 a loop that runs to W + 10 in 16 bits wraps and
    // never ends; the same for the heights.
    for (auto [w, h] : {std::pair{32751, 3}, std::pair{32767, 2}, std::pair{3, 32751}, std::pair{2, 32767}}) {
        for (int16_t p = 0; p < 14; ++p) {
            Wipe wipe(w, h);
            EXPECT_FALSE(wipe.Run(p).empty());
            EXPECT_TRUE(wipe.UnpaintedColumns().empty()) << w << "x" << h << " pattern " << p;
        }
    }
}

TEST(BlankScreen, OnAnOddWidthPatternSixMissesTheMiddleColumn) {
    for (int16_t p = 0; p < 14; ++p) {
        Wipe wipe(641, 480);
        wipe.Run(p);
        // Pattern 6 works inwards from both edges in strips of 10. At a width of 641 the last left
        // strip covers 310 to 319 and the last right one 321 to 330, so column 320 stays white.
        // The other patterns leave no gap.
        if (p == 6)
            EXPECT_EQ(wipe.UnpaintedColumns(), std::vector<int>{320});
        else
            EXPECT_TRUE(wipe.UnpaintedColumns().empty()) << "pattern " << p;
    }
}

TEST(BlankScreen, NumbersOutsideTheTablePaintNothing) {
    Wipe wipe(640, 480);
    // Tries the first number past the end, a negative one and the largest 16-bit value. One Wipe
    // is enough for all four, since none may paint: the 640 columns below must still be white.
    for (int16_t p : {int16_t(14), int16_t(-1), int16_t(100), int16_t(32767)}) EXPECT_TRUE(wipe.Run(p).empty());
    EXPECT_EQ(wipe.UnpaintedColumns().size(), 640u);
}

}  // namespace
