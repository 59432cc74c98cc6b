// A wipe and a display round on a 1920 x 1080 screen, each against a floor
// measured in the same iterations.
//  - Pattern 0 (36,185-odd rectangles per screen of this size) per
//    rectangle, against a plain loop that clips the same rectangles and
//    fills their rows in a buffer of the screen's size.
//  - A round without its wipe (pattern 5, one blit, is what the round does
//    here; its cost is measured and taken off) for a 1920 x 1080 24-bit
//    picture, against reading the file and one pass over its pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "benchfiles.h"
#include "config/settings.h"
#include "gdi/trace.h"
#include "shell/shell.h"
#include "show/show.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 1920, H = 1080;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Rect {
    int x, y, w, h;
};

std::vector<Rect> PatternZeroRects() {
    std::vector<Rect> out;
    for (int p = 0; p <= 10; ++p)
        for (int x = p - 10; x < W + 10; x += 10)
            for (int y = p - 10; y < H + 10; y += 10) out.push_back(Rect{x - p + 5, y - p + 5, p, p});
    return out;
}

void PlainFill(std::vector<uint32_t>& screen, const std::vector<Rect>& rects) {
    for (const Rect& r : rects) {
        int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        int x1 = std::min(r.x + r.w, W), y1 = std::min(r.y + r.h, H);
        for (int y = y0; y < y1; ++y) std::fill_n(screen.data() + size_t(y) * W + x0, std::max(0, x1 - x0), 0u);
    }
    benchmark::ClobberMemory();
}

// The saver's own window on the headless screen, made as the program makes it.
void StartSaver() {
    static bool started = false;
    if (started) return;
    started = true;
    benchfiles::Prepare(W, H);
    benchfiles::Picture("RUNDE", W, H, 24);
    std::string windir = std::getenv("TESSALINE_WINDIR");
    std::ofstream(windir + "/control.ini") << "[ScreenSaver.Tessaline]\nPath=C:\\\n";
    AppInstance = 0x0100;
    LoadString(AppInstance, 1007, ProfileTexts.SaverSection, sizeof ProfileTexts.SaverSection);
    if (!CreateSaverWindow(AppInstance, 0)) std::abort();
}

void PatternZeroPerRectangle(benchmark::State& state) {
    StartSaver();
    HDC dc = GetDC(SaverWindow);
    std::vector<Rect> rects = PatternZeroRects();
    std::vector<uint32_t> screen(size_t(W) * H, 0xFFFFFF);
    double floor = 0, wipe = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        PlainFill(screen, rects);
        auto t1 = Clock::now();
        BlankScreen(dc, W, H, 0);
        auto t2 = Clock::now();
        floor += Seconds(t0, t1);
        wipe += Seconds(t1, t2);
    }
    ReleaseDC(SaverWindow, dc);
    state.counters["rectangles"] = double(rects.size());
    state.counters["ns/rectangle"] = wipe / double(state.iterations()) / double(rects.size()) * 1e9;
    state.counters["wipe/floor"] = wipe / floor;
}

// A seed whose second number picks pattern 5, so that the round's wipe is one
// blit of the whole screen.
unsigned SeedForWholeScreenWipe() {
    for (unsigned seed = 1;; ++seed) {
        win16crt::srand(seed);
        win16crt::rand();
        if (win16crt::rand() % 14 == 5) return seed;
    }
}

void RoundWithoutWipe(benchmark::State& state) {
    StartSaver();
    std::string path = benchfiles::Picture("RUNDE", W, H, 24);
    unsigned seed = SeedForWholeScreenWipe();
    HDC dc = GetDC(SaverWindow);
    double floor = 0, round = 0, wipe = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::unique_ptr<uint8_t[]> file(new uint8_t[size_t(size)]);
        size_t got = std::fread(file.get(), 1, size_t(size), f);
        std::fclose(f);
        uint64_t sum = 0;
        for (size_t i = 54; i + 2 < got; i += 3) sum += file[i] + file[i + 1] + file[i + 2];
        benchmark::DoNotOptimize(sum);
        auto t1 = Clock::now();
        win16crt::srand(seed);
        ShowNextPicture();
        auto t2 = Clock::now();
        BlankScreen(dc, W, H, 5);
        auto t3 = Clock::now();
        floor += Seconds(t0, t1);
        round += Seconds(t1, t2);
        wipe += Seconds(t2, t3);
    }
    ReleaseDC(SaverWindow, dc);
    state.counters["round/floor"] = (round - wipe) / floor;
}

BENCHMARK(PatternZeroPerRectangle)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RoundWithoutWipe)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
