// Waking up in the middle of a round: a key typed (through XTEST) at a
// random moment of a paced wipe on a 1920 x 1080 X server, until the
// desktop is back on the screen, against the same key typed while the saver
// waits between pictures, in the same run.
#include <benchmark/benchmark.h>

#include <X11/keysym.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "benchfiles.h"
#include "xscreen.h"

namespace {

constexpr unsigned long Desktop = 0x13579B;
constexpr unsigned KeyX = 53;  // the key code of X on Xvfb's keyboard

struct Setup {
    std::string dir, error;
};

Setup& TheSetup() {
    return xscreen::PreparedOnce<Setup>([](Setup& s) {
        benchfiles::Picture("WAKE", 1920, 1080, 24);
        std::ofstream(s.dir + "/platform.ini", std::ios::app) << "[Display]\nPace=1\n";
        std::ofstream(s.dir + "/control.ini") << "[ScreenSaver.Tessaline]\r\nPath=C:\\\r\nSpeed=3600\r\n";
    });
}

bool Corner(unsigned long colour) { return xscreen::Pixel(0, 0) == colour; }
bool DesktopBack() {
    return xscreen::Pixel(0, 0) == Desktop && xscreen::Pixel(1919, 1079) == Desktop &&
           xscreen::Pixel(960, 540) == Desktop;
}

// Milliseconds from the key to the desktop, typed mid-wipe or once idle.
double OneWake(const Setup& s, bool midRound, std::mt19937& random) {
    xscreen::PaintRoot(Desktop);
    pid_t pid = xscreen::Start({TESSALINE_PROGRAM, "/s"}, s.dir + "/stderr");
    double ms = -1;
    // The first wipe begins over the desktop: a corner turns black.
    if (xscreen::WaitFor([] { return Corner(0); }, 15) >= 0) {
        if (midRound) {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 150));
        } else {
            // Idle: the wipe and the picture are done.
            xscreen::WaitFor([] { return xscreen::Pixel(1919, 1079) == 0 && xscreen::Pixel(960, 540) != 0; }, 15);
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        }
        auto typed = xscreen::Clock::now();
        xscreen::TypeKey(KeyX);
        double seconds = xscreen::WaitFor(DesktopBack, 10, typed);
        if (seconds >= 0) ms = seconds * 1e3;
    }
    xscreen::Stop(pid);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void WakeUpMidRound(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    std::mt19937 random(4711);
    std::vector<double> mid, idle;
    for (auto _ : state) {
        double m = OneWake(s, true, random), i = OneWake(s, false, random);
        if (m < 0 || i < 0) return state.SkipWithError(("no wake-up; see " + s.dir + "/stderr").c_str());
        mid.push_back(m);
        idle.push_back(i);
        state.SetIterationTime(m / 1e3);
    }
    state.counters["ms/mid median"] = Median(mid);
    state.counters["ms/mid worst"] = *std::max_element(mid.begin(), mid.end());
    state.counters["ms/idle median"] = Median(idle);
    state.counters["mid/idle"] = Median(mid) / Median(idle);
}

BENCHMARK(WakeUpMidRound)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
