/*
 * Copies what the root window shows inside the X11Primary() rectangle into a Surface of 0x00RRGGBB
 * pixels. The root visual's colour masks and the server's pixel size decide first whether the
 * format can be read. The image is then fetched in horizontal bands, and each pixel is converted
 * on its way into the surface. It needs an open connection and a current monitor rectangle.
 */
#include "backend/x11/x11_capture.h"

#include <algorithm>
#include <bit>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_monitors.h"

namespace platform {

namespace {

// One colour channel of a pixel value, widened or narrowed to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask) {
    // Wide channels lose their low bits; narrow ones are scaled with rounding so that full
    // intensity stays full. With 5 bits, 31 gives 255 and 16 gives (16 * 255 + 15) / 31 = 132.
    int bits = std::popcount(mask);
    uint32_t v = (value & mask) >> std::countr_zero(mask);
    if (bits >= 8) return v >> (bits - 8);
    uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

// The result points into the connection's setup data, so it must not be used after disconnecting.
const xcb_visualtype_t* RootVisual() {
    xcb_screen_t* screen = X11Screen();
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) return v.data;
    return nullptr;
}

// Depth counts the meaningful bits, not the storage: depth 24 commonly takes 32 bits a pixel. 0
// means no matching format, which the caller refuses.
int BitsPerPixel() {
    for (auto it = xcb_setup_pixmap_formats_iterator(xcb_get_setup(X11C())); it.rem; xcb_format_next(&it))
        if (it.data->depth == X11Screen()->root_depth) return it.data->bits_per_pixel;
    return 0;
}

}  // namespace

bool X11CaptureScreen(Surface* out) {
    const X11Rect& screen = X11Primary();
    const xcb_visualtype_t* visual = RootVisual();
    const int bpp = BitsPerPixel();
    // Colour-mapped screens would need the colour map; nobody runs one now.
    if (!visual || !visual->red_mask || (bpp != 32 && bpp != 16) || screen.width <= 0 || screen.height <= 0)
        return false;
    xcb_connection_t* c = X11C();
    X11Reply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, xcb_get_geometry(c, X11Root()), nullptr));
    if (!root) return false;
    // The part of the monitor that lies on the root window; the rest stays black.
    int x0 = std::max(screen.x, 0), y0 = std::max(screen.y, 0);
    int x1 = std::min(screen.x + screen.width, int(root->width)),
        y1 = std::min(screen.y + screen.height, int(root->height));
    if (x1 <= x0 || y1 <= y0) return false;

    // Filled locally, so a failure in a later band leaves *out untouched.
    Surface s(screen.width, screen.height, 0);
    const bool direct = bpp == 32 && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                        visual->blue_mask == 0xFF && xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST &&
                        std::endian::native == std::endian::little;
    // In bands, each within what one reply may carry.
    const int w = x1 - x0;
    const size_t rowBytes = size_t(w) * size_t(bpp / 8);
    // At least one row, so the loop always advances. With 1920 pixels of 4 bytes and a limit of
    // 262140 bytes, a band has 34 rows.
    const int band = std::max(1, int(std::min<size_t>(X11MaxRequestBytes() / std::max<size_t>(rowBytes, 1), 4096)));
    for (int top = y0; top < y1; top += band) {
        int rows = std::min(band, y1 - top);
        X11Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, X11Root(), int16_t(x0), int16_t(top),
                                              uint16_t(w), uint16_t(rows), ~0u),
                                nullptr));
        if (!image) return false;
        const uint8_t* data = xcb_get_image_data(image.get());
        // The server may pad each row, so the step comes from the reply's length, not from the
        // width.
        const size_t stride = size_t(xcb_get_image_data_length(image.get())) / size_t(rows);
        if (stride < rowBytes) return false;
        for (int r = 0; r < rows; ++r) {
            // Root coordinates become monitor coordinates: for a monitor at x = -100, root column
            // 0 lands in column 100.
            uint32_t* row = s.row(top + r - screen.y) + (x0 - screen.x);
            const uint8_t* src = data + size_t(r) * stride;
            for (int x = 0; x < w; ++x) {
                uint32_t p;
                if (bpp == 32) {
                    p = uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 | uint32_t(src[4 * x + 2]) << 16 |
                        uint32_t(src[4 * x + 3]) << 24;
                } else {
                    p = uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8;
                }
                row[x] = direct ? p & 0xFFFFFF
                                : Channel(p, visual->red_mask) << 16 | Channel(p, visual->green_mask) << 8 |
                                      Channel(p, visual->blue_mask);
            }
        }
    }
    *out = std::move(s);
    return true;
}

}  // namespace platform
