// Pixels on their way to the X server. Each native window keeps a backing:
// what the server shows of it, from which an exposed part is drawn again.
// Where the server takes shared memory (MIT-SHM with file descriptors) and
// its pixels are 0x00RRGGBB in 32 bits, the backing is that shared memory
// and a rectangle goes up without a copy; otherwise it goes up in pieces
// of PutImage, converted on the way.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace platform {

// A rectangle of pixels, right and bottom exclusive.
struct X11Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    X11Box Intersect(const X11Box& o) const;
    X11Box Unite(const X11Box& o) const;
    bool operator==(const X11Box&) const = default;
};

// Pixels to read from: a backing, or a surface of the layer.
struct X11Pixels {
    const uint32_t* data = nullptr;
    int width = 0, height = 0;
    const uint32_t* row(int y) const { return data + size_t(y) * size_t(width); }
};

// Learns the screen's pixel format and makes the one graphics context.
bool X11ImageOpen();
void X11ImageClose();

class X11Backing {
public:
    X11Backing() = default;
    X11Backing(const X11Backing&) = delete;
    X11Backing& operator=(const X11Backing&) = delete;
    X11Backing(X11Backing&& other) noexcept;
    X11Backing& operator=(X11Backing&& other) noexcept;
    ~X11Backing();

    // A new size; the pixels are black afterwards.
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* row(int y) { return pixels_ + size_t(y) * size_t(width_); }
    const uint32_t* row(int y) const { return pixels_ + size_t(y) * size_t(width_); }
    // Sends the rectangle of the backing to the same place in the window.
    void Put(xcb_window_t window, const X11Box& box) const;
    X11Pixels Pixels() const { return {pixels_, width_, height_}; }

private:
    void Release();
    int width_ = 0, height_ = 0;
    uint32_t* pixels_ = nullptr;
    std::vector<uint32_t> heap_;
    xcb_shm_seg_t segment_ = 0;
    size_t mappedBytes_ = 0;
};

// Paints a rectangle of the window black (whatever its background).
void X11FillBlack(xcb_window_t window, const X11Box& box);
// Whether the layer's large surfaces can go to the server as they are.
bool X11SharedPixelsUsable();
// Sends a rectangle of pixels that lie in a shared block (the layer's
// surfaces, core/sharedpixels.h) straight from it to the same place in the
// window; false, with nothing sent, when they do not or the server cannot
// take them so. The block's id goes to *block; with *block already set,
// nothing is sent unless the pixels still lie in that same block.
bool X11PutShared(xcb_window_t window, const X11Pixels& pixels, const X11Box& box, uint64_t* block);

}  // namespace platform
