// Draws the saver's sample pictures and writes each of them in every BMP
// variant the layer reads, into the directory given on the command line.
//
//   makesamples DIR          the sample pictures
//   makesamples --tiny DIR   one 13x7 picture in every variant (fuzz seeds)
//
// Names are DOS 8.3 in upper case: the picture's short German name and the
// variant, e.g. RAD08.BMP (colour wheel, 8 bits) or VERLK24.BMP (gradient,
// core header, 24 bits). Four pictures in 23 variants stay below the 100
// files the saver lists from one directory.
//
// The saver finds the bits behind the colour table by its own rules, which
// know only the 40-byte and the core header. So the longer headers come with
// true colour here (no table to step over); the tiny set, which is not for
// the saver, has them with palettes too, and a gap before the bits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bmpwrite.h"

namespace {

using platform::Surface;

uint32_t Rgb(double r, double g, double b) {
    auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        double x = double((a >> shift) & 0xFF), y = double((b >> shift) & 0xFF);
        return uint32_t(x + (y - x) * t + 0.5) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// Hue 0..1 around the wheel, saturation and value 0..1.
uint32_t Hsv(double h, double s, double v) {
    double sector = std::fmod(h, 1.0) * 6.0;
    int i = int(sector);
    double f = sector - i;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
    case 0:
        return Rgb(v, t, p);
    case 1:
        return Rgb(q, v, p);
    case 2:
        return Rgb(p, v, t);
    case 3:
        return Rgb(p, q, v);
    case 4:
        return Rgb(t, p, v);
    default:
        return Rgb(v, p, q);
    }
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352D;
    x ^= x >> 15;
    x *= 0x846CA68B;
    x ^= x >> 16;
    return x;
}

// Farbrad: a colour wheel in a night sky, whose black the run-length
// variants leave out.
Surface Farbrad() {
    const int w = 400, h = 400;
    const double cx = 200, cy = 200, radius = 170;
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t n = Hash(uint32_t(y * w + x));
            uint32_t sky = n % 700 == 0 ? Rgb(0.6 + (n >> 20) % 40 / 100.0, 0.6, 0.7) : 0;
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double r = std::sqrt(dx * dx + dy * dy);
            double edge = std::clamp(radius - r + 0.5, 0.0, 1.0);
            if (edge <= 0) {
                s.row(y)[x] = sky;
                continue;
            }
            double hue = std::atan2(-dy, dx) / (2 * M_PI) + 1.0;
            uint32_t wheel = Hsv(hue, std::min(1.0, r / radius), 1.0 - 0.25 * (r / radius) * (r / radius));
            s.row(y)[x] = Mix(sky, wheel, edge);
        }
    return s;
}

// Verlauf: four corner colours blended across the picture.
Surface Verlauf() {
    const int w = 640, h = 480;
    const uint32_t tl = 0x102060, tr = 0xC03080, bl = 0x20A090, br = 0xF0C040;
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        double v = double(y) / (h - 1);
        uint32_t left = Mix(tl, bl, v), right = Mix(tr, br, v);
        for (int x = 0; x < w; ++x) s.row(y)[x] = Mix(left, right, double(x) / (w - 1));
    }
    return s;
}

// Karo: a tartan, bands of colour crossing in a twill weave.
Surface Karo() {
    const int w = 512, h = 384;
    struct Band {
        int width;
        uint32_t colour;
    };
    const Band sett[] = {{24, 0x1A3A6B}, {4, 0x000000},  {16, 0x2E6B3A}, {2, 0xF2D64B}, {16, 0x2E6B3A},
                         {4, 0x000000},  {24, 0x1A3A6B}, {6, 0xB22630},  {2, 0xFFFFFF}, {6, 0xB22630}};
    int settWidth = 0;
    for (const Band& b : sett) settWidth += b.width;
    auto bandAt = [&](int pos) {
        int p = pos % settWidth;
        for (const Band& b : sett) {
            if (p < b.width) return b.colour;
            p -= b.width;
        }
        return sett[0].colour;
    };
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The weft shows over the warp on two threads of four, shifted a thread each row.
            bool weft = (x + y) % 4 < 2;
            s.row(y)[x] = weft ? bandAt(y) : bandAt(x);
        }
    return s;
}

// Streifen: diagonal stripes, each with a light fall along it. Odd sizes,
// so that every row needs padding at some bit count.
Surface Streifen() {
    const int w = 321, h = 203;
    const uint32_t colours[] = {0xE63946, 0xF1A208, 0x2A9D8F, 0x264653, 0x8D5B9A, 0xF4F1DE, 0x3D5A80};
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int d = x + 2 * y;
            int stripe = d / 23;
            uint32_t c = colours[stripe % 7];
            if (d % 23 == 0) c = 0xFFFFFF;
            double light = 0.55 + 0.45 * double(x) / (w - 1);
            s.row(y)[x] = Mix(0x000000, c, light);
        }
    return s;
}

// Mini: a small picture with a different colour in every pixel.
Surface Mini() {
    const int w = 13, h = 7;
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.row(y)[x] = Hsv(double(x) / w, 0.4 + 0.6 * y / (h - 1), 0.5 + 0.5 * ((x + y) % 2));
    return s;
}

// A palette of `n` colours that fits the picture: median cut over all its
// pixels, each box giving its mean. Pure black, where the picture has it,
// stays pure black, so that run-length files can leave it out.
std::vector<uint32_t> FittedPalette(const Surface& picture, size_t n) {
    struct Box {
        std::vector<uint32_t> pixels;
        int channel = 0;  // shift of the widest channel
        int range = 0;
    };
    auto measure = [](Box& b) {
        b.range = -1;
        for (int shift : {16, 8, 0}) {
            uint32_t lo = 255, hi = 0;
            for (uint32_t p : b.pixels) {
                lo = std::min(lo, (p >> shift) & 0xFF);
                hi = std::max(hi, (p >> shift) & 0xFF);
            }
            if (int(hi) - int(lo) > b.range) {
                b.range = int(hi) - int(lo);
                b.channel = shift;
            }
        }
    };
    std::vector<Box> boxes(1);
    boxes[0].pixels.assign(picture.pixels.begin(), picture.pixels.end());
    measure(boxes[0]);
    while (boxes.size() < n) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return double(a.range) * double(a.pixels.size()) < double(b.range) * double(b.pixels.size());
        });
        if (widest->range <= 0) break;
        Box& b = *widest;
        int shift = b.channel;
        auto key = [shift](uint32_t p) { return (p >> shift) & 0xFF; };
        auto middle = b.pixels.begin() + ptrdiff_t(b.pixels.size() / 2);
        std::nth_element(b.pixels.begin(), middle, b.pixels.end(),
                         [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
        // Keep equal values on one side, so that neither half is empty.
        uint32_t cut = key(*middle);
        auto split = std::partition(b.pixels.begin(), b.pixels.end(), [&](uint32_t p) { return key(p) < cut; });
        if (split == b.pixels.begin())
            split = std::partition(b.pixels.begin(), b.pixels.end(), [&](uint32_t p) { return key(p) <= cut; });
        Box upper;
        upper.pixels.assign(split, b.pixels.end());
        b.pixels.erase(split, b.pixels.end());
        measure(b);
        measure(upper);
        boxes.push_back(std::move(upper));
    }
    std::vector<uint32_t> palette;
    for (const Box& b : boxes) {
        uint64_t r = 0, g = 0, bl = 0;
        for (uint32_t p : b.pixels) {
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            bl += p & 0xFF;
        }
        uint64_t count = b.pixels.size();
        palette.push_back(uint32_t((r + count / 2) / count) << 16 | uint32_t((g + count / 2) / count) << 8 |
                          uint32_t((bl + count / 2) / count));
    }
    if (std::find(picture.pixels.begin(), picture.pixels.end(), 0u) != picture.pixels.end())
        palette[bmpwrite::NearestIndex(palette, 0)] = 0;
    return palette;
}

struct Variant {
    const char* suffix;
    bmpwrite::Options options;
    size_t fittedColours = 0;  // a palette fitted to the picture, of this many colours
};

std::vector<Variant> Variants(bool tiny) {
    using bmpwrite::Compression;
    using bmpwrite::Header;
    auto v = [](const char* suffix, Header header, int bits, Compression compression = Compression::None) {
        Variant variant{suffix, {}, 0};
        variant.options.header = header;
        variant.options.bitCount = bits;
        variant.options.compression = compression;
        if (bits == 1) variant.fittedColours = 2;
        if (bits == 4) variant.options.palette = bmpwrite::VgaPalette();
        if (bits == 8) variant.fittedColours = 256;
        return variant;
    };
    std::vector<Variant> all = {
        v("01", Header::Info, 1),
        v("04", Header::Info, 4),
        v("08", Header::Info, 8),
        v("16", Header::Info, 16),
        v("24", Header::Info, 24),
        v("32", Header::Info, 32),
        v("K01", Header::Core, 1),
        v("K04", Header::Core, 4),
        v("K08", Header::Core, 8),
        v("K24", Header::Core, 24),
        v("R4", Header::Info, 4, Compression::Rle),
        v("R8", Header::Info, 8, Compression::Rle),
        v("D8", Header::Info, 8, Compression::Rle),
        v("T08", Header::Info, 8),
        v("T24", Header::Info, 24),
        v("F16", Header::Info, 16, Compression::Bitfields),
        v("F32", Header::Info, 32, Compression::Bitfields),
        v("V2", Header::V2, 16, Compression::Bitfields),
        v("V3", Header::V3, 32, Compression::Bitfields),
        v("V4", Header::V4, 24),
        v("V5", Header::V5, 16),
        v("Z08", Header::Info, 8),
        v("P24", Header::Info, 24),
    };
    if (tiny) {
        all.push_back(v("V48", Header::V4, 8));
        all.push_back(v("V54", Header::V5, 4));
        all.push_back(v("V2R8", Header::V2, 8, Compression::Rle));
        all.push_back(v("L08", Header::Info, 8));
        all.push_back(v("L32", Header::Info, 32, Compression::Bitfields));
    }
    for (Variant& variant : all) {
        std::string s = variant.suffix;
        bmpwrite::Options& o = variant.options;
        if (s == "D8") o.rleSkipBlack = true;
        if (s[0] == 'T') o.topDown = true;
        if (s == "F32") o.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
        if (s == "V3") o.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
        if (s == "Z08") {
            variant.fittedColours = 32;
            o.colorsUsed = 32;
        }
        if (s == "P24") {
            o.palette = bmpwrite::VgaPalette();  // a table nothing uses
            o.colorsUsed = 16;
        }
        if (s[0] == 'L') o.gap = 6;
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    const bool tiny = argc == 3 && std::string(argv[1]) == "--tiny";
    if (argc != 2 && !tiny) {
        std::fprintf(stderr, "usage: %s [--tiny] DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[argc - 1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "makesamples: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    struct Picture {
        const char* name;
        Surface pixels;
    };
    std::vector<Picture> pictures;
    if (tiny) {
        pictures = {{"MINI", Mini()}};
    } else {
        pictures = {{"RAD", Farbrad()}, {"VERL", Verlauf()}, {"KARO", Karo()}, {"STRF", Streifen()}};
    }
    const std::vector<Variant> variants = Variants(tiny);
    int written = 0;
    for (const Picture& picture : pictures) {
        std::vector<uint32_t> fitted2 = FittedPalette(picture.pixels, 2);
        std::vector<uint32_t> fitted32 = FittedPalette(picture.pixels, 32);
        std::vector<uint32_t> fitted256 = FittedPalette(picture.pixels, 256);
        for (const Variant& variant : variants) {
            bmpwrite::Options o = variant.options;
            if (variant.fittedColours == 2) o.palette = fitted2;
            if (variant.fittedColours == 32) o.palette = fitted32;
            if (variant.fittedColours == 256) o.palette = fitted256;
            std::string name = std::string(picture.name) + variant.suffix + ".BMP";
            if (!bmpwrite::SaveFile((dir / name).string(), bmpwrite::Write(picture.pixels, o))) {
                std::fprintf(stderr, "makesamples: cannot write %s\n", (dir / name).c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("makesamples: %d pictures in %s\n", written, dir.c_str());
    return 0;
}
