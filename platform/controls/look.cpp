/*
 * Draws buttons, raised boxes, check boxes, focus rectangles and vertical scroll bars from plain
 * coloured rectangles, nearly all of them through FillSolid. For scroll bars, LayoutVScroll first
 * turns a rectangle, a position and a range into the places of arrows, track and thumb.
 * DrawVScroll paints that layout, while HitTest and PositionForThumb read the same one, so the
 * picture and the mouse agree as long as the caller passes equal values. Nothing is kept between
 * calls, and coordinates are those of the caller's device context.
 */
#include "controls/look.h"

#include <algorithm>

namespace platform::look {

namespace {

// The stock brushes cover most of the scheme, so drawing seldom allocates.
HBRUSH StockBrushFor(COLORREF color) {
    // The mask drops the high byte, so the choice depends on red, green and blue alone.
    switch (color & 0x00FFFFFF) {
    case 0x00FFFFFF:
        return GetStockObject(WHITE_BRUSH);
    case 0x00C0C0C0:
        return GetStockObject(LTGRAY_BRUSH);
    case 0x00808080:
        return GetStockObject(GRAY_BRUSH);
    case 0x00404040:
        return GetStockObject(DKGRAY_BRUSH);
    case 0x00000000:
        return GetStockObject(BLACK_BRUSH);
    default:
        // Zero tells FillSolid to make a brush of its own.
        return 0;
    }
}

// RECT holds 16-bit fields while the callers compute in int; the casts narrow without a check, so
// results must lie within the int16_t range.
RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

RECT Inset(const RECT& r, int by) { return Box(r.left + by, r.top + by, r.right - by, r.bottom - by); }

// A filled triangle pointing up or down, centred in `r`.
void DrawArrow(HDC dc, const RECT& r, bool up, COLORREF color) {
    int width = r.right - r.left, height = r.bottom - r.top;
    // A box of 13 by 13 gives min(13 / 4 + 1, 13 / 2) = 4 rows, which are 1, 3, 5 and 7 pixels
    // wide.
    int rows = std::max(1, std::min(width / 4 + 1, height / 2));
    int centre = r.left + width / 2;
    int top = r.top + (height - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        int half = up ? i : rows - 1 - i;
        FillSolid(dc, Box(centre - half, top + i, centre + half + 1, top + i + 1), color);
    }
}

}  // namespace

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    // Empty and inverted rectangles are skipped, so callers may pass strips that vanish in a small
    // box.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (HBRUSH stock = StockBrushFor(color)) {
        FillRect(dc, &r, stock);
        return;
    }
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    // The brush made here is deleted again, whereas the stock brushes above belong to the system.
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    FillSolid(dc, Box(r.left, r.top, r.right, r.top + 1), color);
    FillSolid(dc, Box(r.left, r.bottom - 1, r.right, r.bottom), color);
    // The side strips leave out the top and bottom rows, which are already drawn.
    FillSolid(dc, Box(r.left, r.top + 1, r.left + 1, r.bottom - 1), color);
    FillSolid(dc, Box(r.right - 1, r.top + 1, r.right, r.bottom - 1), color);
}

// Returns the area left for the label. When pressed, it keeps its size but lies one pixel further
// right and down, so the label moves with the button.
RECT DrawPushButton(HDC dc, const RECT& r, ButtonLook look) {
    if (r.right - r.left < 6 || r.bottom - r.top < 6) {
        FillSolid(dc, r, ButtonFace);
        return r;
    }
    // The border leaves out its corner pixels, which rounds the button.
    FillSolid(dc, Box(r.left + 1, r.top, r.right - 1, r.top + 1), WindowFrame);
    FillSolid(dc, Box(r.left + 1, r.bottom - 1, r.right - 1, r.bottom), WindowFrame);
    FillSolid(dc, Box(r.left, r.top + 1, r.left + 1, r.bottom - 1), WindowFrame);
    FillSolid(dc, Box(r.right - 1, r.top + 1, r.right, r.bottom - 1), WindowFrame);
    RECT face = Inset(r, 1);
    if (look.isDefault) {
        FrameSolid(dc, face, WindowFrame);
        face = Inset(face, 1);
    }
    FillSolid(dc, face, ButtonFace);
    if (look.pressed) {
        FillSolid(dc, Box(face.left, face.top, face.right, face.top + 1), ButtonShadow);
        FillSolid(dc, Box(face.left, face.top, face.left + 1, face.bottom), ButtonShadow);
        return Box(face.left + 2, face.top + 2, face.right - 1, face.bottom - 1);
    }
    FillSolid(dc, Box(face.left, face.top, face.right - 1, face.top + 1), ButtonHighlight);
    FillSolid(dc, Box(face.left, face.top, face.left + 1, face.bottom - 1), ButtonHighlight);
    // The shadow is two pixels thick and starts one pixel in from the left, which leaves the
    // highlight its corner.
    FillSolid(dc, Box(face.left + 1, face.bottom - 2, face.right, face.bottom), ButtonShadow);
    FillSolid(dc, Box(face.right - 2, face.top + 1, face.right, face.bottom), ButtonShadow);
    return Box(face.left + 1, face.top + 1, face.right - 2, face.bottom - 2);
}

void DrawRaisedBox(HDC dc, const RECT& r, bool pressed) {
    FrameSolid(dc, r, WindowFrame);
    RECT face = Inset(r, 1);
    FillSolid(dc, face, ButtonFace);
    // A face under two pixels has no room for both edges and stays plain.
    if (face.right - face.left < 2 || face.bottom - face.top < 2) return;
    if (pressed) {
        FillSolid(dc, Box(face.left, face.top, face.right, face.top + 1), ButtonShadow);
        FillSolid(dc, Box(face.left, face.top, face.left + 1, face.bottom), ButtonShadow);
        return;
    }
    FillSolid(dc, Box(face.left, face.top, face.right - 1, face.top + 1), ButtonHighlight);
    FillSolid(dc, Box(face.left, face.top, face.left + 1, face.bottom - 1), ButtonHighlight);
    FillSolid(dc, Box(face.left + 1, face.bottom - 1, face.right, face.bottom), ButtonShadow);
    FillSolid(dc, Box(face.right - 1, face.top + 1, face.right, face.bottom), ButtonShadow);
}

void DrawCheckBox(HDC dc, const RECT& box, int check) {
    FrameSolid(dc, box, WindowFrame);
    RECT inside = Inset(box, 1);
    // A check of 2 is shown as a gray filling, 1 as a cross, and other values leave the box empty.
    FillSolid(dc, inside, check == 2 ? ButtonShadow : WindowColor);
    if (check != 1) return;
    int size = std::min(inside.right - inside.left, inside.bottom - inside.top);
    // Each step sets one pixel on both diagonals: with a size of 11, the first row gets columns 0
    // and 10.
    for (int i = 0; i < size; ++i) {
        SetPixel(dc, inside.left + i, inside.top + i, WindowText);
        SetPixel(dc, inside.left + size - 1 - i, inside.top + i, WindowText);
    }
}

void DrawFocus(HDC dc, const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    // DrawFocusRect inverts pixels, so drawing the same rectangle a second time would remove it.
    DrawFocusRect(dc, &r);
}

ScrollPart ScrollBarLayout::HitTest(POINT p) const {
    if (PtInRect(&up, p)) return ScrollPart::UpArrow;
    if (PtInRect(&down, p)) return ScrollPart::DownArrow;
    // Without a thumb the track answers None, so paging cannot start there, but the arrows are
    // still reported.
    if (!hasThumb || !PtInRect(&track, p)) return ScrollPart::None;
    if (p.y < thumb.top) return ScrollPart::PageUp;
    if (p.y >= thumb.bottom) return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int ScrollBarLayout::PositionForThumb(int thumbTop, int range) const {
    int span = (track.bottom - track.top) - (thumb.bottom - thumb.top);
    if (span <= 0 || range <= 0) return 0;
    int offset = std::clamp(thumbTop - track.top, 0, span);
    // Adding half the span rounds to the nearest position: with span 83 and range 10, offset 40
    // gives (400 + 41) / 83 = 5.
    return (offset * range + span / 2) / span;
}

ScrollBarLayout LayoutVScroll(const RECT& bar, int position, int range) {
    ScrollBarLayout l;
    l.bar = bar;
    int width = bar.right - bar.left, height = std::max(0, bar.bottom - bar.top);
    // In a bar too short for two square arrows, they share the height and the track is empty:
    // width 17 and height 20 give 10 pixels each.
    int arrow = std::min(width, height / 2);
    l.up = Box(bar.left, bar.top, bar.right, bar.top + arrow);
    l.down = Box(bar.left, bar.bottom - arrow, bar.right, bar.bottom);
    l.track = Box(bar.left, bar.top + arrow, bar.right, bar.bottom - arrow);
    // The thumb of the time is a square, whatever the share it stands for.
    int thumbLength = width;
    int trackLength = l.track.bottom - l.track.top;
    // Requiring range > 0 also keeps the division below from dividing by zero.
    l.hasThumb = range > 0 && trackLength >= thumbLength;
    if (l.hasThumb) {
        // With track length 100, thumb 17, range 10 and position 5, the thumb starts 83 * 5 / 10 =
        // 41 pixels below the track's top.
        int top = l.track.top + (trackLength - thumbLength) * std::clamp(position, 0, range) / range;
        l.thumb = Box(bar.left, top, bar.right, top + thumbLength);
    }
    return l;
}

void DrawVScroll(HDC dc, const ScrollBarLayout& layout, ScrollPart pressed) {
    // Arrows and thumb share their frame lines with the bar's, as they did.
    RECT track = layout.track;
    track.top = int16_t(track.top - 1);
    track.bottom = int16_t(track.bottom + 1);
    FrameSolid(dc, track, WindowFrame);
    FillSolid(dc, Inset(track, 1), ScrollBarColor);
    // Gray arrows show that there is nowhere to scroll or no room for a thumb.
    COLORREF arrowColor = layout.hasThumb ? WindowText : GrayText;
    for (bool up : {true, false}) {
        const RECT& box = up ? layout.up : layout.down;
        if (box.bottom <= box.top) continue;
        bool down = pressed == (up ? ScrollPart::UpArrow : ScrollPart::DownArrow);
        DrawRaisedBox(dc, box, down);
        RECT glyph = Inset(box, 2);
        // The arrow moves by one pixel with its pressed box.
        if (down) OffsetRect(&glyph, 1, 1);
        DrawArrow(dc, glyph, up, arrowColor);
    }
    if (layout.hasThumb) DrawRaisedBox(dc, layout.thumb, false);
}

}  // namespace platform::look
