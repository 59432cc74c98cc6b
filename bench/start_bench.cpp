// From starting a program to what a user sees of it, on a real X server of
// 1920 x 1080 (scripts/bench starts one), each against a peer that does the
// same, measured the same way in the same run:
//  - "tessaline /s" (its wipes unpaced) until its first picture is on the
//    screen, against feh showing the same file full screen;
//  - "tessaline /s" with a password until the lock is engaged (the keyboard
//    and the pointer held, a window over the whole screen, as another
//    client sees it), against i3lock locking the same display.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <thread>

#include "benchfiles.h"
#include "xscreen.h"

namespace {

constexpr unsigned long Desktop = 0x13579B;

struct Setup {
    std::string dir, picture, error;
    int probes[2][2] = {{960, 540}, {480, 270}};
    unsigned long pixels[2] = {};
};

Setup& TheSetup() {
    return xscreen::PreparedOnce<Setup>([](Setup& s) {
        s.picture = benchfiles::Picture("START", 1920, 1080, 24);
        std::ofstream(s.dir + "/platform.ini", std::ios::app) << "[Display]\nPace=0\n";
        for (int i = 0; i < 2; ++i) s.pixels[i] = benchfiles::PicturePixel(s.probes[i][0], s.probes[i][1], 1920, 1080);
    });
}

void Settings(const Setup& s, bool protectedLock) {
    std::ofstream ini(s.dir + "/control.ini");
    ini << "[ScreenSaver.Tessaline]\r\nPath=C:\\\r\nSpeed=3600\r\nPWProtected=" << (protectedLock ? 1 : 0) << "\r\n";
}

bool PictureShown(const Setup& s) {
    for (int i = 0; i < 2; ++i)
        if (xscreen::Pixel(s.probes[i][0], s.probes[i][1]) != s.pixels[i]) return false;
    return true;
}

bool LockEngaged() { return xscreen::ScreenCovered() && !xscreen::KeyboardFree() && !xscreen::PointerFree(); }

// Seconds from fork until `seen` holds; negative when it never did.
double TimeUntil(const std::vector<std::string>& argv, const std::function<bool()>& seen, const Setup& s) {
    xscreen::PaintRoot(Desktop);
    // What the run before showed may still be on its way out.
    xscreen::WaitFor([&] { return !seen(); }, 5);
    auto start = xscreen::Clock::now();
    pid_t pid = xscreen::Start(argv, s.dir + "/stderr");
    double seconds = xscreen::WaitFor(seen, 15, start);
    xscreen::Stop(pid);
    return seconds;
}

void Report(benchmark::State& state, double ours, double peer, const char* name) {
    state.counters["ms/ours"] = ours / double(state.iterations()) * 1e3;
    state.counters["ms/peer"] = peer / double(state.iterations()) * 1e3;
    state.counters[name] = ours / peer;
}

void StartToFirstPicture(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    Settings(s, false);
    double ours = 0, peer = 0;
    auto shown = [&] { return PictureShown(s); };
    for (auto _ : state) {
        double feh = TimeUntil({"feh", "-F", "--hide-pointer", s.picture}, shown, s);
        double start = TimeUntil({TESSALINE_PROGRAM, "/s"}, shown, s);
        if (feh < 0 || start < 0)
            return state.SkipWithError(("no picture within 15 s; see " + s.dir + "/stderr").c_str());
        peer += feh;
        ours += start;
        state.SetIterationTime(start);
    }
    Report(state, ours, peer, "start/feh");
}

void StartToLockEngaged(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    Settings(s, true);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        double i3lock = TimeUntil({"i3lock", "-n", "-c", "000000"}, LockEngaged, s);
        double lock = TimeUntil({TESSALINE_PROGRAM, "/s"}, LockEngaged, s);
        if (i3lock < 0 || lock < 0)
            return state.SkipWithError(("no lock within 15 s; see " + s.dir + "/stderr").c_str());
        peer += i3lock;
        ours += lock;
        state.SetIterationTime(lock);
    }
    Report(state, ours, peer, "lock/i3lock");
}

BENCHMARK(StartToFirstPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(StartToLockEngaged)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
