// BitBlt and PatBlt: the ternary raster operations over pattern, source and
// destination, clipped to the destination and to the source.
#include <cstring>
#include <vector>

#include "gdi/dcstate.h"
#include "gdi/display.h"
#include "gdi/gdiobj.h"
#include "gdi/trace.h"

using namespace platform;
using namespace platform::gdi;

namespace {

constexpr uint32_t Rgb = 0xFFFFFF;

// The operation index: the truth table over pattern (bit 2), source (bit 1)
// and destination (bit 0) in the third byte of the raster code.
BYTE RopIndex(DWORD rop) { return BYTE(rop >> 16); }
bool UsesSource(BYTE op) { return (((op >> 2) ^ op) & 0x33) != 0; }
bool UsesPattern(BYTE op) { return (((op >> 4) ^ op) & 0x0F) != 0; }

uint32_t Rop3(BYTE op, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (op & (1 << i)) out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return out & Rgb;
}

// A rectangle of 16-bit arguments; a negative extent reaches back from the
// given corner, as the device drivers of the platform treat it.
struct Extent {
    int x, y, width, height;
};

Extent Normalised(int x, int y, int width, int height) {
    Extent e{int16_t(x), int16_t(y), int16_t(width), int16_t(height)};
    if (e.width < 0) {
        e.x += e.width;
        e.width = -e.width;
    }
    if (e.height < 0) {
        e.y += e.height;
        e.height = -e.height;
    }
    return e;
}

void FillOp(const Canvas& c, const Box& box, BYTE op, uint32_t pattern) {
    switch (op) {
    case 0x00:
        return FillBox(c, box, 0);
    case 0xFF:
        return FillBox(c, box, Rgb);
    case 0xF0:
        return FillBox(c, box, pattern);
    case 0x55:
        return XorBox(c, box, Rgb);
    case 0x5A:
        return XorBox(c, box, pattern);
    case 0xAA:
        return;
    default:
        for (int y = box.top; y < box.bottom; ++y) {
            uint32_t* d = c.surface->row(y) + box.left;
            for (int x = 0; x < box.Width(); ++x) d[x] = Rop3(op, pattern, 0, d[x]);
        }
    }
}

template <class Op>
void EachRow(const Canvas& c, const Box& box, const uint32_t* src, size_t srcPitch, Op op) {
    for (int y = box.top; y < box.bottom; ++y, src += srcPitch) {
        uint32_t* d = c.surface->row(y) + box.left;
        for (int x = 0; x < box.Width(); ++x) d[x] = op(src[x], d[x]);
    }
}

void SourceOp(const Canvas& c, const Box& box, const uint32_t* src, size_t srcPitch, BYTE op, uint32_t pattern) {
    switch (op) {
    case 0xCC:
        for (int y = box.top; y < box.bottom; ++y, src += srcPitch)
            std::memmove(c.surface->row(y) + box.left, src, size_t(box.Width()) * sizeof(uint32_t));
        return;
    case 0x66:
        return EachRow(c, box, src, srcPitch, [](uint32_t s, uint32_t d) { return d ^ s; });
    case 0x88:
        return EachRow(c, box, src, srcPitch, [](uint32_t s, uint32_t d) { return d & s; });
    case 0xEE:
        return EachRow(c, box, src, srcPitch, [](uint32_t s, uint32_t d) { return d | s; });
    case 0x33:
        return EachRow(c, box, src, srcPitch, [](uint32_t s, uint32_t) { return ~s & Rgb; });
    default:
        return EachRow(c, box, src, srcPitch, [&](uint32_t s, uint32_t d) { return Rop3(op, pattern, s, d); });
    }
}

// The pattern of the DC's brush; false for a hollow brush, which paints nothing.
bool Pattern(const DcState& dc, uint32_t* pixel) {
    auto* brush = FindObjectData<BrushData>(dc.brush);
    if (!brush || brush->hollow) return false;
    *pixel = PixelFromColorref(brush->color);
    return true;
}

}  // namespace

namespace {

BOOL PaintWithoutSource(HDC hdc, int x, int y, int width, int height, BYTE op) {
    DcState* dc = FindDc(hdc);
    Canvas c;
    if (!dc || !ResolveCanvas(*dc, &c)) return FALSE;
    uint32_t pattern = 0;
    if (UsesPattern(op) && !Pattern(*dc, &pattern)) return TRUE;
    Extent e = Normalised(x, y, width, height);
    Box box = c.Clipped({e.x, e.y, e.x + e.width, e.y + e.height});
    if (!box.Empty()) {
        FillOp(c, box, op, pattern);
        CanvasChanged(c, box);
    }
    // The adapter's time for the painting passes with it on the screen.
    if (dc->kind == DcKind::Target) InstalledDisplay().pace(box.Empty() ? 0 : long(box.Width()) * box.Height());
    return TRUE;
}

}  // namespace

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    RecordBlit({hdc, x, y, width, height, rop});
    BYTE op = RopIndex(rop);
    if (UsesSource(op)) return FALSE;
    return PaintWithoutSource(hdc, x, y, width, height, op);
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    RecordBlit({dest, x, y, width, height, rop});
    BYTE op = RopIndex(rop);
    if (!UsesSource(op)) return PaintWithoutSource(dest, x, y, width, height, op);
    DcState* dc = FindDc(dest);
    DcState* sdc = FindDc(src);
    Canvas c, sc;
    if (!dc || !sdc || !ResolveCanvas(*dc, &c) || !ResolveCanvas(*sdc, &sc)) return FALSE;
    uint32_t pattern = 0;
    if (UsesPattern(op) && !Pattern(*dc, &pattern)) return TRUE;

    Extent e = Normalised(x, y, width, height);
    int sx = int16_t(srcX) + (int16_t(width) < 0 ? int16_t(width) : 0);
    int sy = int16_t(srcY) + (int16_t(height) < 0 ? int16_t(height) : 0);
    Box box = c.Clipped({e.x, e.y, e.x + e.width, e.y + e.height});
    // From a destination pixel to its source pixel, both in surface pixels.
    int ox = (sx + sc.dx) - (e.x + c.dx);
    int oy = (sy + sc.dy) - (e.y + c.dy);
    box = box.Intersect(sc.clip.Offset(-ox, -oy));
    // A picture copied onto the screen appears in one frame: only the
    // painting of the wipes keeps the adapter's pace.
    if (box.Empty()) return TRUE;

    const uint32_t* from = sc.surface->row(box.top + oy) + box.left + ox;
    size_t pitch = size_t(sc.surface->width);
    std::vector<uint32_t> copy;
    if (sc.surface == c.surface && !box.Intersect(box.Offset(ox, oy)).Empty()) {
        // Source and destination overlap in one surface: read the source
        // as it was before the first write.
        copy.resize(size_t(box.Width()) * size_t(box.Height()));
        for (int row = 0; row < box.Height(); ++row)
            std::memcpy(copy.data() + size_t(row) * size_t(box.Width()), from + size_t(row) * pitch,
                        size_t(box.Width()) * sizeof(uint32_t));
        from = copy.data();
        pitch = size_t(box.Width());
    }
    SourceOp(c, box, from, pitch, op, pattern);
    CanvasChanged(c, box);
    return TRUE;
}
