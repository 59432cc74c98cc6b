// The layer's picture decoders against ImageMagick, which writes every file
// at test time and reads it back as the reference: each format in its grey,
// palette, true-colour and alpha forms, the camera's eight orientations,
// fitting to three screens, filtering that does not alias, and files that
// lie, end early or are damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/counters.h"
#include "kernel/globalmem.h"
#include "picture/decode.h"
#include "support/magick.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

using platform::Surface;
using platform::picture::DecodePicture;
using platform::picture::Size;

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        rose = dir.path() + "/rose.png";
        alpha = dir.path() + "/alpha.png";
        ASSERT_TRUE(magick::Convert("rose: '" + rose + "'"));
        // The rose with alpha running from clear at the left to solid at the right.
        ASSERT_TRUE(
            magick::Convert("rose: \\( -size 46x70 gradient: -rotate 90 \\) -alpha off -compose CopyOpacity "
                            "-composite PNG32:'" +
                            alpha + "'"));
    }

    // Writes a file with ImageMagick: %R stands for the rose, %A for the
    // rose with alpha.
    std::string Make(const std::string& name, std::string arguments, const std::string& prefix = "") {
        for (auto [mark, path] : {std::pair{"%R", rose}, std::pair{"%A", alpha}})
            for (size_t at; (at = arguments.find(mark)) != std::string::npos;)
                arguments.replace(at, 2, "'" + path + "'");
        std::string path = dir.path() + "/" + name;
        EXPECT_TRUE(magick::Convert(arguments + " " + prefix + "'" + path + "'")) << arguments;
        return path;
    }

    static std::string Bytes(const std::string& path) { return testenv::ReadFile(path); }

    static Surface Decode(const std::string& bytes, Size max = {}) {
        HGLOBAL dib = DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), max);
        Surface s = dibpixels::Of(dib);
        if (dib) GlobalFree(dib);
        return s;
    }

    testenv::Environment env;
    testenv::TempDir dir;
    std::string rose, alpha;
};

struct Form {
    const char* name;
    const char* file;
    const char* arguments;
    const char* prefix;
    int tolerance;          // the decoders' rounding against ImageMagick's
    const char* read = "";  // how ImageMagick is to read it
};

const Form Forms[] = {
    {"JPEG baseline", "a.jpg", "%R -quality 90", "", 1},
    {"JPEG progressive", "a.jpg", "%R -quality 90 -interlace JPEG", "", 1},
    {"JPEG grey", "a.jpg", "%R -colorspace Gray", "", 1},
    {"JPEG without chroma subsampling", "a.jpg", "%R -sampling-factor 1x1", "", 1},
    {"JPEG CMYK", "a.jpg", "%R -colorspace CMYK", "", 2},
    {"PNG 1-bit", "a.png", "%R -monochrome", "", 0},
    {"PNG 8-bit grey", "a.png", "%R -colorspace Gray", "", 0},
    {"PNG 16-bit grey", "a.png", "%R -colorspace Gray -depth 16", "", 1},
    {"PNG palette", "a.png", "%R", "PNG8:", 0},
    {"PNG palette with transparency", "a.png", "%A", "PNG8:", 1},
    {"PNG true colour", "a.png", "%R", "PNG24:", 0},
    {"PNG alpha", "a.png", "%A", "PNG32:", 1},
    {"PNG grey with alpha", "a.png", "%A -colorspace Gray", "", 1},
    {"PNG 48-bit", "a.png", "%R -depth 16", "PNG48:", 1},
    {"PNG 64-bit alpha", "a.png", "%A -depth 16", "PNG64:", 1},
    {"PNG interlaced", "a.png", "%R -interlace PNG", "", 0},
    {"PNG interlaced alpha", "a.png", "%A -interlace PNG", "PNG32:", 1},
    {"WebP lossy", "a.webp", "%R -quality 80", "", 2},
    {"WebP lossy alpha", "a.webp", "%A -quality 80", "", 2},
    {"WebP lossless", "a.webp", "%R -define webp:lossless=true", "", 0},
    {"WebP lossless palette", "a.webp", "%R -colors 16 -define webp:lossless=true", "", 0},
    {"WebP lossless alpha", "a.webp", "%A -define webp:lossless=true", "", 1},
    {"GIF 1-bit", "a.gif", "%R -monochrome", "", 0},
    {"GIF palette", "a.gif", "%R", "", 0},
    {"GIF transparent", "a.gif", "%A", "", 0},
    {"GIF interlaced", "a.gif", "%R -interlace GIF", "", 0},
    {"GIF animated, first frame", "a.gif", "-delay 10 %R \\( %R -negate \\) \\( %R -flip \\)", "", 0},
    // The first frame is the picture, whatever logical screen it lies on.
    {"GIF frame off the origin", "a.gif", "-size 40x30 xc:red -repage 100x80+20+15", "", 0, "+repage"},
};

TEST_F(Pictures, EveryFormIsDrawnAsImageMagickReadsIt) {
    for (const Form& form : Forms) {
        SCOPED_TRACE(form.name);
        std::string path = Make(form.file, form.arguments, form.prefix);
        Surface reference = magick::Read(path, form.read);
        ASSERT_GT(reference.width, 0);
        Surface ours = Decode(Bytes(path));
        ASSERT_EQ(std::pair(ours.width, ours.height), std::pair(reference.width, reference.height));
        EXPECT_LE(dibpixels::MaxDifference(ours, reference), form.tolerance);
    }
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

// The picture a camera stored for each orientation, and what it notes: the
// stored picture turned the other way, so that it shows upright.
TEST_F(Pictures, TheEightOrientationsShowUpright) {
    // 48 x 32 in four colours, so that every turn and mirror shows.
    std::string upright = Make("upright.png",
                               "\\( -size 24x16 xc:red xc:lime +append \\) \\( -size 24x16 xc:blue xc:yellow "
                               "+append \\) -append +repage");
    const Surface expected = magick::Read(upright);
    const struct {
        const char* orient;
        const char* undo;
    } cases[] = {{"TopLeft", ""},
                 {"TopRight", "-flop"},
                 {"BottomRight", "-rotate 180"},
                 {"BottomLeft", "-flip"},
                 {"LeftTop", "-transpose"},
                 {"RightTop", "-rotate -90"},
                 {"RightBottom", "-transverse"},
                 {"LeftBottom", "-rotate 90"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orient);
        std::string path = dir.path() + "/" + c.orient + ".jpg";
        ASSERT_TRUE(magick::WriteJpegWithExif(upright, path, std::string(c.undo) + " -orient " + c.orient));
        Surface ours = Decode(Bytes(path));
        ASSERT_EQ(std::pair(ours.width, ours.height), std::pair(48, 32));
        // JPEG blurs the edges between the colours; the middle of each
        // quarter is plain.
        for (auto [x, y] : {std::pair{12, 8}, {36, 8}, {12, 24}, {36, 24}})
            EXPECT_LE(dibpixels::MaxDifference(Surface(1, 1, ours.at(x, y)), Surface(1, 1, expected.at(x, y))), 8)
                << x << "," << y;
    }
}

// Quarters of four colours, so that where a part lands shows after fitting.
std::string Quarters(int width, int height) {
    auto w = std::to_string(width / 2), h = std::to_string(height / 2);
    return "\\( -size " + w + "x" + h + " xc:red xc:lime +append \\) \\( -size " + w + "x" + h +
           " xc:blue xc:yellow +append \\) -append +repage";
}

TEST_F(Pictures, LargePicturesFitTheScreenExactly) {
    const Size screens[] = {{1920, 1080}, {1024, 768}, {1024 + 800, 768}};
    const struct {
        const char* shape;
        int width, height;
    } shapes[] = {{"landscape", 4000, 2400}, {"portrait", 1600, 3000}, {"panorama", 9000, 1000}};
    for (const char* file : {"q.jpg", "q.png"}) {
        for (const auto& shape : shapes) {
            std::string bytes = Bytes(Make(file, Quarters(shape.width, shape.height)));
            for (Size screen : screens) {
                SCOPED_TRACE(std::string(file) + " " + shape.shape + " on " + std::to_string(screen.width) + "x" +
                             std::to_string(screen.height));
                Surface s = Decode(bytes, screen);
                ASSERT_GT(s.width, 0);
                EXPECT_LE(s.width, screen.width);
                EXPECT_LE(s.height, screen.height);
                EXPECT_TRUE(s.width == screen.width || s.height == screen.height);
                // The other side keeps the shape to within rounding.
                EXPECT_LE(std::abs(double(s.width) * shape.height / shape.width - s.height), 1.0);
                const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
                for (int q = 0; q < 4; ++q) {
                    Surface at(1, 1, s.at((q % 2 ? 3 : 1) * s.width / 4, (q / 2 ? 3 : 1) * s.height / 4));
                    EXPECT_LE(dibpixels::MaxDifference(at, Surface(1, 1, colours[q])), 8) << "quarter " << q;
                }
            }
        }
    }
}

TEST_F(Pictures, PicturesThatFitKeepTheirSize) {
    std::string bytes = Bytes(Make("small.png", "%R"));
    Surface own = Decode(bytes);
    EXPECT_EQ(dibpixels::MaxDifference(Decode(bytes, {70, 46}), own), 0);
    EXPECT_EQ(dibpixels::MaxDifference(Decode(bytes, {1920, 1080}), own), 0);
}

// Far beyond 8 to 1 the library's filter breaks down; such reductions are
// made in steps, and a plain colour stays that colour.
TEST_F(Pictures, ExtremeReductionsKeepTheirColour) {
    const struct {
        Size source, screen, shown;
    } cases[] = {
        {{24, 16000}, {64, 48}, {1, 48}},
        {{16000, 10}, {640, 480}, {640, 1}},
        {{6000, 6000}, {64, 48}, {48, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.width) + "x" + std::to_string(c.source.height));
        std::string path = Make("plain.png", "-size " + std::to_string(c.source.width) + "x" +
                                                 std::to_string(c.source.height) + " xc:'#3366CC'");
        Surface s = Decode(Bytes(path), c.screen);
        ASSERT_EQ((Size{s.width, s.height}), c.shown);
        EXPECT_LE(dibpixels::MaxDifference(s, Surface(s.width, s.height, 0x3366CC)), 2);
    }
}

// A pattern of single black and white pixels averages to grey once shrunk;
// a filter that only picks or blends neighbours leaves stripes and moiré.
TEST_F(Pictures, ShrinkingDoesNotAlias) {
    for (Size source : {Size{3552, 1998}, Size{5338, 3002}, Size{7104, 3996}}) {
        SCOPED_TRACE(std::to_string(source.width));
        std::string path = Make("fine.png", "-size " + std::to_string(source.width) + "x" +
                                                std::to_string(source.height) + " pattern:gray50");
        Surface s = Decode(Bytes(path), {1920, 1080});
        ASSERT_GT(s.width, 0);
        int low = 255, high = 0;
        for (uint32_t p : s.pixels) {
            low = std::min(low, int(p & 0xFF));
            high = std::max(high, int(p & 0xFF));
        }
        EXPECT_GE(low, 100);
        EXPECT_LE(high, 156);
    }
}

// --- files that lie, end early or are damaged -------------------------------

uint32_t Crc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string PngChunk(const std::string& type, const std::string& data) {
    return Be32(uint32_t(data.size())) + type + data + Be32(Crc(type + data));
}

// A PNG file whose header claims the size, with a little image data behind.
std::string ClaimingPng(uint32_t width, uint32_t height) {
    std::string header = Be32(width) + Be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string idat("\x78\x9c\x63\x60\x00\x00\x00\x04\x00\x01", 10);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", idat) +
           PngChunk("IEND", "");
}

// Replaces the frame size of a JPEG file's first SOF segment.
std::string ClaimingJpeg(std::string jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = char(height >> 8), jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8), jpeg[i + 8] = char(width);
            return jpeg;
        }
    }
    return {};
}

// A GIF file with a frame of the given size (and the data of one pixel) on
// a logical screen of the given size.
std::string ClaimingGif(uint16_t width, uint16_t height, uint16_t frameWidth = 1, uint16_t frameHeight = 1) {
    std::string gif = "GIF89a";
    gif += {char(width), char(width >> 8), char(height), char(height >> 8), char(0x80), 0, 0};
    gif += std::string("\0\0\0\xFF\xFF\xFF", 6);  // two colours
    gif += std::string("\x2C\0\0\0\0", 5);        // the frame
    gif += {char(frameWidth), char(frameWidth >> 8), char(frameHeight), char(frameHeight >> 8), 0};
    gif += std::string("\x02\x02\x44\x01\x00", 5) + "\x3B";  // its data, then the end
    return gif;
}

size_t PeakResidentGrowth(const std::function<void()>& work) {
    auto status = [](const char* key) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key, 0) == 0) return size_t(std::stoull(line.substr(std::strlen(key)))) * 1024;
        return size_t(0);
    };
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    size_t before = status("VmRSS:");
    work();
    return status("VmHWM:") - before;
}

TEST_F(Pictures, LyingDamagedAndTruncatedFilesAreRefusedWithoutLargeAllocations) {
    const std::string jpeg = Bytes(Make("b.jpg", "%R"));
    const std::string progressive = Bytes(Make("p.jpg", "%R -interlace JPEG"));
    const std::string png = Bytes(Make("b.png", "%R", "PNG24:"));
    const std::string webp = Bytes(Make("b.webp", "%R -define webp:lossless=true"));
    const std::string gif = Bytes(Make("b.gif", "%R"));
    ASSERT_FALSE(Decode(ClaimingGif(1, 1)).pixels.empty());  // the forgeries are sound apart from their claims
    ASSERT_FALSE(Decode(ClaimingJpeg(jpeg, 70, 46)).pixels.empty());

    std::string badCrc = png;
    badCrc[badCrc.find("IDAT") + 6] ^= 0x55;  // inside the data, so the CRC no longer matches
    std::string webpHuge = webp;
    // The lossless header's 14-bit sides, both at their largest.
    webpHuge[21] = char(0xFF), webpHuge[22] = char(0xFF), webpHuge[23] = char(0xFF), webpHuge[24] = char(0x0F);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"PNG claiming 100000 x 100000", ClaimingPng(100000, 100000)},
        {"PNG claiming 30000 x 30000", ClaimingPng(30000, 30000)},
        {"PNG claiming 8000 x 8000 in a few bytes", ClaimingPng(8000, 8000)},
        {"PNG with a wrong CRC", badCrc},
        {"PNG cut in its data", png.substr(0, png.size() / 2)},
        {"JPEG claiming 65535 x 65535", ClaimingJpeg(jpeg, 65535, 65535)},
        {"progressive JPEG claiming 65535 x 65535", ClaimingJpeg(progressive, 65535, 65535)},
        {"JPEG cut in its data", jpeg.substr(0, jpeg.size() / 2)},
        {"progressive JPEG cut in its data", progressive.substr(0, progressive.size() / 2)},
        {"WebP claiming 16384 x 16384", webpHuge},
        {"WebP cut in its data", webp.substr(0, webp.size() / 2)},
        {"GIF frame claiming 65535 x 65535", ClaimingGif(65535, 65535, 65535, 65535)},
        {"GIF frame claiming 8000 x 8000 in a few bytes", ClaimingGif(8000, 8000, 8000, 8000)},
        {"GIF cut in its data", gif.substr(0, gif.size() / 2)},
        {"nothing but a signature", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s;
        for (Size max : {Size{1920, 1080}, Size{}}) {
            platform::ResetLargestGlobalAlloc();
            size_t grown = PeakResidentGrowth([&] { s = Decode(c.bytes, max); });
            EXPECT_TRUE(s.pixels.empty());
            EXPECT_LT(grown, size_t(16) << 20);
            EXPECT_LT(platform::LargestGlobalAllocSinceReset(), size_t(1) << 20);
        }
    }
    // A logical screen is background that no data describes: however large,
    // only the frame is made.
    platform::ResetLargestGlobalAlloc();
    Surface frame = Decode(ClaimingGif(65535, 65535));
    EXPECT_EQ(std::pair(frame.width, frame.height), std::pair(1, 1));
    EXPECT_LT(platform::LargestGlobalAllocSinceReset(), size_t(1) << 20);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

// EXIF is a structure of offsets; bad ones lose the orientation, not the
// picture.
TEST_F(Pictures, BrokenExifLeavesThePictureUpright) {
    std::string jpeg = Bytes(Make("e.jpg", "%R -quality 100"));
    auto withExif = [&](const std::string& tiff) {
        std::string body = std::string("Exif\0\0", 6) + tiff;
        std::string segment = "\xFF\xE1";
        segment += {char((body.size() + 2) >> 8), char((body.size() + 2) & 0xFF)};
        return jpeg.substr(0, 2) + segment + body + jpeg.substr(2);
    };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // An IFD with the orientation 6, whose next IFD is at `next`.
    auto ifd = [&](uint32_t next) { return le16(1) + le16(0x0112) + le16(3) + le32(1) + le32(6) + le32(next); };
    const std::string tiff = "II*" + std::string(1, '\0') + le32(8);
    const struct {
        const char* name;
        std::string exif;
        int width;
    } cases[] = {
        {"sound", tiff + ifd(0), 46},  // turned: the sound one is read
        {"first IFD far outside", "II*" + std::string(1, '\0') + le32(0x7FFFFFF0), 70},
        {"IFD that loops to itself", tiff + ifd(8), 46},
        {"entry count past the end", tiff + le16(0xFFFF) + le16(0x0112), 70},
        {"value offset outside",
         tiff + le16(1) + le16(0x0112) + le16(3) + le32(0x40000000) + le32(0xFFFFFFF0) + le32(0), 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s = Decode(withExif(c.exif));
        EXPECT_EQ(s.width, c.width);
    }
}

}  // namespace
