// From starting "tessaline /s" to its first picture on the screen, against
// starting a bare SDL program that shows the same BMP file (sdl_viewer), both
// measured the same way in the same run: from fork until the X server's
// screen shows the picture's pixels. Runs in an X server of its own at
// 1920 x 1080 (scripts/bench starts one); the wipes are unpaced, so that
// what is measured is the program and not the period adapter's speed.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "benchfiles.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 1920, H = 1080;

struct Probe {
    int x, y;
    unsigned long pixel;
};

struct Setup {
    Display* display = nullptr;
    std::string dir, picture, error;
    Probe probes[2]{};
};

Setup& TheSetup() {
    static Setup s = [] {
        Setup s;
        s.display = XOpenDisplay(nullptr);
        if (!s.display) {
            s.error = "no X display (scripts/bench runs this in Xvfb)";
            return s;
        }
        Screen* screen = DefaultScreenOfDisplay(s.display);
        if (WidthOfScreen(screen) != W || HeightOfScreen(screen) != H || DefaultDepthOfScreen(screen) != 24) {
            s.error = "the display must be 1920 x 1080 at 24 bits";
            return s;
        }
        benchfiles::Prepare(W, H);
        s.dir = std::getenv("TESSALINE_WINDIR");
        s.picture = benchfiles::Picture("START", W, H, 24);
        std::ofstream(s.dir + "/platform.ini", std::ios::app) << "[Display]\nPace=0\n";
        std::ofstream(s.dir + "/control.ini") << "[ScreenSaver.Tessaline]\nPath=C:\\\nSpeed=3600\n";
        s.probes[0] = {W / 2, H / 2, benchfiles::PicturePixel(W / 2, H / 2, W, H)};
        s.probes[1] = {W / 4, H / 4, benchfiles::PicturePixel(W / 4, H / 4, W, H)};
        return s;
    }();
    return s;
}

bool PictureShown(Setup& s) {
    Window root = DefaultRootWindow(s.display);
    for (const Probe& p : s.probes) {
        XImage* image = XGetImage(s.display, root, p.x, p.y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        if (pixel != p.pixel) return false;
    }
    return true;
}

// Seconds from fork until the picture is on the screen; negative when it
// never came.
double TimeToPicture(Setup& s, const char* program, const char* argument) {
    // A window of the run before may still be on its way out.
    for (int i = 0; i < 5000 && PictureShown(s); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (!freopen((s.dir + "/stderr").c_str(), "a", stderr)) _exit(126);
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    double seconds = -1;
    while (Clock::now() - start < std::chrono::seconds(15)) {
        if (PictureShown(s)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return seconds;
}

void StartToFirstPicture(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    static const bool cleanUp = std::atexit([] { std::filesystem::remove_all(TheSetup().dir); }) == 0;
    (void)cleanUp;
    double saver = 0, floor = 0;
    for (auto _ : state) {
        double viewer = TimeToPicture(s, SDL_VIEWER, s.picture.c_str());
        double start = TimeToPicture(s, TESSALINE_PROGRAM, "/s");
        if (viewer < 0 || start < 0) {
            state.SkipWithError((std::string("no picture within 15 s; see ") + s.dir + "/stderr").c_str());
            return;
        }
        floor += viewer;
        saver += start;
        state.SetIterationTime(start);
    }
    state.counters["ms/start"] = saver / double(state.iterations()) * 1e3;
    state.counters["ms/floor"] = floor / double(state.iterations()) * 1e3;
    state.counters["start/floor"] = saver / floor;
}

BENCHMARK(StartToFirstPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
