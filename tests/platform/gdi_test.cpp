// Device contexts, objects, blits, palettes, drawing and icons, checked on
// the pixels they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "core/present.h"
#include "core/window.h"
#include "gdi/dc.h"
#include "gdi/gdiobj.h"
#include "gdi/icon.h"
#include "gdi/sixteen.h"
#include "gdi/trace.h"
#include "support/memorybitmap.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

using Bitmap = testenv::MemoryBitmap;

const COLORREF White = RGB(255, 255, 255);
const COLORREF Black = RGB(0, 0, 0);

::testing::AssertionResult SameRect(const RECT& a, const RECT& b) {
    // The failure text prints a first and b after "instead of", so pass the rectangle that was
    // found first and the expected one second.
    if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom
                                         << ") instead of (" << b.left << "," << b.top << ")-(" << b.right << ","
                                         << b.bottom << ")";
}

// A packed DIB in a global block, as a program reads one from a file.
struct PackedDib {
    // The struct owns this block: the constructor allocates and locks it, the destructor unlocks
    // and frees it. A copy would free the same block again, so hand it on by reference.
    HGLOBAL block = 0;
    uint8_t* p = nullptr;
    // Where the pixel rows begin, counted from p: the header and the colour table come first, so
    // three colours give 40 + 3 * 4 = 52.
    size_t bitsOffset = 0;

    // An 8-bit bottom-up picture of width x height with the given colour
    // table and one index per pixel, rows given top-down.
    PackedDib(int width, int height, const std::vector<RGBQUAD>& colours, const std::vector<uint8_t>& topDown,
              size_t cutBits = 0) {
        // DIB rows are padded to a multiple of four bytes: a width of 3 takes 4 bytes, a width of
        // 4 also takes 4.
        size_t stride = (size_t(width) + 3) & ~size_t(3);
        bitsOffset = sizeof(BITMAPINFOHEADER) + colours.size() * sizeof(RGBQUAD);
        // cutBits shortens only the allocation; the header still promises the full height. A 4 x 4
        // picture with two colours and cutBits 3 asks for 48 + 16 - 3 = 61 bytes.
        size_t size = bitsOffset + stride * size_t(height) - cutBits;
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(size));
        p = static_cast<uint8_t*>(GlobalLock(block));
        BITMAPINFOHEADER h{};
        h.biSize = sizeof(h);
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = 8;
        // The table may be shorter than the 256 entries an 8-bit DIB has when this field is 0, so
        // the real count has to be stated for the rows to be found.
        h.biClrUsed = DWORD(colours.size());
        std::memcpy(p, &h, sizeof(h));
        std::memcpy(p + sizeof(h), colours.data(), colours.size() * sizeof(RGBQUAD));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The top row is stored last. In a 3 x 2 picture with three colours, pixel (0, 0)
                // lands at 52 + 1 * 4 + 0 = 56 and pixel (0, 1) at 52.
                size_t at = bitsOffset + size_t(height - 1 - y) * stride + size_t(x);
                // With cutBits set, the end of the last stored row, which is the top of the
                // picture, lies outside the block and must not be written.
                if (at < size) p[at] = topDown[size_t(y * width + x)];
            }
    }
    ~PackedDib() {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    // The pointers handed out here point into the locked block and are good only while this object
    // lives.
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(p); }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(p); }
    const void* bits() const { return p + bitsOffset; }
};

// Each test gets a new environment with a 640 x 480 screen. The tests still compare the live
// counts with values taken at their start instead of with zero.
class Gdi : public ::testing::Test {
protected:
    testenv::Environment env{640, 480};
};

TEST_F(Gdi, HandlesAreCountedUntilReleased) {
    int objects = platform::LiveGdiObjectCount();
    int dcs = platform::LiveDcCount();

    HDC screen = GetDC(0);
    HDC mem = CreateCompatibleDC(screen);
    // Both kinds of DC are in the one count: the one from GetDC and the one from
    // CreateCompatibleDC.
    EXPECT_EQ(platform::LiveDcCount(), dcs + 2);

    PALETTEENTRY entry{1, 2, 3, 0};
    LOGPALETTE lp{0x300, 1, {entry}};
    std::vector<HGDIOBJ> made = {CreateSolidBrush(RGB(1, 2, 3)), CreatePen(PS_SOLID, 1, 0),
                                 CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif"),
                                 CreateCompatibleBitmap(screen, 4, 4), CreatePalette(&lp)};
    for (HGDIOBJ h : made) EXPECT_NE(h, 0);
    EXPECT_EQ(platform::LiveGdiObjectCount(), objects + 5);

    // Wrong release calls take nothing back.
    EXPECT_EQ(ReleaseDC(0, mem), 0);
    // The two ways out are not interchangeable: a DC from GetDC goes back through ReleaseDC, a
    // created one through DeleteDC. The wrong call reports failure and leaves the DC alive.
    EXPECT_FALSE(DeleteDC(screen));
    EXPECT_EQ(platform::LiveDcCount(), dcs + 2);

    for (HGDIOBJ h : made) EXPECT_TRUE(DeleteObject(h));
    EXPECT_FALSE(DeleteObject(made[0]));  // already gone
    EXPECT_EQ(platform::LiveGdiObjectCount(), objects);

    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_EQ(ReleaseDC(0, screen), 1);
    EXPECT_EQ(platform::LiveDcCount(), dcs);

    HDC desktop = GetDC(GetDesktopWindow());
    ASSERT_NE(desktop, 0);
    EXPECT_EQ(GetDeviceCaps(desktop, HORZRES), 640);
    EXPECT_EQ(ReleaseDC(0, desktop), 0) << "released by the window it came from";
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 1);
    EXPECT_EQ(platform::LiveDcCount(), dcs);
}

// DeleteObject answers TRUE for a stock object but does nothing: the same handle comes back
// afterwards and the live count does not move. Programs may therefore delete whatever they had
// selected without asking where it came from.
TEST_F(Gdi, StockObjectsAreSharedAndNeverDeleted) {
    int objects = platform::LiveGdiObjectCount();
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, ANSI_VAR_FONT,
                      SYSTEM_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, 0) << index;
        EXPECT_EQ(GetStockObject(index), stock);
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(index), stock);
    }
    // An index that names no stock object, between the known ones or below them, gives 0.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(platform::LiveGdiObjectCount(), objects);

    // Still usable after the DeleteObject calls.
    Bitmap b(4, 4, Black);
    RECT r{0, 0, 4, 4};
    FillRect(b.dc, &r, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_EQ(b.At(3, 3), RGB(192, 192, 192));

    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

// Follows one bitmap and one brush through two memory DCs. SelectObject returns what was selected
// before, so the returned handles show who holds what; a refused call returns 0 and changes
// nothing.
TEST_F(Gdi, SelectedObjectsCannotBeDeletedAndBitmapsLiveInOneDc) {
    HDC screen = GetDC(0);
    HDC a = CreateCompatibleDC(screen);
    HDC b = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 8, 8);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));

    HBITMAP stock = SelectObject(a, bmp);
    EXPECT_NE(stock, 0);
    EXPECT_EQ(SelectObject(b, bmp), 0) << "a bitmap lives in one DC at a time";
    EXPECT_EQ(SelectObject(screen, bmp), 0) << "only memory DCs take bitmaps";
    EXPECT_EQ(SelectObject(b, GetStockObject(DEFAULT_PALETTE)), 0) << "palettes go through SelectPalette";
    // A DC handle is no object that can be selected, even though the cast lets it through the
    // compiler.
    EXPECT_EQ(SelectObject(a, HGDIOBJ(a)), 0);
    EXPECT_EQ(SelectObject(a, brush), GetStockObject(WHITE_BRUSH));

    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_FALSE(DeleteObject(brush));
    // Putting the earlier objects back is what frees bmp and brush; the DeleteObject calls just
    // above failed because DC a still held them.
    EXPECT_EQ(SelectObject(a, stock), bmp);
    EXPECT_EQ(SelectObject(a, GetStockObject(WHITE_BRUSH)), brush);
    // DC b gives back the same handle that DC a started with, so fresh memory DCs share one
    // default bitmap. The rule of one DC at a time does not apply to that one.
    EXPECT_EQ(SelectObject(b, bmp), stock) << "free again once the first DC let it go";
    DeleteDC(b);  // a DC that goes lets go of its objects
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(a);
    ReleaseDC(0, screen);
}

TEST_F(Gdi, GetDcFailsWhenTheFaultIsArmed) {
    int dcs = platform::LiveDcCount();
    // The fault hits a single GetDC: it returns 0 without counting a DC, and the next call
    // succeeds.
    platform::ArmFault(platform::Fault::GetDC);
    EXPECT_EQ(GetDC(0), 0);
    EXPECT_EQ(platform::LiveDcCount(), dcs);
    HDC dc = GetDC(0);
    EXPECT_NE(dc, 0);
    ReleaseDC(0, dc);
}

// The arguments of one BitBlt and the rectangle it should leave. Where nothing is drawn the
// expected rectangle is all zero, which is what BoundsOf gives for a colour that does not occur.
struct ClipCase {
    int x, y, w, h;
    RECT black;  // what turns black on a 20 x 10 bitmap
};

TEST_F(Gdi, BlacknessIsClippedAtEveryEdge) {
    // A negative size spans back from the given corner: x 5 with width -10 covers -5 to 5, and
    // clipping leaves 0 to 5. Coordinates are cut to signed 16 bits before that, so 65538 means 2
    // and 40000 means 40000 - 65536 = -25536.
    const ClipCase cases[] = {
        {2, 3, 4, 5, {2, 3, 6, 8}},
        {-5, 2, 10, 3, {0, 2, 5, 5}},                // left edge
        {3, -4, 2, 6, {3, 0, 5, 2}},                 // top edge
        {15, 1, 10, 2, {15, 1, 20, 3}},              // right edge
        {1, 8, 3, 10, {1, 8, 4, 10}},                // bottom edge
        {-10, -10, 40, 40, {0, 0, 20, 10}},          // all of it and more
        {-30, 0, 10, 10, {0, 0, 0, 0}},              // left of it
        {20, 0, 10, 10, {0, 0, 0, 0}},               // right next to it
        {0, 10, 5, 5, {0, 0, 0, 0}},                 // just below
        {5, 5, -10, 2, {0, 5, 5, 7}},                // a negative width reaches back
        {4, 6, 3, -8, {4, 0, 7, 6}},                 // a negative height too
        {3, 2, 0, 5, {0, 0, 0, 0}},                  // no width
        {65536 + 2, 65536 + 1, 2, 2, {2, 1, 4, 3}},  // 16-bit arguments
        {40000, 0, 5, 5, {0, 0, 0, 0}},              // that is -25536
    };
    for (const ClipCase& c : cases) {
        Bitmap b(20, 10, White);
        // BLACKNESS needs no source pixels, so the destination DC can stand in as the source as
        // well.
        EXPECT_TRUE(BitBlt(b.dc, c.x, c.y, c.w, c.h, b.dc, c.x, c.y, BLACKNESS));
        RECT got = b.BoundsOf(Black);
        EXPECT_TRUE(SameRect(got, c.black)) << "at " << c.x << "," << c.y << " size " << c.w << "x" << c.h;
        // Equal bounds alone would also accept a rectangle with holes, so the number of black
        // pixels is compared with the full area.
        int area = (c.black.right - c.black.left) * (c.black.bottom - c.black.top);
        EXPECT_EQ(b.Count(Black), area) << "the black part is one full rectangle";
    }
}

TEST_F(Gdi, SourceCopyIsClippedToTheSource) {
    // A 4 x 4 source with a distinct colour per pixel.
    Bitmap src(4, 4, Black);
    // The colour encodes the position, so a wrong offset shows up in the result: pixel (3, 2) is
    // RGB(31, 21, 7).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(src.dc, x, y, RGB(10 * x + 1, 10 * y + 1, 7));

    struct Case {
        int dx, dy, w, h, sx, sy;
    } cases[] = {
        {3, 3, 6, 6, -1, -1},  // source starts above and left of the bitmap
        {0, 0, 10, 10, 2, 1},  // source ends past the right and bottom
        {-2, 5, 4, 4, 0, 0},   // destination starts left of its bitmap
        {6, 6, -4, -4, 4, 4},  // negative sizes reach back in both
    };
    for (const Case& c : cases) {
        Bitmap dst(10, 10, White);
        EXPECT_TRUE(BitBlt(dst.dc, c.dx, c.dy, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
        // Works out the expected top-left corners independently of the blit. For the last case the
        // destination goes from 6 back to 2 and the source from 4 back to 0, so the whole source
        // lands on 2 to 6.
        int x0 = c.w < 0 ? c.dx + c.w : c.dx, y0 = c.h < 0 ? c.dy + c.h : c.dy;
        int sx0 = c.w < 0 ? c.sx + c.w : c.sx, sy0 = c.h < 0 ? c.sy + c.h : c.sy;
        int w = std::abs(c.w), h = std::abs(c.h);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                int sx = x - x0 + sx0, sy = y - y0 + sy0;
                // A pixel changes only if it lies in the destination rectangle and its source
                // pixel exists. In the first case (3, 3) would come from (-1, -1) and stays white,
                // while (4, 4) receives source pixel (0, 0).
                bool copied = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h && sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                COLORREF want = copied ? RGB(10 * sx + 1, 10 * sy + 1, 7) : White;
                ASSERT_EQ(dst.At(x, y), want) << "pixel " << x << "," << y << " case " << c.dx << "," << c.dy;
            }
    }
}

TEST_F(Gdi, OverlappingCopyInOneBitmapReadsTheOldPixels) {
    Bitmap b(8, 1, Black);
    for (int x = 0; x < 8; ++x) SetPixel(b.dc, x, 0, RGB(x * 20, 0, 0));
    // Shifting right within one row: a plain copy from left to right would overwrite pixels 2 to 5
    // before reading them and repeat the first two. The correct row has the red values 0, 20, 0,
    // 20, 40, 60, 80, 100.
    EXPECT_TRUE(BitBlt(b.dc, 2, 0, 6, 1, b.dc, 0, 0, SRCCOPY));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(b.At(x, 0), RGB((x < 2 ? x : x - 2) * 20, 0, 0)) << x;
    // Now the other direction, where a copy from right to left would go wrong instead. It brings
    // the original first six pixels back.
    EXPECT_TRUE(BitBlt(b.dc, 0, 0, 6, 1, b.dc, 2, 0, SRCCOPY));
    for (int x = 0; x < 6; ++x) EXPECT_EQ(b.At(x, 0), RGB(x * 20, 0, 0)) << x;
}

TEST_F(Gdi, RasterOperationsCombinePatternSourceAndDestination) {
    // The bits of the three values are mixed so that the operations listed give different results.
    // In the top byte the destination 0x55 and the source 0xFF give 0xFF for SRCPAINT, 0x55 for
    // SRCAND and 0xAA for SRCINVERT.
    const COLORREF d = 0x55F00F, s = 0xFF3333, p = 0x0FFF00;
    const struct {
        DWORD rop;
        COLORREF want;
        const char* name;
    } rops[] = {
        {SRCCOPY, 0xFF3333, "SRCCOPY"},      {SRCPAINT, 0xFFF33F, "SRCPAINT"},   {SRCAND, 0x553003, "SRCAND"},
        {SRCINVERT, 0xAAC33C, "SRCINVERT"},  {PATCOPY, 0x0FFF00, "PATCOPY"},     {PATINVERT, 0x5A0F0F, "PATINVERT"},
        {DSTINVERT, 0xAA0FF0, "DSTINVERT"},  {BLACKNESS, 0x000000, "BLACKNESS"}, {WHITENESS, 0xFFFFFF, "WHITENESS"},
        {0x00C000CA, 0x0F3300, "MERGECOPY"},
    };
    Bitmap src(3, 3, s);
    HBRUSH brush = CreateSolidBrush(p);
    for (const auto& r : rops) {
        Bitmap dst(3, 3, d);
        // The brush is the pattern operand. It is taken out again in each round, because it could
        // not be deleted after the loop while still selected.
        HBRUSH old = SelectObject(dst.dc, brush);
        EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 3, 3, src.dc, 0, 0, r.rop)) << r.name;
        EXPECT_EQ(dst.At(1, 1), r.want) << r.name;
        EXPECT_EQ(dst.Count(r.want), 9) << r.name;
        SelectObject(dst.dc, old);
    }
    DeleteObject(brush);

    Bitmap b(2, 2, d);
    // An operation that needs a source is refused before anything is drawn, so the bitmap keeps
    // its colour.
    EXPECT_FALSE(PatBlt(b.dc, 0, 0, 2, 2, SRCCOPY)) << "PatBlt has no source";
    EXPECT_EQ(b.At(0, 0), d);
    // Only the left column is covered, which leaves pixel (1, 1) to show that the width was
    // respected.
    EXPECT_TRUE(PatBlt(b.dc, 0, 0, 1, 2, DSTINVERT));
    EXPECT_EQ(b.At(0, 1), 0xAA0FF0u);
    EXPECT_EQ(b.At(1, 1), d);
}

TEST_F(Gdi, BlitTraceRecordsBlitsAsGiven) {
    Bitmap b(4, 4, White);
    // Recording is a switch outside the fixture, so the test turns it off again itself.
    platform::gdi::EnableBlitTrace(true);
    BitBlt(b.dc, -10, 2, 30, -1, b.dc, -10, 2, BLACKNESS);
    PatBlt(b.dc, 1, 1, 2, 2, PATCOPY);
    RECT r{0, 0, 1, 1};
    FillRect(b.dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    using platform::gdi::BlitRecord;
    // The arguments are kept as the caller passed them, before clipping and with the height of -1
    // unturned. FillRect leaves no record although it fills pixels too.
    const std::vector<BlitRecord> want = {{b.dc, -10, 2, 30, -1, BLACKNESS}, {b.dc, 1, 1, 2, 2, PATCOPY}};
    EXPECT_EQ(platform::gdi::BlitTrace(), want);
    platform::gdi::ClearBlitTrace();
    EXPECT_TRUE(platform::gdi::BlitTrace().empty());
    platform::gdi::EnableBlitTrace(false);
    PatBlt(b.dc, 1, 1, 2, 2, PATCOPY);
    EXPECT_TRUE(platform::gdi::BlitTrace().empty());
}

TEST_F(Gdi, DibBitmapIsDrawnWithItsOwnColours) {
    // RGBQUAD stores blue first, then green, then red, so these entries are red, green and blue in
    // that order.
    const std::vector<RGBQUAD> colours = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    // Rows top-down: red green blue / blue red green.
    PackedDib dib(3, 2, colours, {0, 1, 2, 2, 0, 1});
    HDC screen = GetDC(0);
    // The screen DC is needed only for the call; the bitmap stays valid after it is released.
    HBITMAP bmp = CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS);
    ReleaseDC(0, screen);
    ASSERT_NE(bmp, 0);

    BITMAP bm{};
    EXPECT_EQ(GetObject(bmp, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmPlanes, 1);
    // The 8-bit picture has been converted to 32 bits per pixel, with its colours resolved. A row
    // of three pixels therefore takes 3 * 4 = 12 bytes.
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmWidthBytes, 12);

    Bitmap dst(5, 4, White);
    HDC mem = CreateCompatibleDC(dst.dc);
    HBITMAP old = SelectObject(mem, bmp);
    // Drawn one pixel in from the corner, so that the white border would reveal a picture that is
    // too large or shifted.
    EXPECT_TRUE(BitBlt(dst.dc, 1, 1, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY));
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const COLORREF want[4][5] = {{White, White, White, White, White},
                                 {White, red, green, blue, White},
                                 {White, blue, red, green, White},
                                 {White, White, White, White, White}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.At(x, y), want[y][x]) << x << "," << y;
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(bmp));
}

TEST_F(Gdi, CreateDibitmapRefusesWhatItCannotBound) {
    const std::vector<RGBQUAD> colours = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    PackedDib whole(4, 4, colours, std::vector<uint8_t>(16, 1));
    PackedDib cut(4, 4, colours, std::vector<uint8_t>(16, 1), 3);  // the last row is short
    // Taken before the refused calls: none of them may leave a half-made bitmap in the count.
    int objects = platform::LiveGdiObjectCount();
    HDC screen = GetDC(0);

    EXPECT_EQ(CreateDIBitmap(screen, cut.header(), CBM_INIT, cut.bits(), cut.info(), DIB_RGB_COLORS), 0);
    // A copy on the stack lies in no global block: nothing tells how far it reaches.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[2];
    } local;
    // Copies the 40 bytes of header and the two colours. The header is as valid as the one in the
    // block, and the pixel pointer still leads into the block; only the place of the header
    // differs.
    std::memcpy(&local, whole.p, sizeof(local));
    EXPECT_EQ(
        CreateDIBitmap(screen, &local.h, CBM_INIT, whole.bits(), reinterpret_cast<BITMAPINFO*>(&local), DIB_RGB_COLORS),
        0);
    EXPECT_EQ(CreateDIBitmap(screen, NULL, CBM_INIT, whole.bits(), whole.info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(platform::LiveGdiObjectCount(), objects);

    // Without CBM_INIT only the header counts: a black bitmap of its size.
    HBITMAP blank = CreateDIBitmap(screen, whole.header(), 0, NULL, NULL, DIB_RGB_COLORS);
    ASSERT_NE(blank, 0);
    BITMAP bm{};
    GetObject(blank, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 4);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP old = SelectObject(mem, blank);
    EXPECT_EQ(GetPixel(mem, 3, 3), Black);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(blank);
    ReleaseDC(0, screen);
}

TEST_F(Gdi, PaletteSelectedIntoTwoDcsAndRestored) {
    // LOGPALETTE already contains one entry, so room for 255 more makes 256.
    std::vector<uint8_t> record(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(record.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) lp->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    int objects = platform::LiveGdiObjectCount();
    HPALETTE pal = CreatePalette(lp);
    ASSERT_NE(pal, 0);

    WORD count = 0;
    // For a palette GetObject delivers just the number of entries as a WORD, hence the result of 2
    // bytes.
    EXPECT_EQ(GetObject(pal, sizeof(count), &count), 2);
    EXPECT_EQ(count, 256);
    PALETTEENTRY got[3];
    // Only entries 254 and 255 exist from there on, so two of the three requested are delivered.
    // got[1] is entry 255, made above as red 255, green 0 and blue 255 / 2 = 127.
    EXPECT_EQ(GetPaletteEntries(pal, 254, 3, got), 2u);
    EXPECT_EQ(got[1].peRed, 255);
    EXPECT_EQ(got[1].peGreen, 0);
    EXPECT_EQ(got[1].peBlue, 127);
    // Without a buffer the call answers with the size of the palette.
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, NULL), 256u);

    HDC screen = GetDC(0);
    HDC mem = CreateCompatibleDC(screen);
    EXPECT_EQ(RealizePalette(screen), 0u) << "the default palette brings nothing";
    // Unlike a bitmap, a palette may be selected into several DCs at once. It can be deleted only
    // after the last of them has let it go.
    HPALETTE oldMem = SelectPalette(mem, pal, FALSE);
    HPALETTE oldScreen = SelectPalette(screen, pal, FALSE);
    EXPECT_EQ(oldMem, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(oldScreen, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(screen), 256u);
    EXPECT_EQ(RealizePalette(mem), 256u);
    EXPECT_FALSE(DeleteObject(pal)) << "still selected";

    EXPECT_EQ(SelectPalette(screen, oldScreen, FALSE), pal);
    EXPECT_FALSE(DeleteObject(pal)) << "still selected into the memory DC";
    EXPECT_EQ(SelectPalette(mem, oldMem, FALSE), pal);
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(platform::LiveGdiObjectCount(), objects);
    DeleteDC(mem);
    ReleaseDC(0, screen);

    // The accepted sizes run from 1 to 1024 entries; 0 and 1025 are refused at the two ends.
    lp->palNumEntries = 0;
    EXPECT_EQ(CreatePalette(lp), 0);
    // One entry more than the largest count used needs, so even the refused palette of 1025 lies
    // fully inside the buffer.
    std::vector<uint8_t> big(sizeof(LOGPALETTE) + 1025 * sizeof(PALETTEENTRY));
    auto* huge = reinterpret_cast<LOGPALETTE*>(big.data());
    huge->palVersion = 0x300;
    huge->palNumEntries = 1025;
    EXPECT_EQ(CreatePalette(huge), 0);
    huge->palNumEntries = 1024;
    HPALETTE largest = CreatePalette(huge);
    EXPECT_NE(largest, 0);
    DeleteObject(largest);
}

TEST_F(Gdi, RectanglesFramesAndFocusRectangles) {
    const COLORREF bg = RGB(0, 0, 128);
    {
        Bitmap b(10, 10, bg);
        // The rectangle is 4 wide and 3 high: 12 pixels when filled, and 12 less the 2 inside,
        // that is 10, when framed.
        RECT r{2, 2, 6, 5};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(b.dc, &r, red);
        EXPECT_TRUE(SameRect(b.BoundsOf(RGB(255, 0, 0)), r)) << "right and bottom edges are left out";
        EXPECT_EQ(b.Count(RGB(255, 0, 0)), 12);
        b.Fill(bg);
        FrameRect(b.dc, &r, red);
        EXPECT_EQ(b.Count(RGB(255, 0, 0)), 10);
        EXPECT_EQ(b.At(3, 3), bg);
        DeleteObject(red);
    }
    {
        Bitmap b(10, 10, bg);
        // 8 x 6 pixels, whose border has 2 * 8 + 2 * 4 = 24. Drawing by inversion is what lets the
        // second call restore the background.
        RECT r{1, 1, 9, 7};
        DrawFocusRect(b.dc, &r);
        int changed = 100 - b.Count(bg);
        EXPECT_EQ(changed, 12) << "every other pixel of the 24 on the border";
        EXPECT_EQ(b.At(4, 4), bg);
        EXPECT_EQ(b.At(1, 1), RGB(255, 255, 0)) << "inverted as sixteen colours invert: dark blue to yellow";
        DrawFocusRect(b.dc, &r);
        EXPECT_EQ(b.Count(bg), 100) << "a second call takes it away";
    }
    {
        Bitmap b(10, 10, bg);
        HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
        HBRUSH oldBrush = SelectObject(b.dc, yellow);
        HPEN oldPen = SelectObject(b.dc, pen);
        // The shape is 5 x 4 pixels. The pen takes the outer ring of 14 and the brush the 3 x 2
        // left inside.
        Rectangle(b.dc, 1, 1, 6, 5);
        EXPECT_TRUE(SameRect(b.BoundsOf(RGB(0, 255, 0)), RECT{1, 1, 6, 5}));
        EXPECT_EQ(b.Count(RGB(0, 255, 0)), 14);
        EXPECT_TRUE(SameRect(b.BoundsOf(RGB(255, 255, 0)), RECT{2, 2, 5, 4}));
        b.Fill(bg);
        // The returned pen can be ignored here, because the handle is still in pen and the DC's
        // first pen is in oldPen.
        SelectObject(b.dc, GetStockObject(NULL_PEN));
        Rectangle(b.dc, 1, 1, 6, 5);
        EXPECT_TRUE(SameRect(b.BoundsOf(RGB(255, 255, 0)), RECT{1, 1, 5, 4})) << "no pen: one smaller";
        SelectObject(b.dc, oldBrush);
        SelectObject(b.dc, oldPen);
        DeleteObject(yellow);
        DeleteObject(pen);
    }
}

TEST_F(Gdi, InvertingKeepsTheSixteenColoursAmongThemselves) {
    using platform::gdi::Inverted;
    // Pixels are written 0xRRGGBB here, so 0x000080 is dark blue. The two greys are paired with
    // each other: the plain inverse of 0xC0C0C0 would be 0x3F3F3F, which is none of the sixteen.
    const std::pair<uint32_t, uint32_t> pairs[] = {
        {0x000000, 0xFFFFFF}, {0xC0C0C0, 0x808080}, {0x000080, 0xFFFF00},
        {0x800000, 0x00FFFF}, {0x123456, 0xEDCBA9},  // no colour of the sixteen: its bits
    };
    for (const auto& [pixel, inverse] : pairs) {
        EXPECT_EQ(Inverted(pixel), inverse) << std::hex << pixel;
        EXPECT_EQ(Inverted(inverse), pixel) << std::hex << inverse;
    }
    // No two pixels invert to the same one, not even those whose plain
    // inverse is one of the sixteen (0x3F3F3F, 0x7FFFFF).
    for (uint32_t pixel : {0x3F3F3Fu, 0x7F7F7Fu, 0x7FFFFFu, 0xFF7FFFu, 0x00007Fu, 0xC0C0C0u, 0x808080u})
        EXPECT_EQ(Inverted(Inverted(pixel)), pixel) << std::hex << pixel;
    // Samples the whole range in steps that change all three bytes. Inverting twice must give the
    // pixel back, which also means that no two samples share an inverse.
    for (uint32_t pixel = 0; pixel <= 0xFFFFFF; pixel += 0x010305) EXPECT_EQ(Inverted(Inverted(pixel)), pixel);
}

TEST_F(Gdi, LinesLeaveOutTheirEndPoint) {
    Bitmap b(12, 12, White);
    // MoveTo returns the position before the call, x in the low word and y in the high word; a new
    // DC starts at (0, 0).
    EXPECT_EQ(MoveTo(b.dc, 1, 2), DWORD(MAKELONG(0, 0)));
    EXPECT_TRUE(LineTo(b.dc, 9, 2));
    EXPECT_TRUE(SameRect(b.BoundsOf(Black), RECT{1, 2, 9, 3}));
    EXPECT_TRUE(LineTo(b.dc, 9, 8));  // on from where the last one ended
    // The first line left (9, 2) out, so it is the second line that draws it, as its start. Joined
    // lines thus draw each corner once.
    EXPECT_EQ(b.At(9, 2), Black);
    EXPECT_EQ(b.At(9, 7), Black);
    EXPECT_EQ(b.At(9, 8), White);
    // The position is the end point (9, 8), even though that pixel was not drawn.
    EXPECT_EQ(MoveTo(b.dc, 0, 0), DWORD(MAKELONG(9, 8)));
    LineTo(b.dc, 5, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.At(i, i), Black);

    Bitmap d(10, 1, White);
    HPEN dots = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    HPEN old = SelectObject(d.dc, dots);
    SetBkMode(d.dc, TRANSPARENT);
    MoveTo(d.dc, 0, 0);
    LineTo(d.dc, 8, 0);
    // Eight pixels with every other one set, starting with the first, make four; a transparent DC
    // leaves the gaps as they were.
    EXPECT_EQ(d.Count(RGB(255, 0, 0)), 4);
    EXPECT_EQ(d.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.At(1, 0), White);
    SetBkMode(d.dc, OPAQUE);
    SetBkColor(d.dc, RGB(0, 0, 255));
    MoveTo(d.dc, 0, 0);
    LineTo(d.dc, 8, 0);
    EXPECT_EQ(d.At(1, 0), RGB(0, 0, 255)) << "an opaque DC fills the gaps";
    SelectObject(d.dc, old);
    DeleteObject(dots);
}

TEST_F(Gdi, ViewportAndClipMoveAndLimitDrawing) {
    Bitmap b(10, 10, White);
    // Outside the bitmap nothing is set or read, and CLR_INVALID tells the caller so. Inside,
    // SetPixel returns the colour it set.
    EXPECT_EQ(SetPixel(b.dc, 10, 0, Black), CLR_INVALID);
    EXPECT_EQ(GetPixel(b.dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(b.dc, 2, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(b.At(2, 3), RGB(1, 2, 3));

    b.Fill(White);
    // Logical (0, 0) now means pixel (3, 4), which moves the 2 x 2 square to (3, 4)-(5, 6). The
    // next SetViewportOrg returns this origin, packed like a position.
    SetViewportOrg(b.dc, 3, 4);
    RECT r{0, 0, 2, 2};
    FillRect(b.dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(SetViewportOrg(b.dc, 0, 0), DWORD(MAKELONG(3, 4)));
    EXPECT_TRUE(SameRect(b.BoundsOf(Black), RECT{3, 4, 5, 6}));

    b.Fill(White);
    EXPECT_EQ(IntersectClipRect(b.dc, 2, 2, 6, 6), SIMPLEREGION);
    SetViewportOrg(b.dc, 1, 1);  // the clip stays where it was set
    // Large enough to cover the bitmap in spite of the moved origin, so only the clip limits it.
    // Had the clip moved too, the black part would be (3, 3)-(7, 7).
    RECT all{-5, -5, 20, 20};
    FillRect(b.dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SetViewportOrg(b.dc, 0, 0);
    EXPECT_TRUE(SameRect(b.BoundsOf(Black), RECT{2, 2, 6, 6}));
    // This lies wholly outside the current clip, so the intersection is empty.
    EXPECT_EQ(IntersectClipRect(b.dc, 10, 10, 12, 12), NULLREGION);
}

TEST_F(Gdi, WindowDcsDrawIntoTheWindowAndDieWithIt) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "GdiTestWindow";
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow("GdiTestWindow", "", WS_POPUP | WS_VISIBLE, 100, 50, 40, 30, 0, 0, 0, NULL);
    ASSERT_NE(hwnd, 0);
    // Counted once the window exists, so that only the DCs taken below make a difference.
    int dcs = platform::LiveDcCount();

    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(platform::LiveDcCount(), dcs + 1);
    RECT client{0, 0, 40, 30};
    FillRect(dc, &client, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Clipped to the window, 5 x 4 pixels remain: the 20 green ones counted below, at 100 to 104
    // across and 50 to 53 down on the screen.
    RECT r{-10, -10, 5, 4};  // reaches out of the window
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &r, green);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);

    // The composed screen shows what really reached the window's surface, and whether anything was
    // drawn beside it.
    platform::Surface screen;
    platform::ComposeScreen(&screen);
    int greenPixels = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (screen.at(x, y) == 0x00FF00) {
                ++greenPixels;
                EXPECT_TRUE(x >= 100 && x < 105 && y >= 50 && y < 54) << x << "," << y;
            }
    EXPECT_EQ(greenPixels, 20);

    // A paint DC is clipped to what was invalid.
    ValidateRect(hwnd, NULL);
    // In screen coordinates this is (110, 60)-(120, 65). The fill below covers the whole client
    // area, so the pixels just inside and just outside show the clipping: (119, 64) turns white
    // and (120, 64) does not.
    RECT part{10, 10, 20, 15};
    InvalidateRect(hwnd, &part, FALSE);
    PAINTSTRUCT ps;
    HDC paint = BeginPaint(hwnd, &ps);
    ASSERT_NE(paint, 0);
    FillRect(paint, &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // EndPaint also gives up the DC from BeginPaint; the count below is back where it was.
    EndPaint(hwnd, &ps);
    platform::ComposeScreen(&screen);
    EXPECT_EQ(screen.at(110, 60), 0xFFFFFFu);
    EXPECT_EQ(screen.at(119, 64), 0xFFFFFFu);
    EXPECT_NE(screen.at(120, 64), 0xFFFFFFu);
    EXPECT_NE(screen.at(109, 60), 0xFFFFFFu);
    EXPECT_EQ(platform::LiveDcCount(), dcs);

    HDC leaked = GetDC(hwnd);
    ASSERT_NE(leaked, 0);
    DestroyWindow(hwnd);
    EXPECT_EQ(platform::LiveDcCount(), dcs) << "a window's DCs go with it";
    // The handle died with its window, so releasing it late is refused and does not lower the
    // count again.
    EXPECT_EQ(ReleaseDC(hwnd, leaked), 0);
    DeleteObject(green);
}

TEST_F(Gdi, ANewWindowStartsWithTheScreenBelowItAndBlackOffTheScreen) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "GdiBelowWindow";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND below = CreateWindow("GdiBelowWindow", "", WS_POPUP | WS_VISIBLE, 100, 50, 40, 30, 0, 0, 0, NULL);
    ASSERT_NE(below, 0);
    HDC dc = GetDC(below);
    RECT client{0, 0, 40, 30};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &client, green);
    ReleaseDC(below, dc);
    platform::Surface screen;
    // Taken before the second window exists: this is the picture its surface has to start with.
    platform::ComposeScreen(&screen);

    // Reaches off the left edge and over the painted window.
    HWND above = CreateWindow("GdiBelowWindow", "", WS_POPUP, -10, 45, 130, 20, 0, 0, 0, NULL);
    ASSERT_NE(above, 0);
    // A reference into the window's own record, so it is read only while the window still exists.
    const platform::Surface& start = platform::FindWindowRecord(above)->surface;
    ASSERT_EQ(start.width, 130);
    ASSERT_EQ(start.height, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 130; ++x) {
            // The window begins at (-10, 45), so its pixel (x, y) lies over screen pixel (x - 10,
            // y + 45). The first ten columns have no screen below them and must be black.
            uint32_t expected = x < 10 ? 0u : screen.at(x - 10, y + 45);
            ASSERT_EQ(start.at(x, y), expected) << x << "," << y;
        }
    // Over screen pixel (105, 55), inside the green window; the next one is over (95, 49), just
    // above and left of it. They make sure the comparison was not between two empty pictures.
    EXPECT_EQ(start.at(115, 10), 0x00FF00u);
    EXPECT_NE(start.at(105, 4), 0x00FF00u);

    DestroyWindow(above);
    DestroyWindow(below);
    DeleteObject(green);
}

TEST_F(Gdi, StockIconsAreDrawnOverWhatLiesBelow) {
    HICON hand = LoadIcon(0, IDI_HAND);
    ASSERT_NE(hand, 0);
    EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(100)), 0) << "the system has no icon 100";
    // The number right after IDI_ASTERISK, the highest of the stock icons drawn below.
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(0x7F05)), 0);

    // Each sign in its colours, with the corners of its square left clear.
    struct Case {
        LPCSTR id;
        const char* name;
        COLORREF face;  // the sign's own colour
        COLORREF mark;  // what is drawn on it
        int minimum;    // pixels of the face at least
    };
    const Case cases[] = {
        {IDI_HAND, "stop sign", RGB(255, 0, 0), RGB(255, 255, 255), 400},
        {IDI_EXCLAMATION, "exclamation mark", RGB(255, 255, 0), RGB(0, 0, 0), 500},
        {IDI_QUESTION, "question mark", RGB(255, 255, 255), RGB(0, 0, 128), 500},
        {IDI_ASTERISK, "information sign", RGB(0, 0, 255), RGB(255, 255, 255), 500},
        {IDI_APPLICATION, "window", RGB(255, 255, 255), RGB(0, 0, 128), 300},
    };
    const COLORREF grey = RGB(192, 192, 192);
    std::vector<HICON> seen;
    for (const Case& c : cases) {
        HICON icon = LoadIcon(0, c.id);
        ASSERT_NE(icon, 0) << c.name;
        // Each sign must have a handle of its own, so two of them cannot be the same picture by
        // mistake.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), icon), 0) << c.name;
        seen.push_back(icon);
        Bitmap b(40, 40, grey);
        // An icon of 32 x 32 drawn at (4, 4) reaches to 35, which is why the corners checked are
        // at 4 and 35 and why drawn.right, one past the last pixel, may be 36.
        EXPECT_TRUE(DrawIcon(b.dc, 4, 4, icon)) << c.name;
        for (auto [x, y] : {std::pair{4, 4}, {35, 4}, {4, 35}, {35, 35}})
            EXPECT_EQ(b.At(x, y), grey) << c.name << ": corner " << x << "," << y;
        EXPECT_GE(b.Count(c.face), c.minimum) << c.name;
        EXPECT_GT(b.Count(c.mark), 30) << c.name;
        EXPECT_GT(b.Count(Black), 40) << c.name << ": its outline";
        // Everything that is not background counts as drawn. Grey is itself one of the sixteen
        // colours, so the pixels around the icon pass the check below too.
        RECT drawn = b.BoundsWhere([&](COLORREF p) { return p != grey; });
        EXPECT_GE(drawn.left, 4);
        EXPECT_LE(drawn.right, 36);
        // Sixteen colours and no more.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_GE(platform::gdi::SixteenIndex(platform::PixelFromColorref(b.At(x, y))), 0) << c.name;
    }
    Bitmap b(40, 40, grey);
    // A handle of 0 draws nothing: all 40 * 40 = 1600 pixels keep the background.
    EXPECT_FALSE(DrawIcon(b.dc, 0, 0, 0));
    EXPECT_EQ(b.Count(grey), 1600);
}

TEST_F(Gdi, ResourceIconsMapVgaColoursAndTransparency) {
    // One character per pixel: a hexadecimal digit in either case selects one of sixteen colours,
    // and a dot leaves the pixel transparent.
    const char* const rows[] = {"0F.", "9c.", "..e"};
    RcIcon rc{7, 3, 3, rows};
    platform::gdi::Icon icon = platform::gdi::IconFromResource(rc);
    // At takes the column first: (1, 0) is the "F" in the first row and (0, 1) the "9" in the
    // second.
    EXPECT_EQ(icon.At(0, 0), 0x000000u);
    EXPECT_EQ(icon.At(1, 0), 0xFFFFFFu);
    EXPECT_EQ(icon.At(0, 1), 0x5555FFu);  // light blue
    EXPECT_EQ(icon.At(1, 1), 0xFF5555u);  // light red
    EXPECT_EQ(icon.At(2, 2), 0xFFFF55u);  // yellow
    EXPECT_TRUE(icon.Covers(1, 1));
    EXPECT_FALSE(icon.Covers(2, 0));
    EXPECT_FALSE(icon.Covers(0, 2));

    // The program's own icon 100 comes from its resources.
    HINSTANCE instance = 1;
    HICON own = LoadIcon(instance, MAKEINTRESOURCE(100));
    ASSERT_NE(own, 0);
    // The text "#100" names the same icon as the number 100 and gives the same handle.
    EXPECT_EQ(LoadIcon(instance, "#100"), own);
    EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(4711)), 0);
    const platform::gdi::Icon* drawn = platform::gdi::FindIcon(own);
    ASSERT_NE(drawn, nullptr);
    // The background is a colour outside the sixteen that an icon can have, so a pixel left
    // uncovered cannot be mistaken for one that was drawn.
    Bitmap b(32, 32, RGB(1, 2, 3));
    DrawIcon(b.dc, 0, 0, own);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(b.At(x, y), drawn->Covers(x, y) ? platform::ColorrefFromPixel(drawn->At(x, y)) : RGB(1, 2, 3));
}

TEST_F(Gdi, GetObjectDescribesEachKind) {
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    // The result is the number of bytes written, here the full size of the structure that belongs
    // to the kind of object.
    EXPECT_EQ(GetObject(pen, sizeof(lp), &lp), int(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    LOGFONT in{};
    in.lfHeight = -13;
    in.lfWeight = FW_BOLD;
    std::strcpy(in.lfFaceName, "Helv");
    HFONT font = CreateFontIndirect(&in);
    LOGFONT out{};
    EXPECT_EQ(GetObject(font, sizeof(out), &out), int(sizeof(out)));
    EXPECT_EQ(out.lfHeight, -13);
    EXPECT_STREQ(out.lfFaceName, "Helv");
    BITMAP bm{};
    // Without a buffer GetObject returns the size it would need. A handle that belongs to no
    // object gives 0 instead.
    EXPECT_EQ(GetObject(pen, 0, NULL), int(sizeof(LOGPEN)));
    EXPECT_EQ(GetObject(HGDIOBJ(1), sizeof(bm), &bm), 0);
    DeleteObject(pen);
    DeleteObject(font);
}

}  // namespace
