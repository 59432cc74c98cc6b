// A packed bitmap holds its header, any bit-field masks, its colour table and
// then its bits, with no gap: the same rule by which its program finds the
// bits to hand to CreateDIBitmap, colour counts above 256 counted as 256.
#include "picture/packeddib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "gdi/dib_decode.h"

namespace platform::picture {
namespace {

// Finds the size or the pixels of a packed bitmap held in one block of `size` bytes. The size
// comes from header fields alone. For the pixels, the offset of the bits is worked out first, and
// the block is split there for dib::Decode. A failure, running out of memory while decoding
// included, comes back as an empty optional.
uint32_t U32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t U16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

bool IsInfoHeader(uint32_t size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

std::optional<size_t> BitsOffset(const uint8_t* dib, size_t size) {
    if (size < 4) return std::nullopt;
    const uint32_t header = U32(dib);
    const bool info = IsInfoHeader(header);
    const size_t headerSize = info ? header : 12;
    if (size < std::max<size_t>(headerSize, info ? 40 : 12)) return std::nullopt;
    const unsigned bitCount = info ? U16(dib + 14) : U16(dib + 10);
    const uint32_t used = info ? U32(dib + 32) : 0;
    // A stated count wins over the bit count: 8 bits with 32 used puts the bits at 40 + 32 * 4 =
    // 168, with 0 used at 40 + 256 * 4 = 1064.
    size_t colours = used            ? std::min<uint32_t>(used, 256)
                     : bitCount == 1 ? 2
                     : bitCount == 4 ? 16
                     : bitCount == 8 ? 256
                                     : 0;
    // The longer headers hold their masks inside, so headerSize has counted them already.
    const size_t masks = header == 40 && U32(dib + 16) == 3 ? 12 : 0;
    return headerSize + masks + colours * (info ? 4 : 3);
}

}  // namespace

std::optional<Size> PackedDibSize(const uint8_t* dib, size_t size) {
    if (size < 4) return std::nullopt;
    const uint32_t header = U32(dib);
    if (IsInfoHeader(header)) {
        if (size < 40) return std::nullopt;
        // Widened to 64 bits first, so that negating -2147483648 cannot overflow.
        int64_t height = int32_t(U32(dib + 8));
        return Size{int32_t(U32(dib + 4)), height < 0 ? -height : height};
    }
    if (size < 12) return std::nullopt;
    return Size{U16(dib + 4), U16(dib + 6)};
}

std::optional<Surface> DecodePackedDib(const uint8_t* dib, size_t size) {
    auto offset = BitsOffset(dib, size);
    // An offset equal to `size` passes and leaves the decoder zero bytes of bits.
    if (!offset || *offset > size) return std::nullopt;
    Surface surface;
    try {
        if (dib::Decode(dib, size, dib + *offset, size - *offset, &surface) != dib::Error::None) return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return surface;
}

}  // namespace platform::picture
