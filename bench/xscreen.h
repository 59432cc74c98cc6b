// For the benchmarks that run programs on a real X server (scripts/bench
// starts an Xvfb of 1920 x 1080 for them): another client's view of the
// screen, processes started and timed from fork, their processor time, and
// keys typed as the keyboard types them (XTEST).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchfiles.h"

namespace xscreen {

using Clock = std::chrono::steady_clock;

// Opens the display; empty when it is the 1920 x 1080 x 24 one wanted, else
// why not.
std::string Open();
// Open, then the headless layer's scratch directory of 1920 x 1080
// (benchfiles::Prepare), which is the Windows directory of the programs the
// benchmark starts.
std::string Prepare();

// A benchmark's set-up, made once: S has `error` and `dir`; `fill` runs
// when the display is the one wanted, with `dir` the scratch directory.
template <class S, class Fill>
S& PreparedOnce(Fill fill) {
    static S s = [&] {
        S made;
        made.error = Prepare();
        if (!made.error.empty()) return made;
        made.dir = benchfiles::Directory();
        fill(made);
        return made;
    }();
    return s;
}
int Width();
int Height();
unsigned long Pixel(int x, int y);
// Whether another client can take the keyboard or the pointer now.
bool KeyboardFree();
bool PointerFree();
// Whether a viewable unmanaged window covers the whole screen.
bool ScreenCovered();
// Paints the root in one colour (the desktop the programs start over).
void PaintRoot(unsigned long colour);
// Types a key (by its X key code) through XTEST.
void TypeKey(unsigned keycode);

// Starts the program with the arguments; standard error to `errors`.
pid_t Start(const std::vector<std::string>& argv, const std::string& errors);
void Stop(pid_t pid);
bool Running(pid_t pid);
// The processor time the process has used, in seconds (from schedstat).
double CpuSeconds(pid_t pid);
// Polls `done` until it holds or `limit` passes; seconds it took, or -1.
double WaitFor(const std::function<bool()>& done, double limitSeconds, Clock::time_point since = Clock::now());

}  // namespace xscreen
