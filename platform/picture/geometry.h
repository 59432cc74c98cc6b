// Where a picture's pixels go: the size that fits a screen, and the turn that
// a camera's orientation note asks for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::picture {

struct Size {
    int64_t width = 0;
    int64_t height = 0;
    bool operator==(const Size&) const = default;
};

// The largest size of the picture's shape within max (aspect kept, one side
// touching), or the picture's own size when it fits already. A max of 0 in
// either direction means no fitting.
Size Fit(Size picture, Size max);

// The eight orientations a camera notes, as numbered there: 1 is upright; 2
// to 4 mirror or turn by half; 5 to 8 swap the sides.
enum class Orientation { Upright = 1, Mirrored, HalfTurn, Flipped, Transposed, QuarterRight, Transversed, QuarterLeft };

// A value read from a file, 1 to 8; anything else counts as upright.
Orientation OrientationFrom(int value);
bool SwapsSides(Orientation o);
// The size a stored picture shows at once turned, and the other way round.
Size Turned(Size stored, Orientation o);

// Where the pixel (x, y) of a stored picture of the given size lands in the
// rows of a bottom-up bitmap that shows it upright: at origin + x * stepX +
// y * stepY.
struct Placement {
    ptrdiff_t origin = 0;
    ptrdiff_t stepX = 1;
    ptrdiff_t stepY = 0;
};
Placement PlacementFor(Size stored, Orientation o);

}  // namespace platform::picture
