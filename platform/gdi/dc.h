// Device contexts over pixels that GDI does not own: the screen's, and those
// of the windows the window manager keeps. Memory DCs are CreateCompatibleDC's.
#pragma once

#include "base/surface.h"
#include "gdi/canvas.h"
#include "win16/types.h"

namespace platform::gdi {

// Where a target DC draws right now.
struct DrawTarget {
    Surface* surface = nullptr;    // the top-level window's pixels
    HWND top = 0;                  // the top-level window that owns them
    int originX = 0, originY = 0;  // the DC's (0, 0) in surface pixels
    Box clip;                      // in surface pixels; empty when nothing shows
};

// The owner of a target DC's pixels, asked at every drawing call where they
// lie, since windows move, resize and go while a DC is held.
class TargetOwner {
public:
    // False when the pixels are gone.
    virtual bool Resolve(DrawTarget* out) = 0;

protected:
    ~TargetOwner() = default;
};

// A DC over the screen (the pixels under all windows), and one over the
// pixels `owner` resolves, which must outlive it. 0 when no handle is free.
HDC OpenScreenDC();
HDC OpenTargetDC(TargetOwner* owner);
// Frees a DC of those two kinds; false for any other handle.
bool CloseDeviceDC(HDC hdc);

}  // namespace platform::gdi

namespace platform {

// The DCs handed out and not yet released.
int LiveDcCount();

}  // namespace platform
