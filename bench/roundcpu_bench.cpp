// The processor time of one change of picture in the real program on a
// 1920 x 1080 X server: the second round of "tessaline /s" (the first one
// also starts the program), read from the kernel's count of its run time,
//  - paced (the wipes at the pace of a period display adapter) against the
//    same round unpaced, in the same run;
//  - unpaced, for a 4000 x 3000 picture, against feh showing the same file
//    fitted to the screen (-Z), from its start until it shows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "benchfiles.h"
#include "xscreen.h"

namespace {

constexpr unsigned long Desktop = 0x13579B;

struct Setup {
    std::string dir, error, big;
};

Setup& TheSetup() {
    return xscreen::PreparedOnce<Setup>([](Setup& s) {
        std::filesystem::create_directory(s.dir + "/hd");
        std::filesystem::create_directory(s.dir + "/big");
        std::filesystem::rename(benchfiles::Picture("ROUNDHD", 1920, 1080, 24), s.dir + "/hd/ROUNDHD.BMP");
        s.big = s.dir + "/big/ROUND4K.BMP";
        std::filesystem::rename(benchfiles::Picture("ROUND4K", 4000, 3000, 24), s.big);
    });
}

void Settings(const Setup& s, const char* directory, bool paced) {
    std::ofstream(s.dir + "/platform.ini")
        << "[Drives]\nC=" << s.dir << "\n[Display]\nPace=" << (paced ? 1 : 0) << "\n";
    std::ofstream(s.dir + "/control.ini") << "[ScreenSaver.Tessaline]\r\nPath=C:\\" << directory << "\r\nSpeed=8\r\n";
}

// Seconds of processor time of the second round; negative on failure. The
// rounds come every 8 s; the first picture is the middle pixel of the
// picture (width x height) centred on the screen.
double SecondRound(const Setup& s, const char* directory, bool paced, int width, int height) {
    Settings(s, directory, paced);
    xscreen::PaintRoot(Desktop);
    const unsigned long middle = benchfiles::PicturePixel(width / 2, height / 2, width, height);
    auto start = xscreen::Clock::now();
    pid_t pid = xscreen::Start({TESSALINE_PROGRAM, "/s"}, s.dir + "/stderr");
    double cpu = -1;
    if (xscreen::WaitFor([&] { return xscreen::Pixel(960, 540) == middle; }, 7) >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double before = xscreen::CpuSeconds(pid);
        // Round two begins at 8 s and is over within 2.5 s, paced or not;
        // round three waits until 16 s.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10500));
        if (xscreen::Pixel(960, 540) == middle) cpu = xscreen::CpuSeconds(pid) - before;
    }
    xscreen::Stop(pid);
    return cpu;
}

void PacedChangeOfPicture(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    double paced = 0, unpaced = 0;
    for (auto _ : state) {
        double u = SecondRound(s, "HD", false, 1920, 1080), p = SecondRound(s, "HD", true, 1920, 1080);
        if (u < 0 || p < 0) return state.SkipWithError(("no second round; see " + s.dir + "/stderr").c_str());
        unpaced += u;
        paced += p;
        state.SetIterationTime(p);
    }
    state.counters["paced_ms"] = 1e3 * paced / double(state.iterations());
    state.counters["unpaced_ms"] = 1e3 * unpaced / double(state.iterations());
    state.counters["paced/unpaced"] = paced / unpaced;
}

void BigRoundAgainstFeh(benchmark::State& state) {
    Setup& s = TheSetup();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    double ours = 0, feh = 0;
    for (auto _ : state) {
        double round = SecondRound(s, "BIG", false, 4000, 3000);
        xscreen::PaintRoot(Desktop);
        pid_t pid = xscreen::Start({"feh", "-F", "-Z", "--hide-pointer", s.big}, s.dir + "/stderr");
        double shown = xscreen::WaitFor([] { return xscreen::Pixel(960, 540) != Desktop; }, 20);
        // Its picture drawn, it waits: what it took so far is what showing took.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double f = xscreen::CpuSeconds(pid);
        xscreen::Stop(pid);
        if (round < 0 || shown < 0) return state.SkipWithError(("no picture; see " + s.dir + "/stderr").c_str());
        ours += round;
        feh += f;
        state.SetIterationTime(round);
    }
    state.counters["round_ms"] = 1e3 * ours / double(state.iterations());
    state.counters["feh_ms"] = 1e3 * feh / double(state.iterations());
    state.counters["round/feh"] = ours / feh;
}

BENCHMARK(PacedChangeOfPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BigRoundAgainstFeh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
