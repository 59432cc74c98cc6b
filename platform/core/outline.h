// The outline that shows where a window goes while it is moved or sized: a
// frame of inverted pixels on every other point of the screen's
// checkerboard, over whatever lies below.
#pragma once

#include "win16/user.h"

namespace platform {

class DragOutline {
public:
    // Drawn above `owner`, and inside whatever window the owner is drawn in.
    DragOutline(HWND owner, int thickness);
    ~DragOutline();
    DragOutline(const DragOutline&) = delete;
    DragOutline& operator=(const DragOutline&) = delete;

    // Puts the outline round `r` (screen coordinates), showing it.
    void Show(const RECT& r);
    // Shows again what lies below, which may have been drawn since.
    void Refresh();
    bool Shown() const { return shown_; }

private:
    HWND bands_[4] = {};
    int thickness_;
    bool shown_ = false;
};

// Whether the window is a band of an outline.
}  // namespace platform
