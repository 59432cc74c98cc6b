// The BMP loader: header variants, palettes, the reads it makes, and files
// that it must refuse without reading past them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "base/memorybound.h"
#include "gdi/gdiobj.h"
#include "kernel/filetrace.h"
#include "kernel/globalmem.h"
#include "show/show.h"
#include "support/fixtures.h"
#include "support/testenv.h"

namespace {

// The value is copied in the host's byte order, which matches the file format only on a
// little-endian machine. Nothing checks the index: the vector must already reach at + 2 here and
// at + 4 in Put32. Copying bytes also permits offsets that are not aligned for the type.
void Put16(std::vector<BYTE>& v, size_t at, uint16_t x) { std::memcpy(&v[at], &x, 2); }
void Put32(std::vector<BYTE>& v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }

// A packed bitmap: header of the given size, bit count and colours used.
std::vector<BYTE> Packed(uint32_t headerSize, uint16_t bits, uint32_t used = 0, uint32_t compression = 0) {
    // The zeroed 4096 bytes hold the largest header and table used here, 124 + 1024, and leave
    // every field not set below at 0. The rest serves as pixel data.
    std::vector<BYTE> v(4096, 0);
    Put32(v, 0, headerSize);
    // The 12-byte core header has 16-bit sizes and no fields for compression or colours used, so
    // those two arguments have no effect on it.
    if (headerSize == 12) {
        Put16(v, 4, 4);
        Put16(v, 6, 4);
        Put16(v, 8, 1);
        Put16(v, 10, bits);
    } else {
        Put32(v, 4, 4);
        Put32(v, 8, 4);
        Put16(v, 12, 1);
        Put16(v, 14, bits);
        Put32(v, 16, compression);
        Put32(v, 32, used);
    }
    return v;
}

// The first four fields go into Packed; the last two are the results expected from it. bitsOffset
// counts from the start of the info header, not of the file.
struct Derived {
    uint32_t headerSize;
    uint16_t bits;
    uint32_t used;
    uint32_t compression;
    WORD colors;
    size_t bitsOffset;
};

TEST(DibDerivedValues, ColourCountsAndWhereTheBitsStart) {
    const Derived cases[] = {
        {40, 8, 0, BI_RGB, 256, 40 + 1024},     // 256 colours
        {40, 8, 20, BI_RGB, 20, 40 + 80},       // colours used
        {12, 4, 0, BI_RGB, 16, 12 + 48},        // core header, 3-byte triples
        {40, 24, 0, BI_RGB, 0, 40},             // true colour: no table
        {40, 1, 0, BI_RGB, 2, 40 + 8},          // monochrome
        {40, 16, 0, BI_BITFIELDS, 0, 40 + 12},  // masks behind the header
        {124, 8, 0, BI_RGB, 256, 124 + 1024},   // today's header, table behind it all
        {108, 4, 0, BI_RGB, 16, 108 + 64},
        {56, 32, 0, BI_BITFIELDS, 0, 56},        // masks inside the header
        {40, 8, 70000, BI_RGB, 256, 40 + 1024},  // bounded, so the palette record cannot overflow
        {40, 3, 0, BI_RGB, 0, 40},
    };
    for (const Derived& c : cases) {
        std::vector<BYTE> dib = Packed(c.headerSize, c.bits, c.used, c.compression);
        EXPECT_EQ(DibColorCount(dib.data()), c.colors) << c.headerSize << "/" << c.bits << "/" << c.used;
        // DibBits returns a pointer into the block, so the difference gives the offset. For the
        // core header with 4 bits that is 12 + 16 * 3 = 60; for 20 colours used it is 40 + 20 * 4
        // = 120.
        EXPECT_EQ(size_t(DibBits(dib.data()) - dib.data()), c.bitsOffset) << c.headerSize << "/" << c.bits;
    }
}

class Loader : public ::testing::Test {
protected:
    void SetUp() override { fixtures::MapDriveC(env.windir(), drive.path()); }

    // Writes through the host path but returns the drive C name of the same file, which works
    // because SetUp mapped the drive to this directory.
    std::string Put(const std::string& name, const std::string& bytes) {
        testenv::WriteFile(drive.path() + "/" + name, bytes);
        return "C:\\" + name;
    }

    testenv::Environment env;
    testenv::TempDir drive;
};

std::string Bytes(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

// Puts the 14-byte file header in front: 2 for the signature, 4 for the size, 4 reserved, 4 for
// offBits. offBits counts from the start of the file, so it includes these 14; the default 0 gives
// no position for the pixels.
std::string FileOf(const std::vector<BYTE>& packed, uint32_t offBits = 0) {
    std::string s = "BM";
    uint32_t size = uint32_t(14 + packed.size());
    s.append(reinterpret_cast<const char*>(&size), 4);
    s.append(4, '\0');
    s.append(reinterpret_cast<const char*>(&offBits), 4);
    return s + Bytes(packed);
}

TEST_F(Loader, APaletteTakesRedGreenBlueFromTheTable) {
    std::vector<BYTE> info = Packed(40, 1);
    // Table entries are stored blue, green, red, so 0x10, 0x20, 0x30 must come out as red 0x30,
    // green 0x20, blue 0x10. The fourth bytes 0x99 and 0x77 must not reach the palette's flags.
    BYTE table[] = {0x10, 0x20, 0x30, 0x99, 0x40, 0x50, 0x60, 0x77};
    std::memcpy(&info[40], table, sizeof table);
    std::vector<BYTE> core = Packed(12, 1);
    BYTE triples[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    std::memcpy(&core[12], triples, sizeof triples);
    for (auto& [packed, first, second] :
         {std::tuple{info, PALETTEENTRY{0x30, 0x20, 0x10, 0}, PALETTEENTRY{0x60, 0x50, 0x40, 0}},
          std::tuple{core, PALETTEENTRY{0x33, 0x22, 0x11, 0}, PALETTEENTRY{0x66, 0x55, 0x44, 0}}}) {
        HFILE f = OpenPictureFile(Put("PAL.BMP", FileOf(packed)).c_str());
        ASSERT_GT(f, 0);
        HGLOBAL dib = ReadDibFile(f);
        _close(f);
        HPALETTE pal = CreateDibPalette(dib);
        ASSERT_NE(pal, 0);
        PALETTEENTRY e[3] = {};
        // Asking for three entries and getting two shows that the palette is no longer than the
        // monochrome table.
        EXPECT_EQ(GetPaletteEntries(pal, 0, 3, e), 2u);
        EXPECT_EQ(std::memcmp(&e[0], &first, 4), 0);
        EXPECT_EQ(std::memcmp(&e[1], &second, 4), 0);
        DeleteObject(pal);
        GlobalFree(dib);
    }
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
    EXPECT_EQ(platform::LiveGdiObjectCount(), 0);
}

TEST_F(Loader, ReadsTheWholeFileInChunksOfAtMost32767Bytes) {
    std::vector<BYTE> packed = Packed(40, 24);
    // Makes the file exactly 100000 bytes. Behind its header lie 99986, which is 3 * 32767 + 1685.
    packed.resize(100000 - 14);
    HFILE f = OpenPictureFile(Put("GROSS.BMP", FileOf(packed)).c_str());
    platform::TraceFileReads(true);
    HGLOBAL dib = ReadDibFile(f);
    _close(f);
    ASSERT_NE(dib, 0);
    EXPECT_EQ(GlobalSize(dib), 99986u);
    EXPECT_EQ(platform::FileReadSizes(), (std::vector<UINT>{14, 32767, 32767, 32767, 1685}));
    GlobalFree(dib);
}

TEST_F(Loader, AReadErrorInTheMiddleLeavesNoBlock) {
    std::vector<BYTE> packed = Packed(40, 24);
    packed.resize(100000 - 14);
    HFILE f = OpenPictureFile(Put("GROSS.BMP", FileOf(packed)).c_str());
    // The third read fails, when the block already holds the first chunk. ReadDibFile returns 0,
    // so the caller has no handle to free and the block must be released inside.
    platform::ArmFault(platform::Fault::FileRead, 1, 2);  // header and one chunk pass
    EXPECT_EQ(ReadDibFile(f), 0);
    _close(f);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

TEST_F(Loader, RefusesWhatIsNoBitmapOrDoesNotHoldItsHeader) {
    std::string good = FileOf(Packed(40, 8));
    std::string notBm = good;
    // Only the second signature byte changes, so a check of the first alone would let this file
    // through.
    notBm[1] = 'A';
    std::string tableCut = good.substr(0, 14 + 40 + 100);  // table of 1024 bytes cut short
    std::string headerCut = good.substr(0, 14 + 20);
    const std::pair<const char*, std::string> cases[] = {
        {"NOTBM", notBm},    {"SHORT", "BM12"},     {"EMPTY", ""}, {"FOURTEEN", good.substr(0, 14)},
        {"TABLE", tableCut}, {"HEADER", headerCut},
    };
    for (auto& [name, bytes] : cases) {
        HFILE f = OpenPictureFile(Put(std::string(name) + ".BMP", bytes).c_str());
        // Each file must open, so that the refusal below comes from ReadDibFile and not from a
        // failed open.
        ASSERT_GT(f, 0) << name;
        EXPECT_EQ(ReadDibFile(f), 0) << name;
        _close(f);
    }
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
    // A failed open is reported as 0, for a null or empty name as for a missing file.
    EXPECT_EQ(OpenPictureFile(nullptr), 0);
    EXPECT_EQ(OpenPictureFile(""), 0);
    EXPECT_EQ(OpenPictureFile("C:\\FEHLT.BMP"), 0);
}

// No file can take the program past its memory bound: a file larger than
// the bound is refused before its block is made, with nothing read but its
// header, and a small run-length file that claims a huge bitmap gets none.
TEST_F(Loader, WhatWouldPassTheMemoryBoundIsRefusedBeforeItIsAllocated) {
    std::string path = Put("RIESIG.BMP", FileOf(Packed(40, 24)));
    // Without the 14-byte header the contents are one byte larger than the bound, the smallest
    // size that must be refused.
    std::filesystem::resize_file(drive.path() + "/RIESIG.BMP", platform::MemoryBound() + 14 + 1);  // sparse
    HFILE f = OpenPictureFile(path.c_str());
    ASSERT_GT(f, 0);
    platform::TraceFileReads(true);
    EXPECT_EQ(ReadDibFile(f), 0);
    EXPECT_EQ(platform::FileReadSizes(), std::vector<UINT>{14});
    _close(f);

    std::vector<BYTE> rle = Packed(40, 8, 0, BI_RLE8);
    // At one byte a pixel, 8192 * 8192 comes to 67108864 bytes, while the file itself has only
    // 2102. Loading therefore succeeds, and the refusal has to come from CreateDeviceBitmap.
    Put32(rle, 4, 8192);
    Put32(rle, 8, 8192);
    rle.resize(40 + 1024 + 1024);  // a kilobyte of runs
    f = OpenPictureFile(Put("LAUFLANG.BMP", FileOf(rle)).c_str());
    HGLOBAL dib = ReadDibFile(f);
    _close(f);
    ASSERT_NE(dib, 0);
    HPALETTE pal = CreateDibPalette(dib);
    EXPECT_EQ(CreateDeviceBitmap(dib, pal), 0);
    EXPECT_EQ(platform::LiveBitmapBytes(), 0u);
    DeleteObject(pal);
    GlobalFree(dib);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

// The chain of a display round, read back through a memory DC.
COLORREF PixelAfterChain(const std::string& path, int x, int y, int* width = nullptr) {
    HFILE f = OpenPictureFile(path.c_str());
    HGLOBAL dib = ReadDibFile(f);
    HPALETTE pal = CreateDibPalette(dib);
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);
    _close(f);
    // No RGB value has its high byte set, so this cannot be mistaken for a pixel.
    COLORREF c = 0xFFFFFFFF;
    if (bmp) {
        BITMAP bm;
        GetObject(bmp, sizeof bm, &bm);
        if (width) *width = bm.bmWidth;
        HDC mem = CreateCompatibleDC(0);
        HGDIOBJ old = SelectObject(mem, bmp);
        c = GetPixel(mem, x, y);
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bmp);
    }
    if (pal) DeleteObject(pal);
    if (dib) GlobalFree(dib);
    return c;
}

TEST_F(Loader, TodaysFilesShowRight) {
    // A 2 x 1 picture of 8 bits, left pixel colour 1, right colour 2.
    auto eightBit = [](uint32_t headerSize, size_t gap) {
        std::vector<BYTE> p = Packed(headerSize, 8, 3);
        Put32(p, 4, 2);
        Put32(p, 8, 1);
        BYTE table[] = {0, 0, 0, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};  // black, red, blue
        std::memcpy(&p[headerSize], table, sizeof table);
        // With a gap, only offBits tells where the pixels are. For header 40 and gap 24 they start
        // at 40 + 12 + 24 = 76 in the packed part, so offBits is 90.
        size_t bits = headerSize + sizeof table + gap;
        p[bits] = 1;
        p[bits + 1] = 2;
        // Rows are padded to 4 bytes, so the two pixels take up four.
        p.resize(bits + 4);
        return FileOf(p, uint32_t(14 + bits));
    };
    for (auto [header, gap] : {std::pair{40u, size_t(0)}, std::pair{40u, size_t(24)}, std::pair{108u, size_t(0)},
                               std::pair{124u, size_t(8)}, std::pair{52u, size_t(0)}}) {
        std::string path = Put("HEUTE.BMP", eightBit(header, gap));
        int width = 0;
        EXPECT_EQ(PixelAfterChain(path, 0, 0, &width), RGB(0xFF, 0, 0)) << header << " gap " << gap;
        EXPECT_EQ(PixelAfterChain(path, 1, 0), RGB(0, 0, 0xFF)) << header << " gap " << gap;
        EXPECT_EQ(width, 2);
    }
}

TEST_F(Loader, SixteenBitsWithMasksBehindTheHeader) {
    std::vector<BYTE> p = Packed(40, 16, 0, BI_BITFIELDS);
    Put32(p, 4, 2);
    Put32(p, 8, 1);
    // The three masks fill bytes 40 to 51, which puts the pixels at 52 and makes offBits 66.
    Put32(p, 40, 0xF800);
    Put32(p, 44, 0x07E0);
    Put32(p, 48, 0x001F);
    Put16(p, 52, 0xF800);  // red in 5-6-5
    Put16(p, 54, 0x07E0);  // green
    p.resize(56);
    std::string path = Put("MASKE.BMP", FileOf(p, 14 + 52));
    // A field with all its bits set must widen to 0xFF, from 5 bits for red and from 6 for green
    // below.
    EXPECT_EQ(PixelAfterChain(path, 0, 0), RGB(0xFF, 0, 0));
    EXPECT_EQ(PixelAfterChain(path, 1, 0), RGB(0, 0xFF, 0));
}

TEST_F(Loader, ATrueColourPictureHasNoPaletteButABitmap) {
    std::string path = Put("VOLL.BMP", fixtures::SolidBmp(3, 2, 0x336699));
    HFILE f = OpenPictureFile(path.c_str());
    HGLOBAL dib = ReadDibFile(f);
    _close(f);
    EXPECT_EQ(CreateDibPalette(dib), 0);
    HBITMAP bmp = CreateDeviceBitmap(dib, 0);
    EXPECT_NE(bmp, 0);
    DeleteObject(bmp);
    GlobalFree(dib);
    // The fixture's number has red in its highest byte, whereas a COLORREF keeps red in the
    // lowest, hence the separate parts.
    EXPECT_EQ(PixelAfterChain(path, 2, 1), RGB(0x33, 0x66, 0x99));
    // PixelAfterChain relies on both calls returning 0 for a null handle.
    EXPECT_EQ(CreateDibPalette(0), 0);
    EXPECT_EQ(CreateDeviceBitmap(0, 0), 0);
}

}  // namespace
