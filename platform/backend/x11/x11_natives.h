// The native X windows of the layer's visible top-level windows, bottom
// first, as present() last arranged them.
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "backend/x11/x11_image.h"
#include "win16/types.h"

namespace platform {

struct X11Native {
    HWND hwnd = 0;
    xcb_window_t id = 0;
    bool covers = false;  // the lock's window over the primary monitor
    bool topmost = false;
    bool unmanaged = false;     // a pop-up of the layer's: a menu
    int x = 0, y = 0;           // the layer's place, in its screen coordinates
    int width = 0, height = 0;  // the layer's size of the window
    X11Backing backing;         // what the server shows, when composed; the cover's is the monitor's size
    X11Box unsent;              // the part not yet sent
    X11Box exposed;             // the part the server lost, to be sent again
    // The pixels go straight from the layer's surface (shared memory);
    // otherwise they are composed into the backing first.
    bool direct = false;
    // Where the pixels lay at the last present, to draw an exposed part
    // again while that memory still holds them.
    X11Pixels shown;
    uint64_t shownBlock = 0;
    // A cover that shows the screen below it until the layer has drawn all
    // of it: what the server exposes meanwhile is the screen's, not ours
    // to paint (counted as the area drawn so far).
    bool keptBelow = false;
    int64_t drawnArea = 0;
    bool mapped = false;     // the server says it is mapped
    bool iconic = false;     // a window manager unmapped it
    xcb_window_t frame = 0;  // the parent a window manager put it in
    std::string title;
    HWND owner = 0;
    // The windows drawn inside the cover in the last frame, and where.
    struct Inner {
        HWND hwnd;
        X11Box box;
        bool operator==(const Inner&) const = default;
    };
    std::vector<Inner> inner;
};

std::vector<X11Native>& X11Natives();
X11Native* X11FindNative(HWND hwnd);
X11Native* X11FindNativeById(xcb_window_t id);  // by the window or its frame
X11Native* X11CoverNative();

}  // namespace platform
