// WebP with libwebp, lossy and lossless, with or without alpha; the library
// lays the colours over black itself (premultiplied output). Animated files
// are not taken.
#include <new>
#include <vector>

#include <webp/decode.h>

#include "picture/decoders.h"
#include "picture/limits.h"
#include "picture/surfacerows.h"

namespace platform::picture {

bool DecodeWebp(std::span<const uint8_t> file, Size max, DibWriter& out) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK || features.has_animation) return false;
    const Size source{features.width, features.height};
    if (!SizeAllowed(source.width, source.height)) return false;

    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> pixels(size_t(source.width * source.height));
    config.output.colorspace = MODE_bgrA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(pixels.data());
    config.output.u.RGBA.stride = int(source.width * 4);
    config.output.u.RGBA.size = pixels.size() * 4;
    const bool decoded = WebPDecode(file.data(), file.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!decoded) return false;
    return WriteRows(pixels.data(), source, Fit(source, max), out);
}

}  // namespace platform::picture
