// libFuzzer target over the DIB decoder.
//
// An input that starts with "BM" is a BMP file, decoded twice: with the bits
// where bfOffBits says, and the way the saver hands its packed bitmap to
// CreateDIBitmap (the whole block as header, the bits right behind the
// colour table). Any other input is split in two at the offset its first two
// bytes give: header and colour table, then the bits. Every part is copied
// into a buffer of exactly its size, so that the sanitizers see a read past
// it. Seeds: `makesamples --tiny DIR` writes small files in every variant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gdi/dib_decode.h"

namespace {

using platform::Surface;
using platform::dib::Decode;
using platform::dib::Error;

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Check(Error e, const Surface& s) {
    if (e != Error::None) return;
    using platform::dib::MaxSide;
    bool sane = s.width > 0 && s.height > 0 && s.width <= MaxSide && s.height <= MaxSide &&
                s.pixels.size() == size_t(s.width) * size_t(s.height);
    if (!sane) std::abort();
    for (uint32_t p : s.pixels)
        if (p > 0xFFFFFF) std::abort();
}

void DecodeParts(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize) {
    std::vector<uint8_t> infoCopy(info, info + infoSize);
    std::vector<uint8_t> bitsCopy(bits, bits + bitsSize);
    Surface s;
    Check(Decode(infoCopy.data(), infoCopy.size(), bitsCopy.data(), bitsCopy.size(), &s), s);
}

// Where the saver takes the bits to start: behind the header (by the low
// 16 bits of its size field) and a colour table of the counted colours.
size_t SaverBitsOffset(const std::vector<uint8_t>& block) {
    if (block.size() < 16) return block.size();
    bool info = Get32(block.data()) == 40;
    uint32_t bitCount = info ? uint32_t(block[14] | block[15] << 8) : uint32_t(block[10] | block[11] << 8);
    uint32_t colours = 0;
    if (info && block.size() >= 36 && Get32(block.data() + 32) != 0)
        colours = Get32(block.data() + 32) & 0xFFFF;
    else if (bitCount == 1 || bitCount == 4 || bitCount == 8)
        colours = 1u << bitCount;
    size_t offset = size_t(block[0] | block[1] << 8) + size_t(uint16_t(colours * (info ? 4 : 3)));
    return offset < block.size() ? offset : block.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
        size_t offBits = Get32(data + 10);
        if (offBits >= 14 && offBits <= size) DecodeParts(data + 14, offBits - 14, data + offBits, size - offBits);

        std::vector<uint8_t> block(data + 14, data + size);
        size_t bitsAt = SaverBitsOffset(block);
        Surface s;
        Check(Decode(block.data(), block.size(), block.data() + bitsAt, block.size() - bitsAt, &s), s);
        return 0;
    }
    if (size < 2) return 0;
    size_t split = size_t(data[0] | data[1] << 8) % (size - 1);
    DecodeParts(data + 2, split, data + 2 + split, size - 2 - split);
    return 0;
}
