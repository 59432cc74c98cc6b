// The screen of the layer: the first display, in X root coordinates.
#pragma once

namespace platform {

struct SdlScreenRect {
    int x = 0, y = 0;  // where the screen's (0, 0) lies on the X root window
    int width = 0, height = 0;
    bool operator==(const SdlScreenRect&) const = default;
};

const SdlScreenRect& SdlScreen();
// Reads the display's bounds again; true when they changed.
bool SdlScreenRefresh();

}  // namespace platform
