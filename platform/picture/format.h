// The format of a picture file, told by its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::picture {

enum class Format { Unknown, Bmp, Jpeg, Png, Webp, Gif };

// The bytes that Sniff needs to tell every format apart.
constexpr size_t SniffBytes = 12;

Format Sniff(std::span<const uint8_t> head);

}  // namespace platform::picture
