// The monitors of the X screen, in root coordinates. The layer's screen is
// the primary monitor; while the lock shows, every other monitor gets a
// covering window of its own.
//
// Monitors are the rectangles the outputs really scan out (RandR's CRTCs),
// not the monitors that a client may define: one defined smaller than its
// output would leave the rest of the output uncovered.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct X11Rect {
    int x = 0, y = 0;  // where the monitor's (0, 0) lies on the root window
    int width = 0, height = 0;
    bool operator==(const X11Rect&) const = default;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

const X11Rect& X11Primary();
// The other monitors, leaving out those that lie inside the primary one
// (a clone shows what the primary shows anyway).
const std::vector<X11Rect>& X11OtherMonitors();

struct X11MonitorChange {
    bool primary = false;
    bool others = false;
    bool any() const { return primary || others; }
};
// Reads the monitors again; without RandR the root window is the one monitor.
X11MonitorChange X11MonitorsRefresh();
// Asks the server to report changes of the outputs.
void X11MonitorsWatch();
// True for an event that announces such a change.
bool X11IsMonitorEvent(uint8_t responseType);

}  // namespace platform
