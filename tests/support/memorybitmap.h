// A memory DC with a bitmap of its own, for tests that look at what GDI
// calls drew.
#pragma once

#include <algorithm>

#include "win16.h"

namespace testenv {

class MemoryBitmap {
public:
    MemoryBitmap(int w, int h, COLORREF fill) : width(w), height(h) {
        HDC screen = GetDC(0);
        dc = CreateCompatibleDC(screen);
        // Made from the screen DC, not from `dc`: a new memory DC holds a 1 x 1 monochrome bitmap,
        // and a bitmap compatible with that would be monochrome too.
        bitmap_ = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(0, screen);
        original_ = SelectObject(dc, bitmap_);
        Fill(fill);
    }
    ~MemoryBitmap() {
        // GDI does not delete a bitmap that is selected into a DC, so the original one goes back
        // first.
        SelectObject(dc, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    void Fill(COLORREF c) {
        HBRUSH brush = CreateSolidBrush(c);
        // RECT holds 16-bit coordinates here, so width and height must not exceed 32767.
        RECT r{0, 0, int16_t(width), int16_t(height)};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    // The smallest box around the pixels for which `match` holds; empty
    // (all zero) when there are none.
    template <class Match>
    RECT BoundsWhere(Match match) const {
        // Starts inside out, so that the first match sets all four sides. Right and bottom are
        // exclusive, hence the + 1 below: a single match at (3, 5) gives {3, 5, 4, 6}.
        RECT r{int16_t(width), int16_t(height), 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (match(At(x, y))) {
                    r.left = std::min<int16_t>(r.left, int16_t(x));
                    r.top = std::min<int16_t>(r.top, int16_t(y));
                    r.right = std::max<int16_t>(r.right, int16_t(x + 1));
                    r.bottom = std::max<int16_t>(r.bottom, int16_t(y + 1));
                }
        // A match makes right at least 1, so 0 means that there was none.
        return r.right == 0 ? RECT{0, 0, 0, 0} : r;
    }
    RECT BoundsOf(COLORREF c) const {
        // The comparison is exact: a pixel one shade off does not count as this colour.
        return BoundsWhere([c](COLORREF p) { return p == c; });
    }
    RECT BoundsOfAllBut(COLORREF c) const {
        return BoundsWhere([c](COLORREF p) { return p != c; });
    }
    template <class Match>
    int CountWhere(Match match) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += match(At(x, y)) ? 1 : 0;
        return n;
    }
    int Count(COLORREF c) const {
        return CountWhere([c](COLORREF p) { return p == c; });
    }

    // For the test to draw with; the destructor deletes it, so callers must not.
    HDC dc = 0;
    const int width, height;

private:
    HBITMAP bitmap_ = 0;
    HBITMAP original_ = 0;
};

}  // namespace testenv
