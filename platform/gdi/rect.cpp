// Rectangle helpers. Rectangles hold 16-bit values and include their left
// and top edges but not their right and bottom ones.
#include <algorithm>

#include "win16/gdi.h"

// Each edge is narrowed to 16 bits, so 40000 is stored as -25536. The edges are not sorted.
void WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return;
    *rect = RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

void WINAPI SetRectEmpty(LPRECT rect) {
    if (rect) *rect = RECT{0, 0, 0, 0};
}

// Moves each edge outwards, so the width changes by twice dx; negative values shrink and can turn
// the rectangle inside out.
void WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return;
    SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

void WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return;
    SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

// A null or inverted rectangle counts as empty too.
BOOL WINAPI IsRectEmpty(LPCRECT rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

// The result is built in a local, so `dest` may be the same rectangle as `a` or `b`. Rectangles
// that only touch do not intersect: 0 to 10 and 10 to 20 give left 10 and right 10, which is
// empty, and `dest` is zeroed.
BOOL WINAPI IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b) {
    if (!dest) return FALSE;
    if (!a || !b || IsRectEmpty(a) || IsRectEmpty(b)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

// In a rectangle from 0 to 10, x = 9 is inside and x = 10 is not.
BOOL WINAPI PtInRect(LPCRECT rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// Compares edges, so two empty rectangles at different places differ, and a null equals nothing,
// not even another null.
BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
