/*
 * Builds a PNG file in one string. Encode lays out the rows as raw bytes, Stored wraps them as a
 * zlib stream, and Chunk frames each part with its length and checksum. The PNG fields and the
 * Adler-32 sum go through Put32, high byte first, while the lengths inside the deflate blocks are
 * low byte first.
 */
#include "png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "backend/headless/headless.h"

namespace testpng {

namespace {

// CRC-32 of the bytes from `begin` to the end, low bit first, one table step a byte. The table is
// built at the first call. The register starts as all ones and is inverted at the end, as PNG
// requires.
uint32_t Crc32(const std::string& bytes, size_t begin) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = begin; i < bytes.size(); ++i) c = table[(c ^ uint8_t(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// `a` is 1 plus the sum of the bytes and `b` the sum of the successive values of `a`, both modulo
// 65521. The single byte 97 gives 98 in each half, 0x00620062.
uint32_t Adler32(const std::string& bytes) {
    uint32_t a = 1, b = 0;
    for (unsigned char ch : bytes) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, uint32_t(data.size()));
    // The CRC covers type and data but not the length, so its start is taken behind the length.
    size_t start = out.size();
    out += type;
    out += data;
    Put32(out, Crc32(out, start));
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::string Stored(const std::string& raw) {
    std::string z = "\x78\x01";
    size_t at = 0;
    // The body runs once even for empty input, because the stream needs a final block.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        // The first byte marks the last block: 70000 bytes become 65535 with a 0 and 4465 with a
        // 1.
        z += char(last ? 1 : 0);
        z += char(n & 0xFF);
        z += char(n >> 8);
        // The length is repeated with its bits inverted: 4465 is 0x1171, written 71 11 and then 8E
        // EE.
        z += char(~n & 0xFF);
        z += char((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    Put32(z, Adler32(raw));
    return z;
}

}  // namespace

std::string Encode(const platform::Surface& s) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, uint32_t(s.width));
    Put32(header, uint32_t(s.height));
    header += '\x08';  // bits per channel
    header += '\x02';  // RGB
    // Compression, filter and interlace method, all 0.
    header += std::string(3, '\0');
    Chunk(out, "IHDR", header);

    std::string raw;
    raw.reserve(size_t(s.height) * (size_t(s.width) * 3 + 1));
    for (int y = 0; y < s.height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < s.width; ++x) {
            uint32_t p = s.at(x, y);
            raw += char((p >> 16) & 0xFF);
            raw += char((p >> 8) & 0xFF);
            raw += char(p & 0xFF);
        }
    }
    Chunk(out, "IDAT", Stored(raw));
    Chunk(out, "IEND", "");
    return out;
}

bool Write(const std::string& path, const platform::Surface& surface) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << Encode(surface);
    return bool(f);
}

bool WriteScreen(const std::string& fileName) { return Write(fileName, headless::Screen()); }

}  // namespace testpng
