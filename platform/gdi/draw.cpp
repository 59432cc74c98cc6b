// Lines, rectangles and single pixels with the DC's pen and brush.
#include <cstdlib>

#include "gdi/dcstate.h"
#include "gdi/gdiobj.h"
#include "gdi/sixteen.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// The DC and where it draws; false for a handle that is no DC.
bool Open(HDC hdc, DcState** dc, Canvas* c) {
    *dc = FindDc(hdc);
    // A handle that is no DC never reaches ResolveCanvas. When the canvas fails, *dc is already
    // set, so callers must go by the result and not by the pointer.
    return *dc && ResolveCanvas(**dc, c);
}

// Narrows each coordinate to 16 bits before an offset is added, so 65535 counts as -1.
Box LogicalBox(int left, int top, int right, int bottom) {
    return {int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

// One-pixel frame of a box in surface pixels, each pixel once.
template <class Put>
void EachFramePixel(const Box& b, Put put) {
    if (b.Empty()) return;
    for (int x = b.left; x < b.right; ++x) put(x, b.top);
    // A box one pixel high has the same top and bottom row. Visiting it twice would make
    // DrawFocusRect invert its pixels back.
    if (b.bottom - 1 > b.top)
        for (int x = b.left; x < b.right; ++x) put(x, b.bottom - 1);
    // The corners belong to the two rows above, so the sides skip them: a box 4 wide and 3 high
    // gives 4 + 4 + 2 = 10 pixels.
    for (int y = b.top + 1; y < b.bottom - 1; ++y) {
        put(b.left, y);
        if (b.right - 1 > b.left) put(b.right - 1, y);
    }
}

struct PenInk {
    bool visible = false;
    bool dotted = false;
    uint32_t pixel = 0;
    bool fillGaps = false;  // an opaque DC paints the gaps of a dotted pen
    uint32_t gap = 0;
};

// A missing pen gives the same invisible ink as PS_NULL. Styles other than PS_NULL and PS_DOT come
// out solid.
PenInk InkOf(const DcState& dc) {
    PenInk ink;
    auto* pen = FindObjectData<PenData>(dc.pen);
    if (!pen || pen->style == PS_NULL) return ink;
    ink.visible = true;
    ink.dotted = pen->style == PS_DOT;
    ink.pixel = PixelFromColorref(pen->color);
    ink.fillGaps = dc.bkMode == OPAQUE;
    ink.gap = PixelFromColorref(dc.bkColor);
    return ink;
}

// Even steps take the pen's colour, odd ones the gap colour or nothing. A negative odd step still
// counts as odd, since -3 % 2 is -1 and not 0.
void InkPixel(const Canvas& c, const PenInk& ink, int step, int x, int y) {
    if (!ink.dotted || step % 2 == 0)
        PutPixel(c, x, y, ink.pixel);
    else if (ink.fillGaps)
        PutPixel(c, x, y, ink.gap);
}

}  // namespace

int WINAPI FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    DcState* dc;
    Canvas c;
    auto* b = FindObjectData<BrushData>(brush);
    if (!rect || !b || !Open(hdc, &dc, &c)) return 0;
    // A hollow brush is a success that paints nothing, so no change is reported.
    if (b->hollow) return 1;
    FillBox(c, Box::From(*rect).Offset(c.dx, c.dy), PixelFromColorref(b->color));
    CanvasChanged(c, Box::From(*rect).Offset(c.dx, c.dy));
    return 1;
}

int WINAPI FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    DcState* dc;
    Canvas c;
    auto* b = FindObjectData<BrushData>(brush);
    if (!rect || !b || !Open(hdc, &dc, &c)) return 0;
    if (b->hollow) return 1;
    uint32_t pixel = PixelFromColorref(b->color);
    EachFramePixel(Box::From(*rect).Offset(c.dx, c.dy), [&](int x, int y) { PutPixel(c, x, y, pixel); });
    CanvasChanged(c, Box::From(*rect).Offset(c.dx, c.dy));
    return 1;
}

void WINAPI DrawFocusRect(HDC hdc, LPCRECT rect) {
    DcState* dc;
    Canvas c;
    if (!rect || !Open(hdc, &dc, &c)) return;
    // Every other pixel on the screen's checkerboard is inverted, so that a
    // second call takes the rectangle away again.
    EachFramePixel(Box::From(*rect).Offset(c.dx, c.dy), [&](int x, int y) {
        // This writes to the row directly and not through PutPixel, so it has to test the clip
        // itself.
        if (((x + y) & 1) == 0 && c.clip.Contains(x, y)) c.surface->row(y)[x] = Inverted(c.surface->row(y)[x]);
    });
    CanvasChanged(c, Box::From(*rect).Offset(c.dx, c.dy));
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DcState* dc;
    Canvas c;
    if (!Open(hdc, &dc, &c)) return FALSE;
    // Callers may give the corners in any order.
    Box box = LogicalBox(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom))
                  .Offset(c.dx, c.dy);
    PenInk ink = InkOf(*dc);
    auto* brush = FindObjectData<BrushData>(dc->brush);
    if (brush && !brush->hollow) {
        // Without a pen the rectangle loses its right and bottom edges too.
        Box inside = ink.visible ? Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}
                                 : Box{box.left, box.top, box.right - 1, box.bottom - 1};
        // With a visible pen the frame is drawn separately, so a 10 by 10 box fills 8 by 8 inside
        // it; without one it fills 9 by 9.
        FillBox(c, inside, PixelFromColorref(brush->color));
    }
    if (ink.visible) {
        // Using x + y as the step alternates the dots along rows and columns alike, and carries
        // the pattern around the corners.
        EachFramePixel(box, [&](int x, int y) { InkPixel(c, ink, x + y, x, y); });
    }
    CanvasChanged(c, box);
    return TRUE;
}

// Needs no canvas, only the DC. The old position comes back with x in the low word and y in the
// high one, so 0 can also mean a previous position of (0, 0).
DWORD WINAPI MoveTo(HDC hdc, int x, int y) {
    DcState* dc = FindDc(hdc);
    if (!dc) return 0;
    POINT previous = dc->penPos;
    dc->penPos = POINT{int16_t(x), int16_t(y)};
    return DWORD(MAKELONG(WORD(previous.x), WORD(previous.y)));
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    DcState* dc;
    Canvas c;
    if (!Open(hdc, &dc, &c)) return FALSE;
    int x0 = dc->penPos.x, y0 = dc->penPos.y;
    int x1 = int16_t(x), y1 = int16_t(y);
    // Moved before the pen is looked at, so that a line with an invisible pen still sets the start
    // of the next one.
    dc->penPos = POINT{int16_t(x1), int16_t(y1)};
    PenInk ink = InkOf(*dc);
    if (!ink.visible) return TRUE;
    // Bresenham's walk; the end point itself is left for the next line.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // dy is negative here, so err weighs both axes in one number. From (0, 0) to (3, 1), dx = 3,
    // dy = -1 and err = 2, and the walk paints (0, 0), (1, 0) and (2, 1).
    int err = dx + dy;
    // Must be computed before the loop, which moves x0 and y0 to the end point.
    const Box span{std::min(x0, x1) + c.dx, std::min(y0, y1) + c.dy, std::max(x0, x1) + c.dx + 1,
                   std::max(y0, y1) + c.dy + 1};
    for (int step = 0; x0 != x1 || y0 != y1; ++step) {
        InkPixel(c, ink, step, x0 + c.dx, y0 + c.dy);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        // Tests the e2 taken before err changed, so one step can move along both axes for a
        // diagonal.
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    CanvasChanged(c, span);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DcState* dc;
    Canvas c;
    if (!Open(hdc, &dc, &c)) return CLR_INVALID;
    int sx = int16_t(x) + c.dx, sy = int16_t(y) + c.dy;
    if (!c.clip.Contains(sx, sy)) return CLR_INVALID;
    PutPixel(c, sx, sy, PixelFromColorref(color));
    CanvasChanged(c, Box{sx, sy, sx + 1, sy + 1});
    // This is the requested colour without its top byte, not the pixel read back.
    return color & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    DcState* dc;
    Canvas c;
    if (!Open(hdc, &dc, &c)) return CLR_INVALID;
    int sx = int16_t(x) + c.dx, sy = int16_t(y) + c.dy;
    // Reading obeys the clip as well: a pixel outside it gives CLR_INVALID.
    if (!c.clip.Contains(sx, sy)) return CLR_INVALID;
    return ColorrefFromPixel(c.surface->at(sx, sy));
}
