// The monitors of the X screen, in X root coordinates. The layer's screen
// is the primary monitor; while the lock shows, every other monitor gets a
// covering window of its own.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace platform {

struct SdlScreenRect {
    int x = 0, y = 0;  // where the monitor's (0, 0) lies on the X root window
    int width = 0, height = 0;
    bool operator==(const SdlScreenRect&) const = default;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The primary monitor: the layer's screen.
const SdlScreenRect& SdlScreen();
// The other monitors, leaving out those that lie inside the primary one
// (a clone shows what the primary shows anyway).
const std::vector<SdlScreenRect>& SdlOtherMonitors();

struct SdlScreenChange {
    bool primary = false;
    bool others = false;
    bool any() const { return primary || others; }
};
// Reads the monitors again, from RandR on the given connection; without
// RandR 1.5 the first display that SDL knows is the only monitor.
SdlScreenChange SdlScreenRefresh(Display* d);

}  // namespace platform
