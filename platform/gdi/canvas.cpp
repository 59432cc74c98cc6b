/*
 * Writes solid, inverted and coverage-blended pixels straight into a canvas's surface. Each
 * routine first cuts its area to the clip, and because the clip lies inside the surface, the row
 * pointers need no further bounds checks.
 */
#include "gdi/canvas.h"

namespace platform::gdi {

void FillBox(const Canvas& c, Box box, uint32_t pixel) {
    box = box.Intersect(c.clip);
    if (box.Empty()) return;
    uint32_t* p = c.surface->row(box.top) + box.left;
    size_t pitch = size_t(c.surface->width), width = size_t(box.Width());
    for (int y = box.top; y < box.bottom; ++y, p += pitch) std::fill_n(p, width, pixel);
}

void XorBox(const Canvas& c, Box box, uint32_t mask) {
    box = box.Intersect(c.clip);
    if (box.Empty()) return;
    for (int y = box.top; y < box.bottom; ++y) {
        uint32_t* p = c.surface->row(y) + box.left;
        for (int x = 0; x < box.Width(); ++x) p[x] ^= mask;
    }
}

void PutPixel(const Canvas& c, int x, int y, uint32_t pixel) {
    if (c.clip.Contains(x, y)) c.surface->row(y)[x] = pixel;
}

void XorPixel(const Canvas& c, int x, int y, uint32_t mask) {
    if (c.clip.Contains(x, y)) c.surface->row(y)[x] ^= mask;
}

namespace {

// Blends the three low bytes one by one; the added 127 rounds to nearest. Under 0, over 255 and a
// = 128 give (0 + 32640 + 127) / 255 = 128.
uint32_t Mix(uint32_t under, uint32_t over, unsigned a) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        unsigned v = (u * (255 - a) + o * a + 127) / 255;
        out |= v << shift;
    }
    return out;
}

}  // namespace

void BlendMask(const Canvas& c, int x, int y, const uint8_t* mask, int width, int height, uint32_t pixel) {
    Box box = Box{x, y, x + width, y + height}.Intersect(c.clip);
    for (int row = box.top; row < box.bottom; ++row) {
        // Skips the mask bytes that the clip cut off: with y = -2 and a clip from 0, reading
        // starts at mask row 2.
        const uint8_t* m = mask + size_t(row - y) * size_t(width) + size_t(box.left - x);
        uint32_t* p = c.surface->row(row) + box.left;
        for (int col = 0; col < box.Width(); ++col) {
            unsigned a = m[col];
            // Only partial coverage needs the blend and its divisions.
            if (a == 255)
                p[col] = pixel;
            else if (a)
                p[col] = Mix(p[col], pixel, a);
        }
    }
}

}  // namespace platform::gdi
