// Where a DC's drawing lands, and the raster primitives that every drawing
// call ends in. Coordinates here are surface pixels in plain ints, so that
// sums of 16-bit arguments cannot wrap.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/surface.h"
#include "win16/types.h"

namespace platform::gdi {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return left >= right || top >= bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Box Intersect(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Box Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    static Box From(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
};

// The pixels a DC draws into right now, where its logical (0, 0) lies in
// them, and the part it may touch (always inside the surface).
struct Canvas {
    Surface* surface = nullptr;
    int dx = 0, dy = 0;
    Box clip;
    HWND top = 0;  // the top-level window to tell of changes, or 0

    bool Empty() const { return clip.Empty(); }
    // A box in logical coordinates, in surface pixels and clipped.
    Box Clipped(const Box& logical) const { return logical.Offset(dx, dy).Intersect(clip); }
};

// Each primitive takes a box in surface pixels and clips it itself.
void FillBox(const Canvas& c, Box box, uint32_t pixel);
void XorBox(const Canvas& c, Box box, uint32_t mask);
void PutPixel(const Canvas& c, int x, int y, uint32_t pixel);
void XorPixel(const Canvas& c, int x, int y, uint32_t mask);
// Lays `pixel` over the canvas through an 8-bit coverage mask (a glyph).
void BlendMask(const Canvas& c, int x, int y, const uint8_t* mask, int width, int height, uint32_t pixel);

}  // namespace platform::gdi
