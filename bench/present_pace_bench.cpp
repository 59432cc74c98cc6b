// What showing a wipe as it runs costs: the processor time of a wipe over a
// covering window on the real X backend, at the pace of a period display
// adapter (presented 60 times a second while it runs) against the same wipe
// unpaced (presented once), in one run. Runs in an X server of its own at
// 1920 x 1080 (scripts/bench starts one). The goal is at most 1.5: what is
// sent to the server each frame is only what changed.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <string>

#include "backend/x11/x11_backend.h"
#include "core/pace.h"
#include "core/present.h"
#include "show/show.h"
#include "win16.h"

namespace {

constexpr int W = 1920, H = 1080;

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

HWND Cover(std::string* error) {
    static HWND hwnd = 0;
    static std::string why;
    if (hwnd || !why.empty()) {
        *error = why;
        return hwnd;
    }
    platform::SetBackend(&platform::X11Backend());
    if (!platform::CurrentBackend().open(&why)) {
        *error = why;
        return 0;
    }
    if (GetSystemMetrics(SM_CXSCREEN) != W || GetSystemMetrics(SM_CYSCREEN) != H) {
        *error = why = "the display must be 1920 x 1080 (scripts/bench runs this in Xvfb)";
        return 0;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = 0x0100;
    wc.lpszClassName = "PresentTarget";
    RegisterClass(&wc);
    hwnd = CreateWindowEx(WS_EX_TOPMOST, "PresentTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, W, H, 0, 0, 0x0100, nullptr);
    UpdateWindow(hwnd);
    return hwnd;
}

// A wipe over a screen that is not black, so that every step changes it.
double WipeCpu(HDC dc, int16_t pattern, bool paced) {
    RECT all{0, 0, W, H};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    platform::PresentIfDirty();
    platform::SetPaceOn(paced);
    double start = CpuSeconds();
    BlankScreen(dc, W, H, pattern);
    // What the pace has not shown yet, as the message loop shows it when
    // it next waits.
    platform::PresentIfDirty();
    return CpuSeconds() - start;
}

void PacedWipePresenting(benchmark::State& state) {
    std::string error;
    HWND hwnd = Cover(&error);
    if (!hwnd) {
        state.SkipWithError(error.c_str());
        return;
    }
    HDC dc = GetDC(hwnd);
    const int16_t pattern = int16_t(state.range(0));
    double paced = 0, unpaced = 0;
    for (auto _ : state) {
        unpaced += WipeCpu(dc, pattern, false);
        paced += WipeCpu(dc, pattern, true);
    }
    ReleaseDC(hwnd, dc);
    state.counters["paced/unpaced"] = paced / unpaced;
    state.counters["paced_ms"] = 1000 * paced / double(state.iterations());
    state.counters["unpaced_ms"] = 1000 * unpaced / double(state.iterations());
}

BENCHMARK(PacedWipePresenting)->DenseRange(0, 13)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
