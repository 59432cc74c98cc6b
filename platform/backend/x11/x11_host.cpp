/*
 * Keeps the foreign window that the show is drawn into, and its size as the screen rectangle.
 * X11HostIn stores the id, X11HostOpen then checks it and selects its events, and X11HostResized
 * reads the size again.
 */
#include "backend/x11/x11_host.h"

#include <algorithm>
#include <cstdio>

#include "backend/x11/x11_connection.h"

namespace platform {

namespace {

// As large as the screens people have, and no larger: 8K.
constexpr int MaxSide = 7680, MaxArea = 7680 * 4320;

struct Host {
    // 0 means no host; 1 stands for the root window until X11HostOpen puts the real id in.
    xcb_window_t window = 0;
    X11Rect screen;
};

Host host;

bool ReadSize() {
    xcb_connection_t* c = X11C();
    X11Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, host.window), nullptr));
    if (!g) return false;
    int w = std::clamp(int(g->width), 1, MaxSide), h = std::clamp(int(g->height), 1, MaxSide);
    // Shrinks both sides by a tenth until the area fits, roughly keeping the proportions: 7680 x
    // 7680 goes through 6912 and 6220 to 5598 x 5598.
    while (int64_t(w) * h > MaxArea) {
        w = std::max(1, w * 9 / 10);
        h = std::max(1, h * 9 / 10);
    }
    host.screen = X11Rect{0, 0, w, h};
    return true;
}

}  // namespace

void X11HostIn(xcb_window_t window) { host.window = window; }

bool X11Hosted() { return host.window != 0; }

xcb_window_t X11HostWindow() { return host.window; }

bool X11HostOpen(std::string* error) {
    if (!host.window) return true;
    if (host.window == 1) host.window = X11Root();  // -root
    if (!ReadSize()) {
        if (error) {
            char text[96];
            std::snprintf(text, sizeof text, "das Fenster 0x%x, in das Tessaline zeichnen soll, gibt es nicht",
                          host.window);
            *error = text;
        }
        return false;
    }
    // Its exposes, its size and its end; its input is the host's.
    const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(X11C(), host.window, XCB_CW_EVENT_MASK, &events);
    return true;
}

X11Rect X11HostScreen() { return host.screen; }

// When the window can no longer be read, the former size stays.
void X11HostResized() { ReadSize(); }

}  // namespace platform
