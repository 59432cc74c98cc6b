// Fitting and turning, worked out once per picture; the pixel loops only add
// the steps.
#include "picture/geometry.h"

#include <algorithm>

namespace platform::picture {

Size Fit(Size picture, Size max) {
    if (max.width <= 0 || max.height <= 0) return picture;
    if (picture.width <= max.width && picture.height <= max.height) return picture;
    // The side whose ratio is the tighter one touches; the other is rounded,
    // which keeps it within max, since its exact value is.
    if (max.width * picture.height <= max.height * picture.width) {
        int64_t height = (picture.height * max.width + picture.width / 2) / picture.width;
        return {max.width, std::clamp<int64_t>(height, 1, max.height)};
    }
    int64_t width = (picture.width * max.height + picture.height / 2) / picture.height;
    return {std::clamp<int64_t>(width, 1, max.width), max.height};
}

Orientation OrientationFrom(int value) { return value >= 1 && value <= 8 ? Orientation(value) : Orientation::Upright; }

bool SwapsSides(Orientation o) { return int(o) >= 5; }

Size Turned(Size stored, Orientation o) { return SwapsSides(o) ? Size{stored.height, stored.width} : stored; }

Placement PlacementFor(Size stored, Orientation o) {
    // The upright position (X, Y), counted from the top left, is
    // X = ax x + ay y + a0 and Y = bx x + by y + b0; row Y of a bottom-up
    // bitmap of width W and height H starts at (H - 1 - Y) W.
    const int64_t w = stored.width, h = stored.height;
    int64_t ax = 0, ay = 0, a0 = 0, bx = 0, by = 0, b0 = 0;
    // clang-format off
    switch (o) {
    case Orientation::Upright: ax = 1; by = 1; break;
    case Orientation::Mirrored: ax = -1; a0 = w - 1; by = 1; break;
    case Orientation::HalfTurn: ax = -1; a0 = w - 1; by = -1; b0 = h - 1; break;
    case Orientation::Flipped: ax = 1; by = -1; b0 = h - 1; break;
    case Orientation::Transposed: ay = 1; bx = 1; break;
    case Orientation::QuarterRight: ay = -1; a0 = h - 1; bx = 1; break;
    case Orientation::Transversed: ay = -1; a0 = h - 1; bx = -1; b0 = w - 1; break;
    case Orientation::QuarterLeft: ay = 1; bx = -1; b0 = w - 1; break;
    }
    // clang-format on
    const Size shown = Turned(stored, o);
    const int64_t W = shown.width, H = shown.height;
    return {ptrdiff_t((H - 1 - b0) * W + a0), ptrdiff_t(ax - bx * W), ptrdiff_t(ay - by * W)};
}

}  // namespace platform::picture
