/*
 * Copies what the X root window shows into a Surface of 0xRRGGBB pixels with the size of the given
 * screen rectangle. The rectangle is clipped to the root window, the remaining part is fetched as
 * one XImage, and its rows are copied directly or converted channel by channel. On failure it
 * returns false with the output untouched.
 */
#include "sdl_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace platform {

namespace {

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// One colour channel of a pixel value, widened or narrowed to 8 bits.
uint32_t Channel(unsigned long value, unsigned long mask) {
    int bits = std::popcount(mask);
    uint32_t v = uint32_t((value & mask) >> std::countr_zero(mask));
    if (bits >= 8) return v >> (bits - 8);
    uint32_t max = (1u << bits) - 1;
    // Adding max / 2 rounds to the nearest value: for a 5-bit channel, 16 gives (4080 + 15) / 31 =
    // 132, and 31 gives 255.
    return (v * 255 + max / 2) / max;
}

}  // namespace

bool SdlCaptureRoot(Display* d, const SdlScreenRect& screen, Surface* out) {
    if (!d || screen.width <= 0 || screen.height <= 0) return false;
    XWindowAttributes root{};
    if (!XGetWindowAttributes(d, DefaultRootWindow(d), &root) || root.c_class != InputOutput) return false;
    // The part of the screen that lies on the root window; the rest stays black.
    int x0 = std::max(screen.x, 0), y0 = std::max(screen.y, 0);
    int x1 = std::min(screen.x + screen.width, root.width), y1 = std::min(screen.y + screen.height, root.height);
    if (x1 <= x0 || y1 <= y0) return false;
    std::unique_ptr<XImage, ImageDestroyer> image(
        XGetImage(d, DefaultRootWindow(d), x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), AllPlanes, ZPixmap));
    if (!image) return false;
    XImage* im = image.get();
    // Colour-mapped screens would need the colour map; nobody runs one now.
    if (!im->red_mask || !im->green_mask || !im->blue_mask) return false;

    Surface s(screen.width, screen.height, 0);
    // Such pixels already are 0xRRGGBB words in the machine's byte order, so only the unused top
    // byte must be cleared.
    const bool direct = im->bits_per_pixel == 32 && im->red_mask == 0xFF0000 && im->green_mask == 0xFF00 &&
                        im->blue_mask == 0xFF && im->byte_order == (std::endian::native == std::endian::little
                                                                          ? LSBFirst
                                                                          : MSBFirst);
    for (int y = 0; y < y1 - y0; ++y) {
        // Shifts from root to surface coordinates: with screen.x = -100, x0 is 0 and the copy
        // starts at column 100.
        uint32_t* row = s.row(y + y0 - screen.y) + (x0 - screen.x);
        if (direct) {
            auto src = reinterpret_cast<const uint32_t*>(im->data + size_t(y) * size_t(im->bytes_per_line));
            for (int x = 0; x < x1 - x0; ++x) row[x] = src[x] & 0xFFFFFF;
            continue;
        }
        for (int x = 0; x < x1 - x0; ++x) {
            unsigned long p = XGetPixel(im, x, y);
            row[x] = Channel(p, im->red_mask) << 16 | Channel(p, im->green_mask) << 8 | Channel(p, im->blue_mask);
        }
    }
    *out = std::move(s);
    return true;
}

}  // namespace platform
