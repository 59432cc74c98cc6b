/*
 * Turns a picture in memory into the bytes of a BMP file, under a chosen header, bit depth and
 * compression. Write refuses combinations the format cannot hold, turns pixels into table indices
 * or masked fields, lays out the rows, and then puts headers, colour table, gap and data in file
 * order. Two header fields are patched once the positions they name are known. Quantise and
 * IndexColours use the same colour choice as Write, so a caller can work out which pixels a reader
 * should get back. Bad options throw, while SaveFile reports failure by its result.
 */
#include "bmpwrite.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace bmpwrite {
namespace {

constexpr uint32_t CompressionRgb = 0;
constexpr uint32_t CompressionRle8 = 1;
constexpr uint32_t CompressionRle4 = 2;
constexpr uint32_t CompressionBitfields = 3;
constexpr uint32_t ColourSpaceSrgb = 0x73524742;  // 'sRGB'
constexpr uint32_t IntentImages = 4;
constexpr int32_t PixelsPerMetre = 2835;  // 72 dpi
// Not zero, so a reader that takes the data from right behind the colour table, ignoring the
// stored offset, gets wrong pixels and not plain black.
constexpr uint8_t GapFiller = 0xA5;

// Collects the file byte by byte in little-endian order, whatever the order of the host. The
// 16-bit value 0x4D42 comes out as 42 4D.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // Overwrites four bytes that are already there. The position must come from size() as it was
    // before a U32 was written.
    void PatchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void Require(bool condition, const char* what) {
    if (!condition) throw std::invalid_argument(what);
}

// Masks that are all zero count as not given. The defaults are then 5-6-5 for 16 bits with bit
// fields, 5-5-5 for 16 bits without, and 8-8-8 for the rest. Given masks are ignored unless the
// compression is Bitfields.
std::array<uint32_t, 3> EffectiveMasks(const Options& o) {
    if (o.compression == Compression::Bitfields && o.masks != std::array<uint32_t, 3>{}) return o.masks;
    if (o.bitCount == 16)
        return o.compression == Compression::Bitfields ? std::array<uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                                                       : std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// An 8-bit channel value as the field of `mask`, rounded to its width.
uint32_t PackChannel(uint32_t value, uint32_t mask) {
    // A mask of zero drops the channel. It must leave here, as it would give a shift of 32 below,
    // which is undefined.
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    int width = 32 - std::countl_zero(mask) - shift;
    uint64_t top = (uint64_t(1) << width) - 1;
    // Adding 127 rounds to the nearest step. With the mask 0xF800, the value 128 gives (128 * 31 +
    // 127) / 255 = 16, stored as 0x8000. The 64-bit factor keeps this right for a mask of up to 32
    // bits.
    return uint32_t((value * top + 127) / 255) << shift & mask;
}

uint32_t PackPixel(uint32_t pixel, const std::array<uint32_t, 3>& masks) {
    return PackChannel((pixel >> 16) & 0xFF, masks[0]) | PackChannel((pixel >> 8) & 0xFF, masks[1]) |
           PackChannel(pixel & 0xFF, masks[2]);
}

// A count of 0 means the full table, 16 entries at 4 bits. Above 8 bits there is a table only when
// colorsUsed asks for one.
size_t TableEntries(const Options& o) {
    if (o.colorsUsed != 0) return o.colorsUsed;
    return o.bitCount <= 8 ? size_t(1) << o.bitCount : 0;
}

// Pixel indices of one picture row, quantised to `colours`, with a cache,
// since pictures repeat their colours a lot.
class Indexer {
public:
    // Only refers to the colours, so their owner must outlive the indexer. There may be at most
    // 256 of them, as an index is kept in one byte.
    explicit Indexer(std::span<const uint32_t> colours) : colours_(colours) {}
    uint8_t operator()(uint32_t pixel) {
        // The top byte is no part of the colour and is cut from the key, so it cannot split one
        // colour into several entries.
        auto [it, fresh] = cache_.try_emplace(pixel & 0xFFFFFF, 0);
        if (fresh) it->second = uint8_t(NearestIndex(colours_, pixel));
        return it->second;
    }

private:
    std::span<const uint32_t> colours_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

// The longest run from x that RLE can store as one pair: one index at
// 8 bits, two alternating indices at 4 bits.
int RunAt(std::span<const uint8_t> row, size_t x, bool four) {
    // The count of a pair is one byte, hence the limit of 255.
    size_t end = std::min(row.size(), x + 255);
    size_t k = x + 1;
    if (four) {
        // Any two neighbours fit in one 4-bit pair, so the second index needs no test. From the
        // third on, each is compared with the one two before it: 1 2 1 2 3 gives a run of 4.
        if (k < end) ++k;
        while (k < end && row[k] == row[k - 2]) ++k;
    } else {
        while (k < end && row[k] == row[x]) ++k;
    }
    return int(k - x);
}

// Gives 0 if the pixel at x itself has to be written. The length is not capped; the caller splits
// it.
int SkipAt(std::span<const uint8_t> skip, size_t x) {
    size_t k = x;
    while (k < skip.size() && skip[k]) ++k;
    return int(k - x);
}

void Pair(std::vector<uint8_t>& out, uint8_t a, uint8_t b) {
    out.push_back(a);
    out.push_back(b);
}

// One line of RLE8 or RLE4 data, without its line end.
void EncodeRleLine(std::span<const uint8_t> row, std::span<const uint8_t> skip, bool four, std::vector<uint8_t>& out) {
    constexpr int MinRun = 3;
    // A jump costs four bytes, so shorter stretches of skipped pixels are written out as ordinary
    // indices.
    constexpr int MinSkip = 4;
    size_t x = 0;
    while (x < row.size()) {
        int skipped = SkipAt(skip, x);
        if (x + size_t(skipped) == row.size()) return;  // the line end leaves the rest black
        if (skipped >= MinSkip) {
            // One jump moves at most 255 pixels to the right and, with a second byte of 0, no
            // lines. A stretch of 600 becomes 255, 255 and 90.
            for (int left = skipped; left > 0; left -= 255) {
                Pair(out, 0, 2);
                Pair(out, uint8_t(std::min(left, 255)), 0);
            }
            x += size_t(skipped);
            continue;
        }
        int run = RunAt(row, x, four);
        // Two equal indices are enough at 8 bits. At 4 bits any two neighbours count as a run of
        // 2, so only a run of three says something about the data.
        if (run >= (four ? MinRun : 2)) {
            uint8_t code = four ? uint8_t(row[x] << 4 | (run > 1 ? row[x + 1] : 0)) : row[x];
            Pair(out, uint8_t(run), code);
            x += size_t(run);
            continue;
        }
        // Indices as they are, up to where a run or a stretch to skip begins.
        size_t end = x + 1;
        // The stretch also ends at 255, the largest count a byte holds. A run of two at 8 bits
        // does not end it, because breaking off would save nothing.
        while (end < row.size() && end - x < 255 && RunAt(row, end, four) < MinRun && SkipAt(skip, end) < MinSkip)
            ++end;
        size_t count = end - x;
        // After a zero byte the counts 0, 1 and 2 mean end of line, end of bitmap and jump, so
        // they cannot announce absolute indices.
        if (count < 3) {
            // Absolute runs start at three; shorter stretches are runs of their own.
            if (four) {
                Pair(out, uint8_t(count), uint8_t(row[x] << 4 | (count > 1 ? row[x + 1] : 0)));
            } else {
                for (size_t i = x; i < end; ++i) Pair(out, 1, row[i]);
            }
        } else {
            Pair(out, 0, uint8_t(count));
            size_t start = out.size();
            if (four) {
                // Two indices share a byte, the left one in the high half. An odd count leaves the
                // last low half at 0.
                for (size_t i = x; i < end; i += 2)
                    out.push_back(uint8_t(row[i] << 4 | (i + 1 < end ? row[i + 1] : 0)));
            } else {
                out.insert(out.end(), row.begin() + ptrdiff_t(x), row.begin() + ptrdiff_t(end));
            }
            // Absolute data must fill whole 16-bit words. Five indices at 4 bits take three bytes
            // and get one byte of padding.
            if ((out.size() - start) % 2) out.push_back(0);
        }
        x = end;
    }
}

}  // namespace

// Compares by the squared distance over the three channels, all weighted alike. Of equally near
// colours the first wins, so a colour that occurs twice in the table gets the lower index. An
// empty table gives 0, which is no valid index.
size_t NearestIndex(std::span<const uint32_t> colours, uint32_t pixel) {
    size_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t i = 0; i < colours.size(); ++i) {
        int64_t dr = int64_t((colours[i] >> 16) & 0xFF) - int64_t((pixel >> 16) & 0xFF);
        int64_t dg = int64_t((colours[i] >> 8) & 0xFF) - int64_t((pixel >> 8) & 0xFF);
        int64_t db = int64_t(colours[i] & 0xFF) - int64_t(pixel & 0xFF);
        int64_t d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Gives the picture as it looks after a trip through a colour table, for comparison with what a
// reader decodes.
platform::Surface Quantise(const platform::Surface& picture, std::span<const uint32_t> colours) {
    Require(!colours.empty(), "no colours to quantise to");
    platform::Surface out(picture.width, picture.height);
    Indexer index(colours);
    for (size_t i = 0; i < picture.pixels.size(); ++i) out.pixels[i] = colours[index(picture.pixels[i])] & 0xFFFFFF;
    return out;
}

std::vector<uint32_t> IndexColours(const Options& o) {
    if (o.bitCount > 8) return {};
    // A table may have more entries than the bits can address. With 20 colours at 4 bits, only the
    // first 16 can be chosen. Entries the palette lacks are black, as they are in the table Write
    // puts in the file.
    size_t n = std::min(TableEntries(o), size_t(1) << o.bitCount);
    std::vector<uint32_t> colours(n, 0);
    for (size_t i = 0; i < n && i < o.palette.size(); ++i) colours[i] = o.palette[i] & 0xFFFFFF;
    return colours;
}

std::vector<uint32_t> VgaPalette() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

std::vector<uint32_t> CubePalette() {
    std::vector<uint32_t> colours;
    // The colour with steps r, g and b gets the index 36r + 6g + b, so pure red is at 180. These
    // are 216 colours, which leaves room for 40 greys.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b) colours.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
    // Greys between the cube's own, which lie 51 apart.
    for (uint32_t i = 0; colours.size() < 256; ++i) {
        uint32_t v = 6 + i * 255 / 41;
        // A multiple of 51 is a grey the cube already has, so it would be a duplicate.
        if (v % 51 == 0) ++v;
        colours.push_back(v << 16 | v << 8 | v);
    }
    return colours;
}

std::vector<uint8_t> Write(const platform::Surface& picture, const Options& o) {
    const bool core = o.header == Header::Core;
    const bool rle = o.compression == Compression::Rle;
    const bool bitfields = o.compression == Compression::Bitfields;
    const int bits = o.bitCount;
    const int width = picture.width;
    const int height = picture.height;

    Require(width > 0 && height > 0, "empty picture");
    Require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32, "bit count");
    Require(!rle || bits == 4 || bits == 8, "run-length data needs 4 or 8 bits");
    Require(!bitfields || bits == 16 || bits == 32, "bit-field masks need 16 or 32 bits");
    Require(!(rle && o.topDown), "run-length data is bottom-up");
    // The core header has 16-bit sizes and no fields for compression, colour count or a negative
    // height, so options it could not record are refused.
    if (core) {
        Require(bits != 16 && bits != 32 && o.compression == Compression::None, "core header: 1, 4, 8, 24 bits only");
        Require(!o.topDown && o.colorsUsed == 0, "core header: no top-down rows, no colour count");
        Require(width <= 0xFFFF && height <= 0xFFFF, "core header: 16-bit sizes");
    }

    // The bits, in file order: bottom-up unless asked otherwise.
    std::vector<uint32_t> colours = IndexColours(o);
    // Refers to the vector above, which must stay unchanged from here on. Above 8 bits the vector
    // is empty and the indexer is not called.
    Indexer index(colours);
    const std::array<uint32_t, 3> masks = EffectiveMasks(o);
    // Maps a row of the file to a row of the picture. Bottom-up with a height of 3, file row 0 is
    // picture row 2.
    auto fileRow = [&](int r) { return picture.row(o.topDown ? r : height - 1 - r); };

    std::vector<uint8_t> data;
    if (rle) {
        const bool four = bits == 4;
        const size_t line = size_t(width);
        std::vector<uint8_t> indices(line * size_t(height));
        std::vector<uint8_t> skips(indices.size());
        // Stays -1 when every pixel is skipped. The loop below then does nothing and the data is
        // the end-of-bitmap code alone.
        int lastInked = -1;
        for (int r = 0; r < height; ++r) {
            const uint32_t* src = fileRow(r);
            for (size_t x = 0; x < line; ++x) {
                uint8_t i = index(src[x]);
                // Goes by the colour and not by the index, because black may stand anywhere in the
                // table.
                bool skip = o.rleSkipBlack && colours[i] == 0;
                indices[size_t(r) * line + x] = i;
                skips[size_t(r) * line + x] = skip;
                if (!skip) lastInked = r;
            }
        }
        // Lines after the last one with ink are left to the end of the bitmap.
        for (int r = 0; r <= lastInked; ++r) {
            size_t at = size_t(r) * line;
            EncodeRleLine(std::span(indices).subspan(at, line), std::span(skips).subspan(at, line), four, data);
            // The last line gets no line end of its own, since the end-of-bitmap code follows it
            // directly.
            if (r < lastInked) Pair(data, 0, 0);
        }
        Pair(data, 0, 1);
    } else {
        // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, which gives 16 bytes.
        const size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
        // The zeros matter, as the 1-bit and 4-bit cases only set bits with |=, and the padding is
        // never written.
        data.assign(stride * size_t(height), 0);
        for (int r = 0; r < height; ++r) {
            const uint32_t* src = fileRow(r);
            uint8_t* dst = data.data() + stride * size_t(r);
            for (int x = 0; x < width; ++x) {
                uint32_t p = src[x];
                switch (bits) {
                case 1:
                    // The leftmost pixel goes into the highest bit, and at 4 bits into the high
                    // half of the byte.
                    dst[x / 8] |= uint8_t(index(p) << (7 - x % 8));
                    break;
                case 4:
                    dst[x / 2] |= uint8_t(index(p) << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    dst[x] = index(p);
                    break;
                case 16: {
                    uint32_t v = PackPixel(p, masks);
                    dst[2 * x] = uint8_t(v);
                    dst[2 * x + 1] = uint8_t(v >> 8);
                    break;
                }
                case 24:
                    // The file wants blue first, which is the low byte of the pixel.
                    dst[3 * x] = uint8_t(p);
                    dst[3 * x + 1] = uint8_t(p >> 8);
                    dst[3 * x + 2] = uint8_t(p >> 16);
                    break;
                default: {
                    uint32_t v = PackPixel(p, masks);
                    for (int k = 0; k < 4; ++k) dst[4 * x + k] = uint8_t(v >> (8 * k));
                    break;
                }
                }
            }
        }
    }

    ByteWriter w;
    w.U16(0x4D42);  // "BM"
    size_t fileSizeAt = w.size();
    // The file size and, further down, the data offset are not known yet. Zeros hold their places
    // until they are patched.
    w.U32(0);
    w.U16(0);
    w.U16(0);
    size_t offBitsAt = w.size();
    w.U32(0);

    // The value of the enum is the size of the header in bytes, and the size checks below decide
    // by it which fields are written.
    const uint32_t headerSize = uint32_t(o.header);
    w.U32(headerSize);
    if (core) {
        w.U16(uint16_t(width));
        w.U16(uint16_t(height));
        w.U16(1);
        w.U16(uint16_t(bits));
    } else {
        w.U32(uint32_t(width));
        // A negative height tells the reader that the rows run from the top down.
        w.U32(uint32_t(o.topDown ? -height : height));
        w.U16(1);
        w.U16(uint16_t(bits));
        uint32_t compression = bitfields ? CompressionBitfields : CompressionRgb;
        if (rle) compression = bits == 8 ? CompressionRle8 : CompressionRle4;
        w.U32(compression);
        w.U32(uint32_t(data.size()));
        w.U32(uint32_t(PixelsPerMetre));
        w.U32(uint32_t(PixelsPerMetre));
        w.U32(o.colorsUsed);
        w.U32(0);  // all colours important
        // The longer headers have the mask fields whether they are used or not, so without bit
        // fields they are filled with zeros.
        if (headerSize >= 52) {
            for (uint32_t m : bitfields ? masks : std::array<uint32_t, 3>{}) w.U32(m);
        }
        if (headerSize >= 56) w.U32(0);  // alpha mask
        if (headerSize >= 108) {
            w.U32(ColourSpaceSrgb);
            w.Zeros(36 + 12);  // end points and gamma, unused with sRGB
        }
        if (headerSize >= 124) {
            w.U32(IntentImages);
            w.Zeros(12);  // no profile; reserved
        }
        // A 40-byte header has no room for masks, so they follow it. The longer ones already hold
        // them, and a second copy would shift the colour table.
        if (headerSize == 40 && bitfields) {
            for (uint32_t m : masks) w.U32(m);
        }
    }

    // Runs over the full table size, even where the bits cannot address all of it, so that the
    // table agrees with the count in the header. Entries are stored blue first, with a fourth byte
    // except under the core header.
    for (size_t i = 0; i < TableEntries(o); ++i) {
        uint32_t c = i < o.palette.size() ? o.palette[i] : 0;
        w.U8(uint8_t(c));
        w.U8(uint8_t(c >> 8));
        w.U8(uint8_t(c >> 16));
        if (!core) w.U8(0);
    }
    for (uint32_t i = 0; i < o.gap; ++i) w.U8(GapFiller);

    // Has to come after the gap and before the data, as the current size is then exactly where the
    // data starts.
    w.PatchU32(offBitsAt, uint32_t(w.size()));
    w.Bytes(data);
    w.PatchU32(fileSizeAt, uint32_t(w.size()));
    return w.Take();
}

bool SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    // Tested after the close, because buffered bytes may fail only when they are flushed. If the
    // file could not be opened, the write does nothing and the result is false as well.
    return bool(file);
}

}  // namespace bmpwrite
