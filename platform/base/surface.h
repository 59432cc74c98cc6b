// The pixels of a top-level window, of a bitmap or of the desktop:
// 32-bit 0x00RRGGBB, rows top-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/sharedpixels.h"

namespace platform {

// Leaves new pixels as they are instead of zeroing them, for surfaces that
// are written whole right away (a decoded picture): touching fresh memory
// twice costs as much as decoding it. Large blocks are shared pixels
// (sharedpixels.h), which the display server can read as they are.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n * sizeof(T) >= SharedPixelsThreshold)
            if (void* p = SharedPixelsAllocate(n * sizeof(T))) return static_cast<T*>(p);
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (!SharedPixelsFree(p)) std::allocator<T>::deallocate(p, n);
    }
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> pixels;

    struct Unfilled {};

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    // Pixels with no defined value: every one is to be written.
    Surface(int w, int h, Unfilled) : width(w), height(h) { pixels.resize(size_t(w) * size_t(h)); }
    uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A rectangle of surface pixels, right and bottom exclusive.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    bool operator==(const PixelBox&) const = default;
};

// COLORREF 0x00BBGGRR to a surface pixel 0x00RRGGBB and back.
inline uint32_t PixelFromColorref(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline uint32_t ColorrefFromPixel(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

}  // namespace platform
