/*
 * Picks a decoder by the file's first bytes and lets it fill a local DibWriter, whose destructor
 * frees a partly written bitmap when this returns 0.
 */
#include "picture/decode.h"

#include <new>

#include "picture/decoders.h"

namespace platform::picture {

HGLOBAL DecodePicture(std::span<const uint8_t> file, Size max) {
    DibWriter out;
    bool decoded = false;
    try {
        switch (Sniff(file)) {
        case Format::Jpeg:
            decoded = DecodeJpeg(file, max, out);
            break;
        case Format::Png:
            decoded = DecodePng(file, max, out);
            break;
        case Format::Webp:
            decoded = DecodeWebp(file, max, out);
            break;
        case Format::Gif:
            decoded = DecodeGif(file, max, out);
            break;
        case Format::Bmp:
        case Format::Unknown:
            break;
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // A decoder can fail after it has begun the bitmap, so its own result decides before Finish
    // gives the block away.
    return decoded ? out.Finish() : 0;
}

}  // namespace platform::picture
