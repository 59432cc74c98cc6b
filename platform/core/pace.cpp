#include "core/pace.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/platformini.h"
#include "core/backend.h"
#include "core/input.h"
#include "core/present.h"

namespace platform {

namespace {

struct Pace {
    bool loaded = false;
    bool on = false;
    double blitUs = 2.0;
    double pixelUs = 0.150;
    double frameMs = 1000.0 / 60;
    // Where the adapter would be with its work, in milliseconds of the
    // real clock: the pace is about what a person sees, so it never runs on
    // a test's virtual clock.
    double adapterMs = 0;
    double lastPresent = 0;
    bool cutShort = false;  // input came during this round
};

double RealMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Pace& State() {
    static Pace p;
    if (!p.loaded) {
        p.loaded = true;
        const Backend& b = CurrentBackend();
        p.on = b.refreshRate != nullptr;
        p.on = PlatformSettingInt("Display", "Pace", p.on ? 1 : 0) != 0;
        p.blitUs = PlatformSettingInt("Display", "BlitMicroseconds", 2);
        p.pixelUs = PlatformSettingInt("Display", "PixelNanoseconds", 150) / 1000.0;
        int hz = b.refreshRate ? b.refreshRate() : 60;
        p.frameMs = 1000.0 / (hz > 0 ? hz : 60);
    }
    return p;
}

// Waits until the real clock reaches `untilMs`; true when input came first.
// A real display waits in its backend, which returns at input; the
// headless one has a virtual clock of its own, so the pace only sleeps.
bool WaitForFrame(double untilMs) {
    const Backend& b = CurrentBackend();
    double now = RealMs();
    if (untilMs <= now) return false;
    if (!b.refreshRate) {
        std::this_thread::sleep_for(std::chrono::microseconds(long((untilMs - now) * 1000)));
        return false;
    }
    b.wait(b.now() + uint64_t(untilMs - now + 0.5));
    PumpBackendEvents();
    return UserInputQueued();
}

}  // namespace

void PaceBlit(long pixels) {
    Pace& p = State();
    if (!p.on || p.cutShort) return;
    double now = RealMs();
    // A burst of drawing starts the adapter's clock afresh.
    if (p.adapterMs < now) p.adapterMs = now;
    p.adapterMs += (p.blitUs + double(pixels) * p.pixelUs) / 1000.0;
    // The screen changes only at the display's frames: drawing that the
    // adapter would finish before the next one waits for nothing. Once it
    // reaches a frame, the program waits for that frame and shows what it
    // has drawn, one sleep a frame.
    double frame = std::max(p.lastPresent + p.frameMs, now);
    while (p.adapterMs >= frame) {
        if (WaitForFrame(frame)) {
            p.cutShort = true;
            return;
        }
        PresentIfDirty();
        now = RealMs();
        p.lastPresent = std::max(frame, now - p.frameMs);
        frame = p.lastPresent + p.frameMs;
    }
}

void PaceRoundEnded() { State().cutShort = false; }

void SetPaceOn(bool on) { State().on = on; }

}  // namespace platform
