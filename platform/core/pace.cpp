#include "pace.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "../backend/backend.h"
#include "../kernel/platformini.h"
#include "window.h"

namespace platform {

namespace {

struct Pace {
    bool loaded = false;
    bool on = false;
    double blitUs = 2.0;
    double pixelUs = 0.150;
    double frameMs = 1000.0 / 60;
    // Where the adapter would be with its work, in backend milliseconds.
    double adapterMs = 0;
    uint64_t lastPresent = 0;
};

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

}  // namespace

void PaceBlit(long pixels) {
    Pace& p = State();
    if (!p.on) return;
    const Backend& b = CurrentBackend();
    double now = double(b.now());
    // A burst of drawing starts the adapter's clock afresh.
    if (p.adapterMs < now) p.adapterMs = now;
    p.adapterMs += (p.blitUs + double(pixels) * p.pixelUs) / 1000.0;
    while (p.adapterMs > now) {
        if (now - double(p.lastPresent) >= p.frameMs) {
            PresentIfDirty();
            p.lastPresent = b.now();
        }
        double until = std::min(p.adapterMs, double(p.lastPresent) + p.frameMs);
        if (until > now) std::this_thread::sleep_for(std::chrono::microseconds(long((until - now) * 1000)));
        now = double(b.now());
    }
}

}  // namespace platform
