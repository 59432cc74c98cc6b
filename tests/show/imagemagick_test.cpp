// Pictures as ImageMagick writes them, at odd widths, go through the loader
// of a display round and come out pixel for pixel as ImageMagick itself
// reads them. Its run-length writer encodes the row as padded in memory, so
// runs go on past the last pixel of every row whose width is no multiple of
// 4. It writes no 4-bit run-length data: those files are made here from its
// plain 4-bit ones in the same manner, and it reads them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/round.h"
#include "support/testenv.h"

namespace {

uint32_t Get32(const std::string& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

uint16_t Get16(const std::string& b, size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

void Put32(std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// ImageMagick's convert with these arguments; the test needs it.
void Convert(const std::string& arguments) {
    std::string command = "convert " + arguments + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The picture as ImageMagick reads the file: 8-bit red, green, blue.
platform::Surface AsImageMagickReadsIt(const std::string& file, int width, int height) {
    Convert("'" + file + "' -depth 8 'rgb:" + file + ".rgb'");
    std::string rgb = testenv::ReadFile(file + ".rgb");
    platform::Surface out(width, height);
    if (rgb.size() != size_t(width) * size_t(height) * 3) {
        ADD_FAILURE() << "ImageMagick read " << rgb.size() << " bytes from " << file;
        return out;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(rgb.data()) + (size_t(y) * width + x) * 3;
            out.row(y)[x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    return out;
}

// One row of 4-bit indices as run-length data: repeats as runs, stretches
// of changing pixels as they are, then the line end.
void EncodeRle4Row(const std::vector<uint8_t>& row, std::string& out) {
    size_t i = 0;
    const size_t n = row.size();
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 255 && row[i + run] == row[i]) ++run;
        size_t stretch = 1;
        if (run == 1)
            while (i + stretch < n && stretch < 254 &&
                   (i + stretch + 1 == n || row[i + stretch] != row[i + stretch + 1]))
                ++stretch;
        if (stretch < 3) {
            out += char(run);
            out += char(row[i] * 0x11);
            i += run;
            continue;
        }
        out += char(0);
        out += char(stretch);
        size_t bytes = (stretch + 1) / 2;
        for (size_t k = 0; k < stretch; k += 2) out += char(row[i + k] << 4 | (k + 1 < stretch ? row[i + k + 1] : 0));
        if (bytes & 1) out += char(0);
        i += stretch;
    }
    out += std::string("\0\0", 2);
}

// A plain 4-bit file with a 40-byte header turned into 4-bit run-length
// data over the whole padded row, as ImageMagick encodes 8-bit rows.
std::string Rle4From(const std::string& plain) {
    const uint32_t offBits = Get32(plain, 10);
    const int width = int(Get32(plain, 18));
    const int height = int(Get32(plain, 22));
    const size_t stride = (size_t(width) * 4 + 31) / 32 * 4;
    std::string bits;
    for (int y = 0; y < height; ++y) {  // bottom line first, as stored
        std::vector<uint8_t> row;
        for (size_t b = 0; b < stride; ++b) {
            uint8_t byte = uint8_t(plain[offBits + size_t(y) * stride + b]);
            row.push_back(byte >> 4);
            row.push_back(byte & 15);
        }
        // What lies in the padding is index 0, as ImageMagick pads. Its
        // reader refuses a run that would reach past the end of its buffer
        // counted in bytes, not pixels, so the top line holds its width.
        for (size_t x = size_t(width); x < row.size(); ++x) row[x] = 0;
        if (y == height - 1) row.resize(size_t(width));
        EncodeRle4Row(row, bits);
    }
    bits += std::string("\0\1", 2);
    std::string file = plain.substr(0, offBits) + bits;
    Put32(file, 2, uint32_t(file.size()));
    Put32(file, 14 + 16, 2);  // BI_RLE4
    Put32(file, 14 + 20, uint32_t(bits.size()));
    return file;
}

struct Kind {
    const char* name;
    const char* write;  // convert's arguments after the source picture, before the file
    uint32_t header;
    uint16_t bitCount;
    uint32_t compression;
    bool reencode;  // the file made from ImageMagick's 4-bit one
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

const Kind Kinds[] = {
    {"Rle8", "-colors 200 -compress RLE BMP3:", 40, 8, 1, false},
    {"Rle8FewColours", "-colors 12 -compress RLE BMP3:", 40, 8, 1, false},
    {"Rle8LongHeader", "-colors 200 -compress RLE BMP:", 124, 8, 1, false},
    {"Plain4", "-colors 12 BMP3:", 40, 4, 0, false},
    {"Rle4", "-colors 12 BMP3:", 40, 4, 2, true},
};

class ImageMagickFile : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { fixtures::MapDriveC(env.windir(), drive.path()); }
    testenv::Environment env;
    testenv::TempDir drive;
};

TEST_P(ImageMagickFile, ShowsAsImageMagickReadsIt) {
    const Kind& kind = GetParam();
    const int height = 7;
    for (int width : {1, 2, 3, 5, 33, 97, 161, 255, 257}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const std::string name = "W" + std::to_string(width) + ".BMP";
        const std::string file = drive.path() + "/" + name;
        const std::string source = "-size " + std::to_string(width) + "x" + std::to_string(height) + " -seed " +
                                   std::to_string(width) + " plasma:fractal ";
        Convert(source + kind.write + "'" + file + "'");
        // The same picture without run-length data: ImageMagick 6.9 reads
        // run-length files narrower than 4 pixels wrong, so those are
        // compared with how it reads this one.
        const std::string plain = file + ".plain";
        std::string write = kind.write;
        if (size_t at = write.find("-compress RLE "); at != std::string::npos) write.erase(at, 14);
        Convert(source + write + "'" + plain + "'");
        if (kind.reencode) testenv::WriteFile(file, Rle4From(testenv::ReadFile(file)));
        const std::string bytes = testenv::ReadFile(file);
        ASSERT_GT(bytes.size(), 54u);
        // The file is the kind this case is about.
        ASSERT_EQ(Get32(bytes, 14), kind.header);
        ASSERT_EQ(Get16(bytes, 28), kind.bitCount);
        ASSERT_EQ(Get32(bytes, 30), kind.compression);

        platform::Surface expected = AsImageMagickReadsIt(width < 4 ? plain : file, width, height);
        platform::Surface shown = fixtures::ThroughTheRound("C:\\" + name);
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        for (size_t i = 0; i < shown.pixels.size(); ++i) {
            ASSERT_EQ(shown.pixels[i], expected.pixels[i]) << "pixel " << i % width << "," << i / width;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImageMagickFile, ::testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
