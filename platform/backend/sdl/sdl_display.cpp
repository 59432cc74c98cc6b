/*
 * Keeps the current monitor layout and tells callers what a new reading changed. SdlScreenRefresh
 * tries RandR first and SDL second, compares the result with the stored layout and then replaces
 * it. The two getters return references into that stored layout, so their contents change with the
 * next refresh, and before the first one the primary is an empty rectangle.
 */
#include "sdl_display.h"

#include <SDL.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace platform {

namespace {

struct Monitors {
    SdlScreenRect primary;
    std::vector<SdlScreenRect> others;
};

Monitors& Current() {
    static Monitors monitors;
    return monitors;
}

bool HasMonitorList(Display* d) {
    int event = 0, error = 0, major = 0, minor = 0;
    // XRRGetMonitors needs version 1.5 of the extension, so older servers go to the SDL fallback.
    return XRRQueryExtension(d, &event, &error) && XRRQueryVersion(d, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}

bool Inside(const SdlScreenRect& inner, const SdlScreenRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool ReadRandr(Display* d, Monitors* out) {
    if (!d || !HasMonitorList(d)) return false;
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    if (!list) return false;
    std::vector<SdlScreenRect> all;
    int primary = -1;
    for (int i = 0; i < count; ++i) {
        if (list[i].width <= 0 || list[i].height <= 0) continue;
        // The index counts kept monitors, not list entries: if entry 0 is skipped for its size and
        // entry 1 is primary, the index is 0.
        if (list[i].primary && primary < 0) primary = int(all.size());
        all.push_back(SdlScreenRect{list[i].x, list[i].y, list[i].width, list[i].height});
    }
    XRRFreeMonitors(list);
    if (all.empty()) return false;
    // Without a primary output the one at the root's origin serves, as
    // desktops put their panels there.
    if (primary < 0) {
        auto origin = std::find_if(all.begin(), all.end(), [](const SdlScreenRect& r) { return r.Contains(0, 0); });
        // If no monitor covers the origin, the first one kept is used.
        primary = origin == all.end() ? 0 : int(origin - all.begin());
    }
    out->primary = all[size_t(primary)];
    out->others.clear();
    for (size_t i = 0; i < all.size(); ++i)
        if (int(i) != primary && !Inside(all[i], out->primary)) out->others.push_back(all[i]);
    return true;
}

bool ReadSdl(Monitors* out) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) return false;
    out->primary = SdlScreenRect{r.x, r.y, r.w, r.h};
    out->others.clear();
    return true;
}

}  // namespace

const SdlScreenRect& SdlScreen() { return Current().primary; }

const std::vector<SdlScreenRect>& SdlOtherMonitors() { return Current().others; }

SdlScreenChange SdlScreenRefresh(Display* d) {
    Monitors fresh;
    // When both readings fail, the old layout stays and no change is reported.
    if (!ReadRandr(d, &fresh) && !ReadSdl(&fresh)) return {};
    SdlScreenChange change;
    // Both comparisons must come before the assignment below, which overwrites the old layout and
    // moves from the fresh one.
    change.primary = !(fresh.primary == Current().primary);
    change.others = fresh.others != Current().others;
    Current() = std::move(fresh);
    return change;
}

}  // namespace platform
