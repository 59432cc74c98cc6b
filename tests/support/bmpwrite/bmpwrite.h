// A small BMP file writer: a 32-bit picture (0x00RRGGBB, rows top-down) as
// any of the variants the layer's DIB decoder reads. The tests, fuzz seeds,
// benchmarks and the sample pictures make their files with it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/surface.h"

namespace bmpwrite {

// The header kinds by their size in bytes.
enum class Header : uint32_t { Core = 12, Info = 40, V2 = 52, V3 = 56, V4 = 108, V5 = 124 };

enum class Compression {
    None,
    Rle,        // RLE8 at 8 bits, RLE4 at 4 bits
    Bitfields,  // 16 and 32 bits with the masks below
};

struct Options {
    Header header = Header::Info;
    int bitCount = 24;
    Compression compression = Compression::None;
    bool topDown = false;
    // Red, green and blue masks for Compression::Bitfields; all zero picks
    // 5-6-5 at 16 bits and 8-8-8 at 32.
    std::array<uint32_t, 3> masks{};
    // The colour table, 0x00RRGGBB; entries it lacks are written black. At
    // 8 bits and fewer every pixel becomes the nearest of the colours an
    // index can reach (see IndexColours).
    std::vector<uint32_t> palette{};
    // biClrUsed. 0 writes 2^bits entries at 8 bits and fewer and no table
    // above; otherwise exactly this many entries, at any bit count.
    uint32_t colorsUsed = 0;
    // Filler bytes between the colour table and the bits, which bfOffBits
    // steps over.
    uint32_t gap = 0;
    // Run-length only: leave black pixels to delta moves, line ends and an
    // early end of the bitmap instead of writing them.
    bool rleSkipBlack = false;
};

// The whole file, file header included. Throws std::invalid_argument for a
// combination the format does not have (a core header with 16 bits or
// run-length data, top-down run-length data, RLE at other than 4 or 8 bits).
std::vector<uint8_t> Write(const platform::Surface& picture, const Options& options);

// The colours that a pixel index can pick in a file written with `options`:
// the first min(table size, 2^bits) table entries. Empty above 8 bits.
std::vector<uint32_t> IndexColours(const Options& options);

// The picture with every pixel replaced by the nearest of `colours` (squared
// distance in RGB, the lowest index on a tie): what a palette file holds.
platform::Surface Quantise(const platform::Surface& picture, std::span<const uint32_t> colours);

// Index of the colour nearest to `pixel`, as Quantise picks it.
size_t NearestIndex(std::span<const uint32_t> colours, uint32_t pixel);

// Palettes to quantise to.
std::vector<uint32_t> VgaPalette();   // the 16 colours of a VGA display
std::vector<uint32_t> CubePalette();  // 6x6x6 colour cube and 40 greys

// Writes `bytes` to `path`; false when the file could not be written.
bool SaveFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace bmpwrite
