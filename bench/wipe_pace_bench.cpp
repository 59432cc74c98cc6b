// How long each wipe takes at the pace of a period display adapter on a
// 1920 x 1080 screen (the pace turned on through platform.ini, as it is by
// default on a real display): every wipe but the whole screen at once must
// be seen as a movement, and none may take much more than 2 s. These are
// durations the pace is meant to give, not speeds: the figure is seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "backend/headless/headless.h"
#include "shell/shell.h"
#include "show/show.h"

namespace {

constexpr int W = 1920, H = 1080;

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

HWND Screen() {
    static HWND hwnd = 0;
    if (hwnd) return hwnd;
    char dir[] = "/tmp/tessaline-pace-XXXXXX";
    setenv("TESSALINE_WINDIR", mkdtemp(dir), 1);
    std::ofstream(std::string(dir) + "/platform.ini") << "[Display]\nPace=1\n";
    headless::Install(W, H);
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = 0x0100;
    wc.lpszClassName = "PaceTarget";
    RegisterClass(&wc);
    hwnd = CreateWindowEx(WS_EX_TOPMOST, "PaceTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, W, H, 0, 0, 0x0100, nullptr);
    return hwnd;
}

void PacedWipe(benchmark::State& state) {
    HDC dc = GetDC(Screen());
    int16_t pattern = int16_t(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        BlankScreen(dc, W, H, pattern);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    ReleaseDC(Screen(), dc);
    state.counters["seconds"] = seconds / double(state.iterations());
}

BENCHMARK(PacedWipe)->DenseRange(0, 13)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
