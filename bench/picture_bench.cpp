// Fitting today's pictures to a 1920 x 1080 screen, from the file to the
// device bitmap, against the bare library decode of the same file measured
// in the same iterations:
// - a 6000 x 4000 JPEG against libjpeg-turbo's decode of it at the scale
//   that the fit uses (1/2), and against a decode at full size followed by
//   the same scaling down as the layer's;
// - a 4000 x 3000 PNG against libpng's decode of it;
// - the JPEG's peak memory, in a fresh process, against the scaled decode's
//   pixels plus the device bitmap's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "benchfiles.h"
#include "picture/scaler.h"
#include "pictures.h"
#include "show/show.h"

#include <jpeglib.h>
#include <png.h>

namespace {

using benchfiles::Clock;
using benchfiles::Seconds;

constexpr int ScreenWidth = 1920, ScreenHeight = 1080;

// Something like a photograph: smooth shapes and some grain, so that the
// files have the size and the entropy of real ones.
std::vector<uint8_t> PhotoRows(int width, int height) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245 + 12345;
            int grain = int(seed >> 27) - 16;
            uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            int r = 128 + 100 * x / width - 50 * y / height, g = 60 + 120 * y / height, b = 200 - 150 * x / width;
            p[0] = uint8_t(std::clamp(r + grain, 0, 255));
            p[1] = uint8_t(std::clamp(g + grain, 0, 255));
            p[2] = uint8_t(std::clamp(b + grain / 2, 0, 255));
        }
    }
    return rgb;
}

std::string WriteJpeg(const std::string& path, int width, int height) {
    std::vector<uint8_t> rgb = PhotoRows(width, height);
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[size_t(c.next_scanline) * size_t(width) * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return path;
}

std::string WritePng(const std::string& path, int width, int height) {
    std::vector<uint8_t> rgb = PhotoRows(width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) std::abort();
    return path;
}

// The round's chain for a fitted picture, file to device bitmap.
void Fitted(const std::string& dosPath) {
    HFILE file = OpenPictureFile(dosPath.c_str());
    HGLOBAL dib = ReadPictureFile(file, ScreenWidth, ScreenHeight);
    HPALETTE pal = CreateDibPalette(dib);
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);
    _close(file);
    if (!bmp) std::abort();
    DeleteObject(bmp);
    if (pal) DeleteObject(pal);
    GlobalFree(dib);
}

// libjpeg-turbo alone: the file decoded at 1/denominator into 32-bit rows.
std::vector<uint8_t> BareJpeg(const std::string& path, unsigned denominator) {
    FILE* f = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct d;
    jpeg_error_mgr e;
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    d.scale_num = 1;
    d.scale_denom = denominator;
    d.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&d);
    std::vector<uint8_t> pixels(size_t(d.output_width) * d.output_height * 4);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &pixels[size_t(d.output_scanline) * d.output_width * 4];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    benchmark::DoNotOptimize(pixels.data());
    return pixels;
}

// A full-size decode, then the layer's scaling down to the fitted size.
void FullThenScaled(const std::string& path, int width, int height) {
    std::vector<uint8_t> full = BareJpeg(path, 1);
    using platform::picture::Size;
    auto scaler = platform::picture::Scaler::Make(Size{width, height}, Size{1620, 1080});
    for (int y = 0; y < height; ++y) scaler->Row(reinterpret_cast<const uint32_t*>(&full[size_t(y) * width * 4]));
    benchmark::DoNotOptimize(scaler->At(0, 0));
}

void BarePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) std::abort();
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) std::abort();
    benchmark::DoNotOptimize(pixels.data());
}

std::string JpegFile() {
    static std::string path;
    if (path.empty()) {
        benchfiles::Prepare(ScreenWidth, ScreenHeight);
        path = WriteJpeg(benchfiles::HostPath("FOTO.JPG"), 6000, 4000);
    }
    return path;
}

void JpegFitted(benchmark::State& state) {
    std::string path = JpegFile();
    double ours = 0, bare = 0, full = 0, fullAlone = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Fitted("C:\\FOTO.JPG");
        auto t1 = Clock::now();
        BareJpeg(path, 2);
        auto t2 = Clock::now();
        FullThenScaled(path, 6000, 4000);
        auto t3 = Clock::now();
        BareJpeg(path, 1);
        auto t4 = Clock::now();
        ours += Seconds(t0, t1);
        bare += Seconds(t1, t2);
        full += Seconds(t2, t3);
        fullAlone += Seconds(t3, t4);
    }
    state.counters["fit/scaled decode"] = ours / bare;
    state.counters["fit/(full decode+scale)"] = ours / full;
    // What the DCT's scaling saves of the decode itself: the bound on the
    // figure above, since the entropy decoding stays whole.
    state.counters["scaled decode/full decode"] = bare / fullAlone;
}

void PngFitted(benchmark::State& state) {
    benchfiles::Prepare(ScreenWidth, ScreenHeight);
    std::string path = WritePng(benchfiles::HostPath("BILD.PNG"), 4000, 3000);
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Fitted("C:\\BILD.PNG");
        auto t1 = Clock::now();
        BarePng(path);
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        bare += Seconds(t1, t2);
    }
    state.counters["fit/png decode"] = ours / bare;
}

// Peak memory of one fitted JPEG in a fresh process (this program started
// again), against the pixels of the scaled decode (3000 x 2000, 32 bits)
// plus those of the device bitmap (1620 x 1080).
void JpegPeakMemory(benchmark::State& state) {
    JpegFile();
    double budget = 3000.0 * 2000 * 4 + 1620.0 * 1080 * 4;
    double ratio = 0;
    for (auto _ : state) ratio = benchfiles::PeakGrowthInChild("picture_bench", "C:\\FOTO.JPG") / budget;
    state.counters["peak/(scaled decode+bitmap)"] = ratio;
}

int PeakChild(const char* dos) {
    benchfiles::Attach(ScreenWidth, ScreenHeight);
    return benchfiles::ReportPeakGrowth([dos] { Fitted(dos); });
}

BENCHMARK(JpegFitted)->Name("JPEG 6000x4000 fitted to 1920x1080")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PngFitted)->Name("PNG 4000x3000 fitted to 1920x1080")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(JpegPeakMemory)->Name("JPEG 6000x4000 fitted to 1920x1080")->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchfiles::MapLargeBlocksAlone();
    if (argc == 3 && std::string(argv[1]) == "--peak-child") return PeakChild(argv[2]);
    // The pictures are large; they go when the run ends.
    std::atexit([] {
        for (const char* name : {"FOTO.JPG", "BILD.PNG"}) std::remove(benchfiles::HostPath(name).c_str());
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
