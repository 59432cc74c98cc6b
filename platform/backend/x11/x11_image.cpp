/*
 * Sends pixels to X windows through shared memory where the server allows it, and through PutImage
 * otherwise. X11ImageOpen reads the root visual into the one `format` and makes the one graphics
 * context; the drawing calls use both, so it must succeed before them and needs an open connection
 * itself. Blocks from base/sharedpixels.h are attached at first use and remembered by id, while an
 * X11Backing makes and attaches memory of its own. A backing without a segment falls back to the
 * heap and PutPieces; X11PutShared instead returns false and leaves the fallback to its caller.
 */
#include "backend/x11/x11_image.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <utility>

#include "backend/x11/x11_connection.h"
#include "base/sharedpixels.h"

namespace platform {

namespace {

// The root window's pixel layout. The defaults describe the direct case, in which our pixels go up
// unchanged; X11ImageOpen replaces them with what the server reports.
struct Format {
    int bitsPerPixel = 32;
    uint32_t red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    bool direct = true;  // 0x00RRGGBB in 32 bits, in our byte order
};

Format format;
// 0 until X11ImageOpen succeeds and again after X11ImageClose. X11FillBlack changes its foreground
// and does not put it back, since a Z-format PutImage does not use it.
xcb_gcontext_t gc = 0;

// The shared blocks attached to the server, by block id.
std::map<uint64_t, xcb_shm_seg_t> attached;

// Registered in X11ImageOpen to hear of freed blocks. The entry goes even when the connection is
// lost, which is also what lets the loop in X11ImageClose end.
void Detach(uint64_t id) {
    auto it = attached.find(id);
    if (it == attached.end()) return;
    if (X11Connected()) xcb_shm_detach(X11C(), it->second);
    attached.erase(it);
}

// Gives the server's segment for a block, attaching it at the first request and answering from the
// map afterwards. 0 means that the block cannot be sent this way.
xcb_shm_seg_t SegmentOf(const SharedBlock& block) {
    if (auto it = attached.find(block.id); it != attached.end()) return it->second;
    // The server gets a descriptor of its own; xcb closes the one it sends.
    int fd = dup(block.fd);
    // Nothing is recorded here, so a failed dup is tried again at the next call, unlike a refusal
    // by the server.
    if (fd < 0) return 0;
    xcb_shm_seg_t seg = xcb_generate_id(X11C());
    if (!X11Succeeded(xcb_shm_attach_fd_checked(X11C(), seg, fd, 1))) seg = 0;
    attached[block.id] = seg;  // 0: the server refused it; not asked again
    return seg;
}

// Fits an 8-bit channel into a mask, dropping low bits or, for masks wider than 8 bits, adding
// zeros below. With mask 0xF800 (5 bits from bit 11), 0xFF >> 3 is 0x1F, which shifted up by 11
// gives 0xF800.
uint32_t Scale(uint32_t channel8, uint32_t mask) {
    int bits = std::popcount(mask);
    uint32_t v = bits >= 8 ? channel8 << (bits - 8) : channel8 >> (8 - bits);
    return (v << std::countr_zero(mask)) & mask;
}

uint32_t ServerPixel(uint32_t p) {
    return Scale((p >> 16) & 0xFF, format.red) | Scale((p >> 8) & 0xFF, format.green) | Scale(p & 0xFF, format.blue);
}

// Expects a box that is not empty and already clipped to the pixels, as X11Backing::Put passes it.
// `stride` counts pixels, not bytes.
void PutPieces(xcb_window_t window, const uint32_t* pixels, int stride, const X11Box& box) {
    const int width = box.right - box.left;
    const size_t bytesPerPixel = size_t(format.bitsPerPixel / 8);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 2 bytes take 10 bytes and are sent as
    // 12.
    const size_t rowBytes = (size_t(width) * bytesPerPixel + 3) & ~size_t(3);
    // 64 bytes are kept back for the request's own header. With a limit of 262140 bytes and rows
    // of 7680 (1920 pixels of 4 bytes), 262076 / 7680 gives 34 rows a piece.
    const size_t room = X11MaxRequestBytes() > 64 ? X11MaxRequestBytes() - 64 : 0;
    const int rowsPerPiece = std::max(1, int(std::min<size_t>(room / std::max<size_t>(rowBytes, 1), 1 << 16)));
    std::vector<uint8_t> piece;
    for (int y = box.top; y < box.bottom; y += rowsPerPiece) {
        int rows = std::min(rowsPerPiece, box.bottom - y);
        const uint8_t* data;
        if (format.direct) {
            // A box as wide as the stride has its rows back to back in memory and can be sent in
            // place. The rows of a narrower box have other pixels between them, so they are packed
            // first.
            if (stride == width) {
                data = reinterpret_cast<const uint8_t*>(pixels + size_t(y) * size_t(stride) + size_t(box.left));
            } else {
                piece.resize(rowBytes * size_t(rows));
                for (int r = 0; r < rows; ++r)
                    std::memcpy(piece.data() + rowBytes * size_t(r),
                                pixels + size_t(y + r) * size_t(stride) + size_t(box.left), size_t(width) * 4);
                data = piece.data();
            }
        } else {
            piece.assign(rowBytes * size_t(rows), 0);
            for (int r = 0; r < rows; ++r) {
                const uint32_t* src = pixels + size_t(y + r) * size_t(stride) + size_t(box.left);
                uint8_t* dst = piece.data() + rowBytes * size_t(r);
                for (int x = 0; x < width; ++x) {
                    uint32_t v = ServerPixel(src[x]);
                    if (format.bitsPerPixel == 16) {
                        uint16_t s = uint16_t(v);
                        std::memcpy(dst + size_t(x) * 2, &s, 2);
                    } else {
                        std::memcpy(dst + size_t(x) * 4, &v, 4);
                    }
                }
            }
            data = piece.data();
        }
        xcb_put_image(X11C(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(width), uint16_t(rows), int16_t(box.left),
                      int16_t(y), 0, X11Screen()->root_depth, uint32_t(rowBytes * size_t(rows)), data);
    }
}

}  // namespace

// Boxes that do not meet give an inverted result, which Empty() reports: 0..10 and 20..30 across
// become left 20, right 10.
X11Box X11Box::Intersect(const X11Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

// Empty boxes are passed over because their corners would still count: a default box at 0,0 united
// with 50,50..60,60 would otherwise grow to 0,0..60,60.
X11Box X11Box::Unite(const X11Box& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

bool X11ImageOpen() {
    xcb_screen_t* screen = X11Screen();
    const xcb_setup_t* setup = xcb_get_setup(X11C());
    format = Format{};
    // Depth and storage differ: pixels of depth 24 usually occupy 32 bits, so the size is looked
    // up by the root's depth.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == screen->root_depth) format.bitsPerPixel = it.data->bits_per_pixel;
    bool found = false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem && !found; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) {
                format.red = v.data->red_mask;
                format.green = v.data->green_mask;
                format.blue = v.data->blue_mask;
                found =
                    v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR || v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
                break;
            }
    // Colour-mapped screens would need the colour map; nobody runs one now.
    if (!found || (format.bitsPerPixel != 32 && format.bitsPerPixel != 16)) return false;
    const bool ourOrder =
        (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == (std::endian::native == std::endian::little);
    format.direct = format.bitsPerPixel == 32 && format.red == 0xFF0000 && format.green == 0xFF00 &&
                    format.blue == 0xFF && ourOrder;
    if (!ourOrder && format.bitsPerPixel != 32) return false;
    SharedPixelsWatchFrees(Detach);
    gc = xcb_generate_id(X11C());
    // Without this, copies made with the context would send GraphicsExposure or NoExpose events
    // back.
    uint32_t noExposures = 0;
    xcb_create_gc(X11C(), gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return true;
}

void X11ImageClose() {
    SharedPixelsWatchFrees(nullptr);
    while (!attached.empty()) Detach(attached.begin()->first);
    if (gc && X11C()) xcb_free_gc(X11C(), gc);
    gc = 0;
}

void X11FillBlack(xcb_window_t window, const X11Box& box) {
    if (box.Empty() || !window) return;
    const uint32_t black = X11Screen()->black_pixel;
    xcb_change_gc(X11C(), gc, XCB_GC_FOREGROUND, &black);
    const xcb_rectangle_t r{int16_t(box.left), int16_t(box.top), uint16_t(box.right - box.left),
                            uint16_t(box.bottom - box.top)};
    xcb_poly_fill_rectangle(X11C(), window, gc, 1, &r);
}

// Tries the real thing once: allocates a block of the threshold size, has the server attach it and
// frees it again. The answer is kept for the rest of the process, so the first call belongs after
// X11ImageOpen has set `format`.
bool X11SharedPixelsUsable() {
    static int usable = -1;
    if (usable < 0) {
        usable = 0;
        if (format.direct && X11Ext().shm)
            if (void* p = SharedPixelsAllocate(SharedPixelsThreshold)) {
                SharedBlock block;
                usable = SharedPixelsFind(p, &block) && SegmentOf(block) != 0;
                SharedPixelsFree(p);
            }
    }
    return usable == 1;
}

bool X11PutShared(xcb_window_t window, const X11Pixels& pixels, const X11Box& area, uint64_t* blockId) {
    if (!format.direct || !X11Ext().shm || !window) return false;
    SharedBlock block;
    if (!pixels.data || !SharedPixelsFind(pixels.data, &block)) return false;
    // A caller that passes the id from an earlier call gets false once the pixels lie in another
    // block. An id of 0 accepts whichever block is found, and it is stored even if attaching then
    // fails.
    if (*blockId && *blockId != block.id) return false;
    *blockId = block.id;
    const xcb_shm_seg_t seg = SegmentOf(block);
    if (!seg) return false;
    X11Box box = area.Intersect({0, 0, pixels.width, pixels.height});
    if (box.Empty()) return true;
    // The surface may begin anywhere in its block; the server wants that start in bytes from the
    // block's base.
    const uint32_t offset = uint32_t(reinterpret_cast<const uint8_t*>(pixels.data) - block.base);
    // The full width and height tell the server the row length, and the box picks the part to
    // copy. The server reads the shared memory when it handles the request, and no completion
    // event is asked for.
    xcb_shm_put_image(X11C(), window, gc, uint16_t(pixels.width), uint16_t(pixels.height), uint16_t(box.left),
                      uint16_t(box.top), uint16_t(box.right - box.left), uint16_t(box.bottom - box.top),
                      int16_t(box.left), int16_t(box.top), X11Screen()->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg,
                      offset);
    return true;
}

X11Backing::X11Backing(X11Backing&& other) noexcept { *this = std::move(other); }

// Moving the vector keeps its buffer, so `pixels_` stays right whether it points into the heap or
// into the mapping. The source is left as an empty backing.
X11Backing& X11Backing::operator=(X11Backing&& other) noexcept {
    if (this == &other) return *this;
    Release();
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    heap_ = std::move(other.heap_);
    pixels_ = std::exchange(other.pixels_, nullptr);
    segment_ = std::exchange(other.segment_, 0);
    mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    return *this;
}

X11Backing::~X11Backing() { Release(); }

void X11Backing::Release() {
    // The server has a mapping of its own and handles requests in order, so puts already queued
    // are done before the detach.
    if (segment_ && X11Connected()) xcb_shm_detach(X11C(), segment_);
    if (mappedBytes_) munmap(pixels_, mappedBytes_);
    segment_ = 0;
    mappedBytes_ = 0;
    pixels_ = nullptr;
    heap_ = {};
    width_ = height_ = 0;
}

// Negative sizes count as 0. A size with no pixels leaves `pixels_` null, and Put then returns
// early because its clipped box is empty.
void X11Backing::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The same size keeps its memory and segment and is just cleared, which saves a new attach.
    if (width == width_ && height == height_) {
        std::fill_n(pixels_, size_t(width_) * size_t(height_), 0u);
        return;
    }
    Release();
    width_ = width;
    height_ = height;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (bytes == 0) return;
    if (format.direct && X11Ext().shm) {
        // Fresh pages of a memory file read as zero: black.
        int fd = memfd_create("tessaline-window", MFD_CLOEXEC);
        void* p = fd >= 0 && ftruncate(fd, off_t(bytes)) == 0
                      ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                      : MAP_FAILED;
        if (p != MAP_FAILED) {
            xcb_shm_seg_t seg = xcb_generate_id(X11C());
            // The descriptor goes to the server, and xcb closes our end.
            if (X11Succeeded(xcb_shm_attach_fd_checked(X11C(), seg, fd, 1))) {
                pixels_ = static_cast<uint32_t*>(p);
                mappedBytes_ = bytes;
                segment_ = seg;
                return;
            }
            // The attach call gave the descriptor away even though the server refused it, so it
            // must not be closed below. When the mapping itself failed, `fd` is still ours and is
            // closed there.
            fd = -1;
            munmap(p, bytes);
        }
        if (fd >= 0) close(fd);
    }
    heap_.assign(size_t(width) * size_t(height), 0u);
    pixels_ = heap_.data();
}

void X11Backing::Put(xcb_window_t window, const X11Box& area) const {
    X11Box box = area.Intersect({0, 0, width_, height_});
    if (box.Empty() || !window) return;
    if (segment_) {
        xcb_shm_put_image(X11C(), window, gc, uint16_t(width_), uint16_t(height_), uint16_t(box.left),
                          uint16_t(box.top), uint16_t(box.right - box.left), uint16_t(box.bottom - box.top),
                          int16_t(box.left), int16_t(box.top), X11Screen()->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          segment_, 0);
        return;
    }
    PutPieces(window, pixels_, width_, box);
}

}  // namespace platform
