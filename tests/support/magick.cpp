/*
 * Runs ImageMagick's convert and brings its pictures into the same surface form as the layer's own
 * bitmaps, so that MaxDifference can compare the two. Read takes the picture from a pipe as a
 * binary PPM, while WriteJpegWithExif works through temporary files beside its target and removes
 * them. A convert run that yields nothing usable shows as false or as an empty surface.
 */
#include "magick.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/dib_decode.h"
#include "support/testenv.h"
#include "win16.h"

namespace magick {

bool Convert(const std::string& arguments) {
    std::string command = "convert " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

platform::Surface Read(const std::string& path, const std::string& options) {
    std::string command =
        "convert '" + path + "[0]' -auto-orient " + options + " -background black -flatten -depth 8 ppm:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string data;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) data.append(buffer, n);
    pclose(pipe);
    int width = 0, height = 0, maxval = 0, offset = 0;
    // %n stores the number of characters consumed and does not count in sscanf's result, hence 3.
    // For "P6 2 2 255" followed by a newline, offset becomes 10 and the first pixel byte is at 11.
    if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &width, &height, &maxval, &offset) != 3 || maxval != 255) return {};
    ++offset;  // the one white-space character behind the header
    // Three bytes for each pixel must follow, 12 for a 2 x 2 picture; a cut-off stream gives an
    // empty surface.
    if (data.size() < size_t(offset) + size_t(width) * size_t(height) * 3) return {};
    platform::Surface s(width, height);
    const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + offset;
    for (size_t i = 0; i < s.pixels.size(); ++i, p += 3)
        s.pixels[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return s;
}

bool WriteJpegWithExif(const std::string& source, const std::string& path, const std::string& options) {
    // Exif header, then a little-endian TIFF header and one IFD holding the
    // orientation (tag 0x0112, one SHORT) as 1.
    static const unsigned char exif[] = {'E',  'x',  'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                         0x12, 0x01, 3,   0,   1, 0, 0,   0,   1,  0, 0, 0, 0, 0, 0, 0};
    std::string plain = path + ".plain.jpg";
    if (!Convert("'" + source + "' -quality 100 '" + plain + "'")) return false;
    std::string bytes = testenv::ReadFile(plain);
    std::remove(plain.c_str());
    // substr(2) below throws on a shorter string.
    if (bytes.size() < 2) return false;
    std::string segment = "\xFF\xE1";
    // The segment length is stored high byte first and counts its own two bytes but not the
    // marker: 32 + 2 = 34, written as 0x00 0x22.
    segment += char((sizeof exif + 2) >> 8);
    segment += char((sizeof exif + 2) & 0xFF);
    segment.append(reinterpret_cast<const char*>(exif), sizeof exif);
    std::string seeded = path + ".seed.jpg";
    // The first two bytes are the JPEG start-of-image marker, which has to stay in front; the EXIF
    // segment goes directly behind it.
    testenv::WriteFile(seeded, bytes.substr(0, 2) + segment + bytes.substr(2));
    bool ok = Convert("'" + seeded + "' " + options + " '" + path + "'");
    std::remove(seeded.c_str());
    return ok;
}

}  // namespace magick

namespace dibpixels {

platform::Surface Of(HGLOBAL dib) {
    if (!dib) return {};
    const auto* p = static_cast<const uint8_t*>(GlobalLock(dib));
    const size_t size = GlobalSize(dib);
    platform::Surface s;
    // The bits are taken to start right behind a 40-byte header, with no colour table or masks
    // between. The size test comes first, because size - 40 would wrap on a smaller block. On an
    // error the surface is reset, whatever Decode left in it.
    if (size < 40 || platform::dib::Decode(p, size, p + 40, size - 40, &s) != platform::dib::Error::None) s = {};
    GlobalUnlock(dib);
    return s;
}

int MaxDifference(const platform::Surface& a, const platform::Surface& b) {
    // One more than two channels can differ by, so a size mismatch exceeds every real difference.
    if (a.width != b.width || a.height != b.height) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            int d = std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF));
            if (d > worst) worst = d;
        }
    return worst;
}

}  // namespace dibpixels
