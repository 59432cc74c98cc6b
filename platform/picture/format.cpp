// Signatures of the picture formats, as their files begin.
#include "picture/format.h"

#include <cstring>

namespace platform::picture {
namespace {

// The length is tested first, so a file shorter than the signature's end is no match and nothing
// past its bytes is read.
bool StartsWith(std::span<const uint8_t> head, const char* signature, size_t length, size_t at = 0) {
    return head.size() >= at + length && std::memcmp(head.data() + at, signature, length) == 0;
}

}  // namespace

Format Sniff(std::span<const uint8_t> head) {
    if (StartsWith(head, "\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (StartsWith(head, "\xFF\xD8\xFF", 3)) return Format::Jpeg;
    if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6)) return Format::Gif;
    // RIFF is a container for other kinds of data too, so the name at bytes 8 to 11 must match as
    // well; bytes 4 to 7 are not looked at.
    if (StartsWith(head, "RIFF", 4) && StartsWith(head, "WEBP", 4, 8)) return Format::Webp;
    if (StartsWith(head, "BM", 2)) return Format::Bmp;
    return Format::Unknown;
}

}  // namespace platform::picture
