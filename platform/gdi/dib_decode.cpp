// Packed DIB to 32-bit pixels, in stages: header, bit-field masks, colour
// table, bits. Each stage first proves that the bytes it needs are there
// (checked slices of a ByteView), then reads them; the pixel loops run over
// rows that were proven to fit as a whole.
#include "gdi/dib_decode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <optional>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::dib {
namespace {

constexpr uint32_t CompressionRgb = 0;
constexpr uint32_t CompressionRle8 = 1;
constexpr uint32_t CompressionRle4 = 2;
constexpr uint32_t CompressionBitfields = 3;

constexpr size_t CoreHeaderSize = 12;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t MaskBytes = 12;

// A read-only view of the caller's memory. Slices are checked against its
// end; field reads inside a slice that was proven to exist are asserted.
class ByteView {
public:
    ByteView(const uint8_t* data, size_t size) : bytes_(data, data ? size : 0) {}
    explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return bytes_.data(); }

    bool Has(uint64_t offset, uint64_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::optional<ByteView> Slice(uint64_t offset, uint64_t count) const {
        if (!Has(offset, count)) return std::nullopt;
        return ByteView(bytes_.subspan(size_t(offset), size_t(count)));
    }

    uint8_t U8(size_t offset) const {
        assert(Has(offset, 1));
        return bytes_[offset];
    }
    uint16_t U16(size_t offset) const {
        assert(Has(offset, 2));
        return uint16_t(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    uint32_t U32(size_t offset) const {
        assert(Has(offset, 4));
        return uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8 | uint32_t(bytes_[offset + 2]) << 16 |
               uint32_t(bytes_[offset + 3]) << 24;
    }
    int32_t I32(size_t offset) const { return int32_t(U32(offset)); }

private:
    std::span<const uint8_t> bytes_;
};

struct Header {
    size_t size = 0;  // of the header itself
    bool core = false;
    int32_t width = 0;
    int32_t height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = CompressionRgb;
    uint32_t colorsUsed = 0;
};

// How a 16- or 32-bit pixel becomes red, green and blue.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;                     // of the mask's lowest bit
    int drop = 0;                      // low bits dropped from channels wider than 8
    std::array<uint8_t, 256> scale{};  // the remaining value (at most 8 bits) to 0..255

    explicit Channel(uint32_t m = 0) : mask(m) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        int width = 32 - std::countl_zero(mask) - shift;
        drop = std::max(0, width - 8);
        width -= drop;
        uint32_t top = (1u << width) - 1;
        for (uint32_t v = 0; v <= top; ++v) scale[v] = uint8_t((v * 255 + top / 2) / top);
    }
    uint32_t operator()(uint32_t pixel) const { return scale[((pixel & mask) >> shift) >> drop]; }
};

struct Format {
    // 256 entries whatever the table holds: indices past it read black.
    std::array<uint32_t, 256> palette{};
    Channel red, green, blue;
    bool plain888 = false;  // 32-bit pixels that are already 0x??RRGGBB
};

Error ReadHeader(ByteView info, Header& h) {
    if (!info.Has(0, 4)) return Error::Truncated;
    h.size = info.U32(0);
    if (h.size != CoreHeaderSize && h.size != 40 && h.size != 52 && h.size != 56 && h.size != 108 && h.size != 124)
        return Error::BadHeader;
    auto fields = info.Slice(0, h.size);
    if (!fields) return Error::Truncated;

    int planes = 0;
    int64_t height = 0;
    if (h.size == CoreHeaderSize) {
        h.core = true;
        h.width = fields->U16(4);
        height = fields->U16(6);
        planes = fields->U16(8);
        h.bitCount = fields->U16(10);
    } else {
        h.width = fields->I32(4);
        height = fields->I32(8);
        planes = fields->U16(12);
        h.bitCount = fields->U16(14);
        h.compression = fields->U32(16);
        h.colorsUsed = fields->U32(32);
    }
    h.topDown = height < 0;
    height = height < 0 ? -height : height;  // 64 bits, so INT32_MIN turns positive
    if (planes != 1) return Error::BadHeader;
    if (h.width <= 0 || h.width > MaxSide || height <= 0 || height > MaxSide) return Error::BadHeader;
    h.height = int32_t(height);
    if (size_t(h.width) * size_t(h.height) > MaxPixels) return Error::BadHeader;

    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        break;
    case 16:
    case 32:
        if (h.core) return Error::Unsupported;
        break;
    default:
        return Error::Unsupported;
    }
    switch (h.compression) {
    case CompressionRgb:
        break;
    case CompressionRle8:
        if (h.bitCount != 8) return Error::Unsupported;
        break;
    case CompressionRle4:
        if (h.bitCount != 4) return Error::Unsupported;
        break;
    case CompressionBitfields:
        if (h.bitCount != 16 && h.bitCount != 32) return Error::Unsupported;
        break;
    default:
        return Error::Unsupported;
    }
    bool rle = h.compression == CompressionRle8 || h.compression == CompressionRle4;
    if (rle && h.topDown) return Error::BadHeader;
    return Error::None;
}

// Sets up the channels of a 16- or 32-bit bitmap; `tableOffset` moves past
// masks that follow a 40-byte header.
Error ReadMasks(ByteView info, const Header& h, Format& f, size_t& tableOffset) {
    std::array<uint32_t, 3> masks{};
    if (h.compression == CompressionBitfields) {
        // Behind a 40-byte header the masks open what would be the colour
        // table; the longer headers carry them at the same offset inside.
        auto field = info.Slice(InfoHeaderSize, MaskBytes);
        if (!field) return Error::Truncated;
        masks = {field->U32(0), field->U32(4), field->U32(8)};
        if (h.size == InfoHeaderSize) tableOffset += MaskBytes;
    } else if (h.bitCount == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    } else {
        masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    f.plain888 = h.bitCount == 32 && masks == std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    f.red = Channel(masks[0]);
    f.green = Channel(masks[1]);
    f.blue = Channel(masks[2]);
    return Error::None;
}

Error ReadColourTable(ByteView info, const Header& h, size_t tableOffset, Format& f) {
    uint64_t count = h.colorsUsed != 0 ? h.colorsUsed : h.bitCount <= 8 ? uint64_t(1) << h.bitCount : 0;
    size_t entrySize = h.core ? 3 : 4;
    // The whole table has to be there, even where the pixels do not use it.
    auto table = info.Slice(tableOffset, count * entrySize);
    if (!table) return Error::Truncated;
    if (h.bitCount > 8) return Error::None;

    size_t used = size_t(std::min<uint64_t>(count, uint64_t(1) << h.bitCount));
    for (size_t i = 0; i < used; ++i) {
        size_t at = i * entrySize;
        f.palette[i] = uint32_t(table->U8(at + 2)) << 16 | uint32_t(table->U8(at + 1)) << 8 | table->U8(at);
    }
    return Error::None;
}

// Row decoders: `src` holds at least the row's bytes, `dst` `width` pixels.

void Row1(const uint8_t* src, uint32_t* dst, int width, const Format& f) {
    const uint32_t* pal = f.palette.data();
    int whole = width / 8;
    for (int i = 0; i < whole; ++i, dst += 8) {
        unsigned b = src[i];
        for (int k = 0; k < 8; ++k) dst[k] = pal[(b >> (7 - k)) & 1];
    }
    if (width % 8 == 0) return;
    unsigned b = src[whole];
    for (int k = 0; k < width % 8; ++k) dst[k] = pal[(b >> (7 - k)) & 1];
}

void Row4(const uint8_t* src, uint32_t* dst, int width, const Format& f) {
    const uint32_t* pal = f.palette.data();
    int whole = width / 2;
    for (int i = 0; i < whole; ++i) {
        unsigned b = src[i];
        dst[2 * i] = pal[b >> 4];
        dst[2 * i + 1] = pal[b & 15];
    }
    if (width % 2) dst[width - 1] = pal[src[whole] >> 4];
}

void Row8(const uint8_t* src, uint32_t* dst, int width, const Format& f) {
    const uint32_t* pal = f.palette.data();
    int x = 0;
    // Eight pixels a step: their lookups do not depend on each other and
    // overlap.
    for (; x + 8 <= width; x += 8) {
        const uint32_t a = pal[src[x]], b = pal[src[x + 1]], c = pal[src[x + 2]], d = pal[src[x + 3]];
        const uint32_t e = pal[src[x + 4]], g = pal[src[x + 5]], h = pal[src[x + 6]], i = pal[src[x + 7]];
        dst[x] = a, dst[x + 1] = b, dst[x + 2] = c, dst[x + 3] = d;
        dst[x + 4] = e, dst[x + 5] = g, dst[x + 6] = h, dst[x + 7] = i;
    }
    for (; x < width; ++x) dst[x] = pal[src[x]];
}

void Row16(const uint8_t* src, uint32_t* dst, int width, const Format& f) {
    for (int x = 0; x < width; ++x) {
        uint32_t v = uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8;
        dst[x] = f.red(v) << 16 | f.green(v) << 8 | f.blue(v);
    }
}

// Blue, green, red in memory is 0x??RRGGBB read as a little-endian word.
// Where the vector unit is there, four pixels at a time are read as 16
// bytes, so its steps stop where fewer than 16 of the row's bytes are left:
// nothing is read past the row.
void Row24(const uint8_t* src, uint32_t* dst, int width, const Format&) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i low24 = _mm_set1_epi32(0xFFFFFF);
    for (; x + 6 <= width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
        // Each pixel's bytes moved to the bottom of a word of its own.
        const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
        const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(_mm_unpacklo_epi64(p01, p23), low24));
    }
#endif
    for (; x < width; ++x) {
        const uint8_t* p = src + 3 * x;
        dst[x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

void Row32(const uint8_t* src, uint32_t* dst, int width, const Format& f) {
    if (f.plain888) {
        for (int x = 0; x < width; ++x) {
            uint32_t v;
            std::memcpy(&v, src + 4 * x, 4);
            dst[x] = v & 0xFFFFFF;
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        uint32_t v;
        std::memcpy(&v, src + 4 * x, 4);
        dst[x] = f.red(v) << 16 | f.green(v) << 8 | f.blue(v);
    }
}

using RowDecoder = void (*)(const uint8_t*, uint32_t*, int, const Format&);

RowDecoder RowDecoderFor(int bitCount) {
    switch (bitCount) {
    case 1:
        return Row1;
    case 4:
        return Row4;
    case 8:
        return Row8;
    case 16:
        return Row16;
    case 24:
        return Row24;
    default:
        return Row32;
    }
}

Error DecodeRows(ByteView bits, const Header& h, const Format& f, Surface& s) {
    uint64_t stride = (uint64_t(h.width) * uint64_t(h.bitCount) + 31) / 32 * 4;
    uint64_t rowBytes = (uint64_t(h.width) * uint64_t(h.bitCount) + 7) / 8;
    // The last row's padding may be missing; its pixels may not.
    if (!bits.Has(0, stride * uint64_t(h.height - 1) + rowBytes)) return Error::Truncated;

    RowDecoder decode = RowDecoderFor(h.bitCount);
    s = Surface(h.width, h.height, Surface::Unfilled{});
    for (int32_t y = 0; y < h.height; ++y) {
        int32_t fileRow = h.topDown ? y : h.height - 1 - y;
        decode(bits.data() + size_t(stride) * size_t(fileRow), s.row(y), h.width, f);
    }
    return Error::None;
}

// Run-length data: pairs of (count, index) runs and escapes (0, code): 0 ends
// a line, 1 ends the bitmap, 2 moves by the two bytes behind it, 3..255 are
// that many indices stored as they are, padded to a 16-bit boundary. Lines go
// bottom-up; pixels that no run reaches stay black.
//
// Writers encode the row as it is padded in memory, so a run may go on past
// the row's last pixel (ImageMagick's do); a run or a move may also leave
// the bitmap at the top. Those pixels are dropped and the rest is drawn. Only
// data cut off inside a run or an escape is refused.
//
// A few bytes can claim any size, so the claim is held to what the data can
// paint, at most 255 pixels for every two bytes, before any pixel is
// allocated.
Error DecodeRle(ByteView bits, const Header& h, const Format& f, Surface& s) {
    const bool four = h.compression == CompressionRle4;
    const uint32_t* pal = f.palette.data();
    const uint8_t* p = bits.data();
    const size_t n = bits.size();
    if (uint64_t(h.width) * uint64_t(h.height) > uint64_t(n / 2) * 255) return Error::BadRunLength;
    s = Surface(h.width, h.height);

    size_t pos = 0;
    // Both stop at the edge they pass: whatever comes after is dropped until
    // a line end brings x back, and y only grows.
    int32_t x = 0;
    int32_t y = 0;  // counted from the bottom line
    auto visible = [&](int32_t count) { return y < h.height ? std::min(count, h.width - x) : 0; };
    auto moveOn = [&](int32_t dx, int32_t dy) {
        x = std::min(x + dx, h.width);
        y = std::min(y + dy, h.height);
    };
    while (true) {
        if (pos == n) return Error::None;  // no end marker, but nothing left either
        if (n - pos < 2) return Error::BadRunLength;
        int32_t count = p[pos];
        unsigned code = p[pos + 1];
        pos += 2;
        if (count > 0) {
            const int32_t shown = visible(count);
            uint32_t* dst = shown > 0 ? s.row(h.height - 1 - y) + x : nullptr;
            if (four) {
                uint32_t even = pal[code >> 4];
                uint32_t odd = pal[code & 15];
                for (int32_t i = 0; i < shown; ++i) dst[i] = (i & 1) ? odd : even;
            } else {
                if (shown > 0) std::fill(dst, dst + shown, pal[code]);
            }
            moveOn(count, 0);
        } else if (code == 0) {
            x = 0;
            moveOn(0, 1);
        } else if (code == 1) {
            return Error::None;
        } else if (code == 2) {
            if (n - pos < 2) return Error::BadRunLength;
            moveOn(p[pos], p[pos + 1]);
            pos += 2;
        } else {
            count = int32_t(code);
            size_t bytes = four ? size_t(count + 1) / 2 : size_t(count);
            if (n - pos < bytes) return Error::BadRunLength;
            const int32_t shown = visible(count);
            uint32_t* dst = shown > 0 ? s.row(h.height - 1 - y) + x : nullptr;
            const uint8_t* src = p + pos;
            if (four) {
                for (int32_t i = 0; i < shown; ++i) dst[i] = pal[(i & 1) ? src[i / 2] & 15 : src[i / 2] >> 4];
            } else {
                for (int32_t i = 0; i < shown; ++i) dst[i] = pal[src[i]];
            }
            moveOn(count, 0);
            // The padding byte of the very last run may be cut off.
            pos = std::min(n, pos + bytes + (bytes & 1));
        }
    }
}

}  // namespace

Error Decode(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Surface* out) {
    assert(out != nullptr);
    ByteView infoView(info, infoSize);
    Header h;
    if (Error e = ReadHeader(infoView, h); e != Error::None) return e;

    Format f;
    size_t tableOffset = h.size;
    if (h.bitCount == 16 || h.bitCount == 32) {
        if (Error e = ReadMasks(infoView, h, f, tableOffset); e != Error::None) return e;
    }
    if (Error e = ReadColourTable(infoView, h, tableOffset, f); e != Error::None) return e;

    // Decode into a surface of our own, so that `out` is only changed when
    // the whole bitmap was good.
    Surface s;
    ByteView bitsView(bits, bitsSize);
    bool rle = h.compression == CompressionRle8 || h.compression == CompressionRle4;
    Error e = rle ? DecodeRle(bitsView, h, f, s) : DecodeRows(bitsView, h, f, s);
    if (e == Error::None) *out = std::move(s);
    return e;
}

}  // namespace platform::dib
