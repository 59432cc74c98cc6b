// What GDI draws on but does not own: the screen, and the window manager
// that shows the windows' pixels on it and keeps the display's pace. The
// window manager installs it when a backend is chosen, so that GDI calls
// nothing above it.
#pragma once

#include "base/surface.h"
#include "win16/types.h"

namespace platform::gdi {

struct Display {
    // What lies under all windows: the screen as the program found it.
    Surface& (*screen)() = nullptr;
    // A part of a top-level window's pixels changed: show it at the next present.
    void (*changed)(HWND top, const PixelBox& area) = nullptr;
    // A painting of `pixels` onto a window: its time on a period display adapter.
    void (*pace)(long pixels) = nullptr;
};

void InstallDisplay(const Display& display);
const Display& InstalledDisplay();

}  // namespace platform::gdi
