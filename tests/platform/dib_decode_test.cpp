// The DIB decoder: every variant that bmpwrite writes comes back as the
// picture it was written from, hand-made bits decode to known pixels, and
// damaged data is refused without reading past the memory it was given.
//
// Header and bits go to the decoder in buffers of exactly their size, so that
// the sanitizer builds catch a read one byte too far.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "bmpwrite.h"
#include "gdi/dib_decode.h"

namespace {

std::vector<uint32_t> Pixels(const platform::Surface& s) { return {s.pixels.begin(), s.pixels.end()}; }

using platform::Surface;
using platform::dib::Decode;
using platform::dib::Error;

struct Packed {
    std::vector<uint8_t> info;
    std::vector<uint8_t> bits;
};

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A BMP file split into the header with its colour table and the bits where
// bfOffBits says.
Packed Split(const std::vector<uint8_t>& file) {
    size_t offBits = Get32(file, 10);
    return {std::vector<uint8_t>(file.begin() + 14, file.begin() + ptrdiff_t(offBits)),
            std::vector<uint8_t>(file.begin() + ptrdiff_t(offBits), file.end())};
}

Error DecodePacked(const Packed& p, Surface& out) {
    return Decode(p.info.data(), p.info.size(), p.bits.data(), p.bits.size(), &out);
}

// A 40-byte information header, fields as given.
std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                                uint32_t colorsUsed = 0) {
    std::vector<uint8_t> h(40, 0);
    Put32(h, 0, 40);
    Put32(h, 4, uint32_t(width));
    Put32(h, 8, uint32_t(height));
    Put16(h, 12, 1);
    Put16(h, 14, bitCount);
    Put32(h, 16, compression);
    Put32(h, 32, colorsUsed);
    return h;
}

void AddQuads(std::vector<uint8_t>& info, std::initializer_list<uint32_t> colours) {
    for (uint32_t c : colours) info.insert(info.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352D;
    x ^= x >> 15;
    x *= 0x846CA68B;
    x ^= x >> 16;
    return x;
}

// Gradients with noise: every pixel differs from its neighbours.
Surface Mottled(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t n = Hash(uint32_t(y * w + x));
            uint32_t r = uint32_t(x * 255 / w) ^ (n & 0x3F);
            uint32_t g = uint32_t(y * 255 / h) ^ ((n >> 8) & 0x3F);
            uint32_t b = (n >> 16) & 0xFF;
            s.row(y)[x] = r << 16 | g << 8 | b;
        }
    return s;
}

// Rows of stretches for the run-length encoders: solid runs longer and
// shorter than a run can be, alternating pairs, noise and black.
Surface Stretches(int w, int h) {
    const uint32_t colours[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0x808080};
    Surface s(w, h);
    uint32_t seed = 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            seed = Hash(seed);
            int len = 1 + int(seed % (y % 3 == 0 ? 300 : 12));
            uint32_t a = colours[(seed >> 8) % 7];
            uint32_t b = colours[(seed >> 12) % 7];
            int kind = int(seed >> 20) % 4;
            for (int i = 0; i < len && x < w; ++i, ++x) {
                uint32_t noise = colours[Hash(seed + uint32_t(i)) % 7];
                s.row(y)[x] = kind == 0 ? noise : kind == 1 ? (i % 2 ? b : a) : kind == 2 ? 0 : a;
            }
        }
    }
    return s;
}

// The picture as a file with these channel masks can hold it: each channel
// cut to its width and spread over 0..255 again.
Surface Representable(const Surface& picture, std::array<uint32_t, 3> masks) {
    auto channel = [](uint32_t c, uint32_t mask) -> uint32_t {
        int width = std::popcount(mask);
        if (width >= 8) return c;
        uint32_t top = (1u << width) - 1;
        uint32_t v = c >> (8 - width);
        return (v * 255 + top / 2) / top;
    };
    Surface out = picture;
    for (uint32_t& p : out.pixels)
        p = channel(p >> 16 & 0xFF, masks[0]) << 16 | channel(p >> 8 & 0xFF, masks[1]) << 8 |
            channel(p & 0xFF, masks[2]);
    return out;
}

std::vector<uint32_t> Palette(size_t n) {
    std::vector<uint32_t> p;
    for (size_t i = 0; i < n; ++i) p.push_back(Hash(uint32_t(i) + 77) & 0xFFFFFF);
    return p;
}

using bmpwrite::Compression;
using bmpwrite::Header;

// The options with a palette to quantise to, where the table has colours
// and the entry gave none.
bmpwrite::Options WithPalette(bmpwrite::Options o) {
    if (o.bitCount <= 8 && o.palette.empty())
        o.palette = o.bitCount == 4 ? bmpwrite::VgaPalette() : o.bitCount == 8 ? bmpwrite::CubePalette() : Palette(2);
    return o;
}

struct Variant {
    const char* name;
    bmpwrite::Options options;
};

const std::array<uint32_t, 3> Bgr = {0xFF, 0xFF00, 0xFF0000};
const std::vector<uint32_t> Seven = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0x808080};

const Variant Variants[] = {
    {"Info1", {.bitCount = 1}},
    {"Info4", {.bitCount = 4}},
    {"Info8", {.bitCount = 8}},
    {"Info16", {.bitCount = 16}},
    {"Info24", {.bitCount = 24}},
    {"Info32", {.bitCount = 32}},
    {"Info8Used20", {.bitCount = 8, .palette = Palette(20), .colorsUsed = 20}},
    {"Info4Used5", {.bitCount = 4, .colorsUsed = 5}},
    {"Info8Used300", {.bitCount = 8, .palette = Palette(300), .colorsUsed = 300}},
    {"Info24Table3", {.bitCount = 24, .palette = Palette(3), .colorsUsed = 3}},
    {"Info16Fields565", {.bitCount = 16, .compression = Compression::Bitfields}},
    {"Info16Fields444", {.bitCount = 16, .compression = Compression::Bitfields, .masks = {0xF00, 0xF0, 0xF}}},
    {"Info32Fields888", {.bitCount = 32, .compression = Compression::Bitfields}},
    {"Info32FieldsBgr", {.bitCount = 32, .compression = Compression::Bitfields, .masks = Bgr}},
    {"Info32Fields101010",
     {.bitCount = 32, .compression = Compression::Bitfields, .masks = {0x3FF00000, 0xFFC00, 0x3FF}}},
    {"Info32FieldsTable2",
     {.bitCount = 32,
      .compression = Compression::Bitfields,
      .masks = {0xFF00, 0xFF0000, 0xFF000000},
      .palette = Palette(2),
      .colorsUsed = 2}},
    {"Core1", {.header = Header::Core, .bitCount = 1}},
    {"Core4", {.header = Header::Core, .bitCount = 4}},
    {"Core8", {.header = Header::Core, .bitCount = 8}},
    {"Core24", {.header = Header::Core, .bitCount = 24}},
    {"V2Fields16", {.header = Header::V2, .bitCount = 16, .compression = Compression::Bitfields}},
    {"V2Bits1", {.header = Header::V2, .bitCount = 1}},
    {"V3Fields32", {.header = Header::V3, .bitCount = 32, .compression = Compression::Bitfields, .masks = Bgr}},
    {"V4Bits24", {.header = Header::V4, .bitCount = 24}},
    {"V4Bits8", {.header = Header::V4, .bitCount = 8}},
    {"V5Fields16",
     {.header = Header::V5, .bitCount = 16, .compression = Compression::Bitfields, .masks = {0x7C00, 0x3E0, 0x1F}}},
    {"V5Bits4", {.header = Header::V5, .bitCount = 4}},
    {"V5Bits16", {.header = Header::V5, .bitCount = 16}},
    {"TopDown1", {.bitCount = 1, .topDown = true}},
    {"TopDown4", {.bitCount = 4, .topDown = true}},
    {"TopDown8", {.bitCount = 8, .topDown = true}},
    {"TopDown16", {.bitCount = 16, .topDown = true}},
    {"TopDown24", {.bitCount = 24, .topDown = true}},
    {"TopDown32Fields", {.header = Header::V4, .bitCount = 32, .compression = Compression::Bitfields, .topDown = true}},
    {"Rle8", {.bitCount = 8, .compression = Compression::Rle}},
    {"Rle4", {.bitCount = 4, .compression = Compression::Rle}},
    {"Rle8SkipBlack", {.bitCount = 8, .compression = Compression::Rle, .rleSkipBlack = true}},
    {"Rle4SkipBlack", {.bitCount = 4, .compression = Compression::Rle, .rleSkipBlack = true}},
    {"Rle8Used7",
     {.header = Header::V5, .bitCount = 8, .compression = Compression::Rle, .palette = Seven, .colorsUsed = 7}},
    {"Gap8", {.bitCount = 8, .gap = 7}},
    {"Gap24", {.bitCount = 24, .gap = 1}},
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class DibVariant : public testing::TestWithParam<Variant> {};

TEST_P(DibVariant, DecodesToThePictureItWasWrittenFrom) {
    const bmpwrite::Options o = WithPalette(GetParam().options);
    // Odd and even widths for the row padding; long rows for the run limits.
    for (const Surface& picture : {Mottled(13, 7), Mottled(16, 4), Mottled(1, 1), Stretches(301, 24)}) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        // Palette files hold the quantised picture; 16-bit and bit-field
        // files are given a picture that their channels can hold.
        Surface source = picture;
        if (o.bitCount == 16 && o.compression == Compression::None) {
            source = Representable(picture, {0x7C00, 0x3E0, 0x1F});
        } else if (o.compression == Compression::Bitfields) {
            std::array<uint32_t, 3> masks = o.masks;
            if (masks == std::array<uint32_t, 3>{})
                masks =
                    o.bitCount == 16 ? decltype(masks){0xF800, 0x7E0, 0x1F} : decltype(masks){0xFF0000, 0xFF00, 0xFF};
            source = Representable(picture, masks);
        }
        Surface expected = o.bitCount <= 8 ? bmpwrite::Quantise(picture, bmpwrite::IndexColours(o)) : source;

        Surface out;
        ASSERT_EQ(DecodePacked(Split(bmpwrite::Write(source, o)), out), Error::None);
        ASSERT_EQ(out.width, expected.width);
        ASSERT_EQ(out.height, expected.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) ASSERT_EQ(out.at(x, y), expected.at(x, y)) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, DibVariant, testing::ValuesIn(Variants),
                         [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

TEST(DibDecode, RowOrderFollowsTheSignOfTheHeight) {
    // Three 24-bit rows of one pixel each, as stored: red, green, blue.
    std::vector<uint8_t> bits = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    Surface up, down;
    ASSERT_EQ(DecodePacked({InfoHeader(1, 3, 24), bits}, up), Error::None);
    ASSERT_EQ(DecodePacked({InfoHeader(1, -3, 24), bits}, down), Error::None);
    EXPECT_EQ(Pixels(up), (std::vector<uint32_t>{0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(Pixels(down), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST(DibDecode, IndicesPastTheColourTableAreBlack) {
    // Two colours in the table; indices 2 and 255 have none.
    std::vector<uint8_t> info = InfoHeader(4, 1, 8, 0, 2);
    AddQuads(info, {0x123456, 0xABCDEF});
    Surface out;
    ASSERT_EQ(DecodePacked({info, {1, 0, 2, 255}}, out), Error::None);
    EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{0xABCDEF, 0x123456, 0, 0}));

    std::vector<uint8_t> mono = InfoHeader(8, 1, 1, 0, 1);
    AddQuads(mono, {0xFFFFFF});
    ASSERT_EQ(DecodePacked({mono, {0xA5, 0, 0, 0}}, out), Error::None);
    EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0}));
}

TEST(DibDecode, SixteenAndThirtyTwoBitChannels) {
    struct Case {
        uint16_t bits;
        uint32_t compression;
        std::array<uint32_t, 3> masks;
        uint32_t pixel;
        uint32_t expected;
    };
    const Case cases[] = {
        {16, 0, {}, 0x7FFF, 0xFFFFFF},
        {16, 0, {}, 0x7C00, 0xFF0000},
        {16, 0, {}, 0x0001, 0x000008},
        {16, 0, {}, 0x4210, 0x848484},
        {16, 0, {}, 0x8000, 0x000000},  // the top bit is no channel's
        {16, 3, {0xF800, 0x07E0, 0x001F}, 0x07E0, 0x00FF00},
        {16, 3, {0xF800, 0x07E0, 0x001F}, 0x0020, 0x000400},
        {16, 3, {0x000F, 0x00F0, 0x0F00}, 0x0A5F, 0xFF55AA},
        {16, 3, {0x8000, 0, 0}, 0x8000, 0xFF0000},
        {32, 0, {}, 0xFF123456, 0x123456},  // the fourth byte is not alpha
        {32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}, 0x123456FF, 0x123456},
        {32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FF003FF, 0xFF00FF},
        {32, 3, {0, 0, 0}, 0xFFFFFFFF, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, pixel 0x" << std::hex << c.pixel);
        std::vector<uint8_t> info = InfoHeader(1, 1, c.bits, c.compression);
        if (c.compression == 3) {
            info.resize(40 + 12);
            for (size_t i = 0; i < 3; ++i) Put32(info, 40 + 4 * i, c.masks[i]);
        }
        std::vector<uint8_t> bits(4, 0);
        Put32(bits, 0, c.pixel);
        Surface out;
        ASSERT_EQ(DecodePacked({info, bits}, out), Error::None);
        EXPECT_EQ(out.at(0, 0), c.expected);
    }
}

TEST(DibDecode, LongHeadersUseTheirMasksOnlyWithBitfields) {
    Surface picture = Representable(Mottled(5, 3), {0x7C00, 0x3E0, 0x1F});
    std::vector<uint8_t> file = bmpwrite::Write(picture, {.header = Header::V4, .bitCount = 16});
    Put32(file, 14 + 40, 0x001F);  // masks that BI_RGB does not use
    Put32(file, 14 + 44, 0x03E0);
    Put32(file, 14 + 48, 0x7C00);
    Surface out;
    ASSERT_EQ(DecodePacked(Split(file), out), Error::None);
    EXPECT_EQ(out.pixels, picture.pixels);

    Put32(file, 14 + 16, 3);  // now BI_BITFIELDS: red and blue change places
    ASSERT_EQ(DecodePacked(Split(file), out), Error::None);
    Surface swapped = picture;
    for (uint32_t& p : swapped.pixels) p = (p & 0xFF) << 16 | (p & 0xFF00) | p >> 16;
    EXPECT_EQ(out.pixels, swapped.pixels);
}

TEST(DibDecode, LastRowNeedsNoPadding) {
    // 24 bits: rows padded to four bytes, the last row's padding left out.
    // The widths put the row's end before, at and after the point where
    // pixels stop being read several at a time.
    for (int32_t width : {3, 5, 6, 7, 13}) {
        SCOPED_TRACE(width);
        const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
        std::vector<uint8_t> bits(stride + size_t(width) * 3);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint8_t(i * 7 + 1);
        Surface out;
        ASSERT_EQ(DecodePacked({InfoHeader(width, 2, 24), bits}, out), Error::None);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &bits[(1 - size_t(y)) * stride + size_t(x) * 3];
                ASSERT_EQ(out.at(x, y), uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]) << x << "," << y;
            }
        bits.pop_back();
        EXPECT_EQ(DecodePacked({InfoHeader(width, 2, 24), bits}, out), Error::Truncated);
    }
}

TEST(DibDecode, Rle8EscapesAndAbsoluteRuns) {
    std::vector<uint8_t> info = InfoHeader(6, 3, 8, 1, 4);
    AddQuads(info, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    // clang-format off
    const std::vector<uint8_t> bits = {
        3, 1,                 // bottom line: three red
        0, 3, 2, 3, 2, 0,     // green, blue, green, padded to a word
        0, 0,                 // end of line
        0, 2, 2, 1,           // two right, one up: the middle line stays black
        2, 3,                 // two blue
        1, 9,                 // one pixel of an index past the table
        0, 1,                 // end of bitmap
        5, 5,                 // not read any more
    };
    // clang-format on
    Surface out;
    ASSERT_EQ(DecodePacked({info, bits}, out), Error::None);
    const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
    EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{0, 0, B, B, 0, 0, 0, 0, 0, 0, 0, 0, R, R, R, G, B, G}));

    // Missing end of bitmap with all data used: the rest stays black.
    const std::vector<uint8_t> shortBits = {2, 3};
    ASSERT_EQ(DecodePacked({info, shortBits}, out), Error::None);
    EXPECT_EQ(out.at(0, 2), B);
    EXPECT_EQ(out.at(1, 2), B);
    EXPECT_EQ(out.at(2, 2), 0u);
}

TEST(DibDecode, Rle4RunsAlternateTheirTwoIndices) {
    std::vector<uint8_t> info = InfoHeader(5, 2, 4, 2, 4);
    AddQuads(info, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    // clang-format off
    const std::vector<uint8_t> bits = {
        5, 0x12,                    // 1 2 1 2 1
        0, 0,
        0, 5, 0x31, 0x23, 0x10, 0,  // absolute: 3 1 2 3 1, three bytes and a pad
        // no end of bitmap
    };
    // clang-format on
    Surface out;
    ASSERT_EQ(DecodePacked({info, bits}, out), Error::None);
    const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
    EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{B, R, G, B, R, R, G, R, G, R}));
}

// Two bytes of run-length data paint at most 255 pixels: a bitmap that its
// data could paint whole is taken, one pixel more is not.
TEST(DibDecode, RleSizeIsHeldToWhatItsDataCanPaint) {
    const std::vector<uint8_t> bits = {255, 1, 255, 1};
    for (int32_t width : {510, 511}) {
        std::vector<uint8_t> info = InfoHeader(width, 1, 8, 1, 2);
        AddQuads(info, {0x000000, 0xFF0000});
        Surface out;
        Error e = DecodePacked({info, bits}, out);
        if (width == 510) {
            ASSERT_EQ(e, Error::None);
            EXPECT_EQ(Pixels(out), std::vector<uint32_t>(510, 0xFF0000));
        } else {
            EXPECT_EQ(e, Error::BadRunLength);
        }
    }
}

// Damaged inputs, each a change to a good 8-bit 4x2 bitmap.
struct Damage {
    const char* name;
    Error expected;
    void (*change)(Packed&);
};

Packed Good8() {
    Packed p{InfoHeader(4, 2, 8), std::vector<uint8_t>(8, 1)};
    for (int i = 0; i < 256; ++i) AddQuads(p.info, {uint32_t(i) * 0x010101});
    return p;
}

Packed GoodRle8(std::vector<uint8_t> bits) {
    Packed p = Good8();
    Put32(p.info, 16, 1);
    p.bits = std::move(bits);
    return p;
}

// clang-format off
const Damage Damages[] = {
    {"NoHeader", Error::Truncated, [](Packed& p) { p.info.clear(); }},
    {"ThreeBytes", Error::Truncated, [](Packed& p) { p.info.resize(3); }},
    {"HeaderCut", Error::Truncated, [](Packed& p) { p.info.resize(39); }},
    {"CoreHeaderCut", Error::Truncated, [](Packed& p) { p.info.resize(11); Put32(p.info, 0, 12); }},
    {"V5HeaderCut", Error::Truncated, [](Packed& p) { Put32(p.info, 0, 124); p.info.resize(123); }},
    {"HeaderSize41", Error::BadHeader, [](Packed& p) { Put32(p.info, 0, 41); }},
    {"HeaderSize64", Error::BadHeader, [](Packed& p) { Put32(p.info, 0, 64); }},
    {"HeaderSize0", Error::BadHeader, [](Packed& p) { Put32(p.info, 0, 0); }},
    {"Width0", Error::BadHeader, [](Packed& p) { Put32(p.info, 4, 0); }},
    {"WidthNegative", Error::BadHeader, [](Packed& p) { Put32(p.info, 4, uint32_t(-4)); }},
    {"WidthTooLarge", Error::BadHeader, [](Packed& p) { Put32(p.info, 4, 32768); }},
    {"Height0", Error::BadHeader, [](Packed& p) { Put32(p.info, 8, 0); }},
    {"HeightTooLarge", Error::BadHeader, [](Packed& p) { Put32(p.info, 8, 32768); }},
    {"HeightTooLargeTopDown", Error::BadHeader, [](Packed& p) { Put32(p.info, 8, uint32_t(-32768)); }},
    {"HeightMostNegative", Error::BadHeader, [](Packed& p) { Put32(p.info, 8, 0x80000000); }},
    {"CoreWidthTooLarge", Error::BadHeader, [](Packed& p) {
         p.info = {12, 0, 0, 0, 0xFF, 0xFF, 2, 0, 1, 0, 24, 0};
     }},
    {"TooManyPixels", Error::BadHeader, [](Packed& p) { Put32(p.info, 4, 32767); Put32(p.info, 8, 32767); }},
    {"Planes0", Error::BadHeader, [](Packed& p) { Put16(p.info, 12, 0); }},
    {"Planes2", Error::BadHeader, [](Packed& p) { Put16(p.info, 12, 2); }},
    {"Bits0", Error::Unsupported, [](Packed& p) { Put16(p.info, 14, 0); }},
    {"Bits2", Error::Unsupported, [](Packed& p) { Put16(p.info, 14, 2); }},
    {"Bits7", Error::Unsupported, [](Packed& p) { Put16(p.info, 14, 7); }},
    {"Bits64", Error::Unsupported, [](Packed& p) { Put16(p.info, 14, 64); }},
    {"CoreBits16", Error::Unsupported, [](Packed& p) { p.info = {12, 0, 0, 0, 4, 0, 2, 0, 1, 0, 16, 0}; }},
    {"CompressionJpeg", Error::Unsupported, [](Packed& p) { Put32(p.info, 16, 4); }},
    {"CompressionUnknown", Error::Unsupported, [](Packed& p) { Put32(p.info, 16, 0x1000001); }},
    {"Rle4At8Bits", Error::Unsupported, [](Packed& p) { Put32(p.info, 16, 2); }},
    {"BitfieldsAt8Bits", Error::Unsupported, [](Packed& p) { Put32(p.info, 16, 3); }},
    {"Rle8At4Bits", Error::Unsupported, [](Packed& p) { Put16(p.info, 14, 4); Put32(p.info, 16, 1); }},
    {"RleTopDown", Error::BadHeader, [](Packed& p) { Put32(p.info, 16, 1); Put32(p.info, 8, uint32_t(-2)); }},
    {"TableCut", Error::Truncated, [](Packed& p) { p.info.pop_back(); }},
    {"TableLongerThanMemory", Error::Truncated, [](Packed& p) { Put32(p.info, 32, 257); }},
    {"ColourCountHuge", Error::Truncated, [](Packed& p) { Put32(p.info, 32, 0xFFFFFFFF); }},
    {"CoreTableCut", Error::Truncated, [](Packed& p) {
         p.info = {12, 0, 0, 0, 4, 0, 2, 0, 1, 0, 8, 0};
         p.info.resize(12 + 3 * 256 - 1);
     }},
    {"TrueColourTableCut", Error::Truncated, [](Packed& p) {
         p.info = InfoHeader(4, 2, 24, 0, 300);
         p.bits.assign(24, 0);
     }},
    {"MasksMissing", Error::Truncated, [](Packed& p) {
         p.info = InfoHeader(4, 2, 16, 3);
         p.info.resize(40 + 11);
         p.bits.assign(16, 0);
     }},
    {"TableBehindMasksCut", Error::Truncated, [](Packed& p) {
         p.info = InfoHeader(4, 2, 32, 3, 2);
         p.info.resize(40 + 12 + 2 * 4 - 1);
         p.bits.assign(32, 0);
     }},
    {"BitsCut", Error::Truncated, [](Packed& p) { p.bits.pop_back(); }},
    {"NoBits", Error::Truncated, [](Packed& p) { p.bits.clear(); }},
    {"BitsCut1", Error::Truncated, [](Packed& p) {
         p.info = InfoHeader(9, 3, 1);
         AddQuads(p.info, {0, 0xFFFFFF});
         p.bits.assign(4 * 2 + 1, 0);
     }},
    // Huge sizes with little data are refused before anything is allocated.
    {"HugeBitmapFewBits", Error::Truncated, [](Packed& p) {
         Put32(p.info, 4, 32767);
         Put32(p.info, 8, uint32_t(-2048));
     }},
    {"RleDeltaCut", Error::BadRunLength, [](Packed& p) { p = GoodRle8({4, 1, 0, 2, 1}); }},
    {"RleAbsoluteCut", Error::BadRunLength, [](Packed& p) { p = GoodRle8({0, 4, 1, 2, 3}); }},
    {"RleOddByte", Error::BadRunLength, [](Packed& p) { p = GoodRle8({4, 1, 0}); }},
    {"RleClaimsWhatItsDataCannotPaint", Error::BadRunLength, [](Packed& p) {
         p = GoodRle8(std::vector<uint8_t>(1024, 0));
         Put32(p.info, 4, 8192); Put32(p.info, 8, 8192);
     }},
    {"Rle4AbsoluteCut", Error::BadRunLength, [](Packed& p) {
         p = GoodRle8({0, 4, 0x12});
         Put16(p.info, 14, 4); Put32(p.info, 16, 2); p.info.resize(40 + 64);
     }},
    // Beyond the bitmap nothing is drawn, but the data must still be there.
    {"RleAbsoluteCutAboveTop", Error::BadRunLength, [](Packed& p) { p = GoodRle8({0, 0, 0, 0, 0, 4, 1, 2}); }},
    {"RleDeltaCutPastLine", Error::BadRunLength, [](Packed& p) { p = GoodRle8({4, 1, 4, 1, 0, 2, 1}); }},
};
// clang-format on

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DibDamage : public testing::TestWithParam<Damage> {};

TEST_P(DibDamage, IsRefusedAndLeavesTheOutputAlone) {
    Packed p = Good8();
    Surface out;
    ASSERT_EQ(DecodePacked(p, out), Error::None) << "the undamaged bitmap";
    GetParam().change(p);
    // Copies of exactly the remaining size, for the sanitizers to watch.
    Packed exact{std::vector<uint8_t>(p.info), std::vector<uint8_t>(p.bits)};
    Surface kept(2, 2, 0xABCDEF);
    EXPECT_EQ(DecodePacked(exact, kept), GetParam().expected);
    EXPECT_EQ(kept.width, 2);
    EXPECT_EQ(Pixels(kept), std::vector<uint32_t>(4, 0xABCDEF));
}

INSTANTIATE_TEST_SUITE_P(Table, DibDamage, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Runs and moves that leave a 4x2 bitmap with grey index colours: what
// falls outside is dropped, the rest drawn.
struct Outside {
    const char* name;
    std::vector<uint8_t> bits;
    std::vector<uint32_t> pixels;  // top line first, as grey levels
};

const Outside Outsides[] = {
    // Writers that encode the padded row run on past its end.
    {"RunPastLine", {3, 1, 2, 2, 0, 0, 4, 3, 0, 1}, {3, 3, 3, 3, 1, 1, 1, 2}},
    {"AbsolutePastLine", {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 1, 6}, {6, 0, 0, 0, 1, 2, 3, 4}},
    {"LongRunPastLine", {255, 7, 0, 0, 255, 8, 0, 1}, {8, 8, 8, 8, 7, 7, 7, 7}},
    {"RunsWithoutLineEnd", {2, 1, 9, 2, 1, 3}, {0, 0, 0, 0, 1, 1, 2, 2}},
    {"RunAboveTop", {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"LineEndsAboveTop", {1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 1}, {0, 0, 0, 0, 5, 0, 0, 0}},
    {"DeltaPastLine", {0, 2, 5, 0, 1, 7, 0, 0, 2, 9, 0, 1}, {9, 9, 0, 0, 0, 0, 0, 0}},
    {"DeltaAboveTop", {2, 4, 0, 2, 0, 3, 1, 1, 0, 1}, {0, 0, 0, 0, 4, 4, 0, 0}},
    {"DeltaHuge", {0, 2, 255, 255, 0, 2, 255, 255, 4, 4, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
};

void PrintTo(const Outside& o, std::ostream* os) { *os << o.name; }

class DibOutside : public testing::TestWithParam<Outside> {};

TEST_P(DibOutside, IsDroppedAndTheRestDrawn) {
    Packed p = GoodRle8(GetParam().bits);
    Surface out;
    ASSERT_EQ(DecodePacked(p, out), Error::None);
    std::vector<uint32_t> expected;
    for (uint32_t grey : GetParam().pixels) expected.push_back(grey * 0x010101);
    EXPECT_EQ(Pixels(out), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DibOutside, testing::ValuesIn(Outsides),
                         [](const testing::TestParamInfo<Outside>& info) { return std::string(info.param.name); });

TEST(DibDecode, Rle4RunsPastTheLineKeepAlternating) {
    std::vector<uint8_t> info = InfoHeader(3, 1, 4, 2, 4);
    AddQuads(info, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    // The row of 3 is padded to 8 pixels in memory; both runs cover more.
    const std::vector<uint8_t> bits = {2, 0x12, 0, 6, 0x31, 0x23, 0x10, 0, 0, 1};
    Surface out;
    ASSERT_EQ(DecodePacked({info, bits}, out), Error::None);
    EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
}

}  // namespace
