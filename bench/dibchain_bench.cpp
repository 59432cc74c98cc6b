// The BMP chain of a display round (ReadDibFile, CreateDibPalette,
// CreateDeviceBitmap) against a floor measured in the same iterations:
// reading the whole file into a fresh buffer of its size, plus writing one
// 32-bit pixel per picture pixel into another fresh buffer. SDL's loader
// with a conversion to 32 bits runs on the same file for comparison, and
// the device bitmap alone is held against copying its pixels from one warm
// buffer to another: how close its row conversion comes to memory speed.
// Round after round, the CPU time and the page faults of the chain are
// held against the floor's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "benchfiles.h"
#include "show/show.h"

namespace {

using benchfiles::Clock;
using benchfiles::Seconds;

void Floor(const std::string& path, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    std::unique_ptr<uint8_t[]> file(new uint8_t[size_t(size)]);
    size_t got = std::fread(file.get(), 1, size_t(size), f);
    std::fclose(f);
    benchmark::DoNotOptimize(got);
    size_t pixels = size_t(width) * size_t(height);
    std::unique_ptr<uint32_t[]> out(new uint32_t[pixels]);
    for (size_t i = 0; i < pixels; ++i) out[i] = uint32_t(i);
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
}

// The chain as a round runs it; `bitmap` gets the seconds that
// CreateDeviceBitmap took.
void Chain(const std::string& dosPath, double* bitmap = nullptr) {
    HFILE file = OpenPictureFile(dosPath.c_str());
    HGLOBAL dib = ReadDibFile(file);
    HPALETTE pal = CreateDibPalette(dib);
    auto t0 = Clock::now();
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);
    if (bitmap) *bitmap += Seconds(t0, Clock::now());
    _close(file);
    if (!bmp) std::abort();
    DeleteObject(bmp);
    if (pal) DeleteObject(pal);
    GlobalFree(dib);
}

void Sdl(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    benchmark::DoNotOptimize(converted->pixels);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(loaded);
}

void ChainAgainstFloor(benchmark::State& state, const char* name, int width, int height, int bits) {
    benchfiles::Prepare();
    std::string path = benchfiles::Picture(name, width, height, bits);
    std::string dos = benchfiles::DosPath(name);
    const size_t pixelBytes = size_t(width) * size_t(height) * 4;
    std::vector<uint8_t> from(pixelBytes, 1), to(pixelBytes, 2);
    double floor = 0, chain = 0, sdl = 0, bitmap = 0, copy = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Floor(path, width, height);
        auto t1 = Clock::now();
        Chain(dos, &bitmap);
        auto t2 = Clock::now();
        Sdl(path);
        auto t3 = Clock::now();
        std::memcpy(to.data(), from.data(), pixelBytes);
        benchmark::DoNotOptimize(to.data());
        auto t4 = Clock::now();
        floor += Seconds(t0, t1);
        chain += Seconds(t1, t2);
        sdl += Seconds(t2, t3);
        copy += Seconds(t3, t4);
    }
    state.counters["chain/floor"] = chain / floor;
    state.counters["sdl/floor"] = sdl / floor;
    state.counters["chain/sdl"] = chain / sdl;
    state.counters["bitmap/pixel copy"] = bitmap / copy;
}

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long MinorFaults() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Rounds one after the other, as the show runs them: CPU time (the
// kernel's included) and page faults of the chain against the floor's. A
// round before the first one measured stands for the round before.
void RoundAgainstFloor(benchmark::State& state, const char* name, int width, int height, int bits) {
    benchfiles::Prepare();
    std::string path = benchfiles::Picture(name, width, height, bits);
    std::string dos = benchfiles::DosPath(name);
    Chain(dos);
    double floorCpu = 0, roundCpu = 0;
    long floorFaults = 0, roundFaults = 0;
    for (auto _ : state) {
        double c0 = CpuSeconds();
        long f0 = MinorFaults();
        Floor(path, width, height);
        double c1 = CpuSeconds();
        long f1 = MinorFaults();
        Chain(dos);
        double c2 = CpuSeconds();
        long f2 = MinorFaults();
        floorCpu += c1 - c0;
        roundCpu += c2 - c1;
        floorFaults += f1 - f0;
        roundFaults += f2 - f1;
    }
    const double rounds = double(state.iterations());
    state.counters["round cpu/floor cpu"] = roundCpu / floorCpu;
    state.counters["round faults/floor faults"] = double(roundFaults) / double(floorFaults);
    // Absolute figures, for comparing builds; the table leaves them out.
    state.counters["round_cpu_ms"] = roundCpu * 1e3 / rounds;
    state.counters["round_page_faults"] = double(roundFaults) / rounds;
    state.counters["floor_cpu_ms"] = floorCpu * 1e3 / rounds;
    state.counters["floor_page_faults"] = double(floorFaults) / rounds;
}

// Peak memory of one chain in a fresh process (this program started again),
// against the file's size plus the device bitmap's pixels.
void ChainPeakMemory(benchmark::State& state, const char* name, int width, int height, int bits) {
    benchfiles::Prepare();
    std::string path = benchfiles::Picture(name, width, height, bits);
    std::string dos = benchfiles::DosPath(name);
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    double fileSize = double(std::ftell(f));
    std::fclose(f);
    double budget = fileSize + double(width) * height * 4;
    double ratio = 0;
    for (auto _ : state) ratio = benchfiles::PeakGrowthInChild("dibchain_bench", dos.c_str()) / budget;
    state.counters["peak/(file+bitmap)"] = ratio;
}

// The child of ChainPeakMemory: one chain, and how much the peak grew.
int PeakChild(const char* dos) {
    benchfiles::Attach();
    return benchfiles::ReportPeakGrowth([dos] { Chain(dos); });
}

BENCHMARK_CAPTURE(ChainAgainstFloor, photo_4000x3000_24bit, "FOTO24", 4000, 3000, 24)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(ChainAgainstFloor, screen_1920x1080_8bit, "BILD08", 1920, 1080, 8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(RoundAgainstFloor, round_4000x3000_24bit, "FOTO24", 4000, 3000, 24)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(ChainPeakMemory, photo_4000x3000_24bit, "FOTO24", 4000, 3000, 24)->Iterations(1);
BENCHMARK_CAPTURE(ChainPeakMemory, screen_1920x1080_8bit, "BILD08", 1920, 1080, 8)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchfiles::MapLargeBlocksAlone();
    if (argc == 3 && std::string(argv[1]) == "--peak-child") return PeakChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
