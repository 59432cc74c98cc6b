// Invalid regions and WM_PAINT: InvalidateRect, ValidateRect, UpdateWindow,
// BeginPaint and EndPaint. The region of a window is kept as one rectangle.
#include "core/paint.h"

#include <algorithm>

#include "core/window.h"
#include "core/windowdc.h"
#include "win16.h"

namespace platform {

namespace {

RECT ClientRectOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// Grows the one update rectangle to the bounding box of the old area and the new one. Adding
// (50,50,60,60) to a pending (0,0,10,10) gives (0,0,60,60), so the space between them is painted
// as well. A rectangle wholly outside the client area changes nothing, not even the erase flag.
void AddToUpdate(Window* w, const RECT& r, bool erase) {
    RECT client = ClientRectOf(w->handle);
    RECT clipped;
    if (!IntersectRect(&clipped, &r, &client)) return;
    if (!w->updatePending) {
        w->update = clipped;
        w->updatePending = true;
    } else {
        w->update.left = std::min(w->update.left, clipped.left);
        w->update.top = std::min(w->update.top, clipped.top);
        w->update.right = std::max(w->update.right, clipped.right);
        w->update.bottom = std::max(w->update.bottom, clipped.bottom);
    }
    // The flag is only ever raised here: a later request without erase must not cancel an earlier
    // one that asked for it.
    if (erase) w->eraseNeeded = true;
}

// Children are painted over by a parent that does not clip them, so they
// are painted again after it.
void InvalidateChildren(Window* w, bool erase) {
    // A hidden child is skipped together with everything below it, as none of that can show. For
    // the others the frame is marked too, and BeginPaint redraws it before the client area.
    for (HWND c : w->children) {
        Window* cw = FindWindowRecord(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        AddToUpdate(cw, ClientRectOf(c), erase);
        cw->framePending = true;
        InvalidateChildren(cw, erase);
    }
}

// Searches depth first and tests the parent before its children, because a parent's painting may
// run over them. A hidden window ends the search for its whole branch.
HWND FirstPending(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return 0;
    if (w->updatePending) return hwnd;
    for (HWND c : w->children)
        if (HWND found = FirstPending(c)) return found;
    return 0;
}

}  // namespace

void InvalidateWhole(HWND hwnd, bool erase) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    AddToUpdate(w, ClientRectOf(hwnd), erase);
    InvalidateChildren(w, erase);
}

// The z-order runs from bottom to top, so walking it backwards serves the top-most window and its
// children first.
HWND NextWindowToPaint() {
    const auto& order = ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (HWND found = FirstPending(*it)) return found;
    return 0;
}

}  // namespace platform

using namespace platform;

void WINAPI InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return;
    AddToUpdate(w, rect ? *rect : ClientRectOf(hwnd), erase);
    InvalidateChildren(w, erase);
}

void WINAPI ValidateRect(HWND hwnd, LPCRECT rect) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    RECT client = ClientRectOf(hwnd);
    // A single rectangle cannot have a piece cut out of it, so the call either clears everything
    // or does nothing. With (0,0,60,60) pending, validating (0,0,30,60) leaves all of it pending.
    if (!rect ||
        (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
         rect->bottom >= w->update.bottom) ||
        (rect->left <= client.left && rect->top <= client.top && rect->right >= client.right &&
         rect->bottom >= client.bottom)) {
        w->updatePending = false;
        w->eraseNeeded = false;
    }
}

void WINAPI UpdateWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    if (w->updatePending && (w->style & WS_VISIBLE)) SendMessage(hwnd, WM_PAINT, 0, 0);
    // A copy, since a child's paint handler may create or destroy siblings and so change the list
    // during the loop.
    std::vector<HWND> children = w->children;
    for (HWND c : children) UpdateWindow(c);
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !ps) return 0;
    *ps = PAINTSTRUCT{};
    if (w->framePending) {
        // Cleared before the message goes out, so that a BeginPaint nested in its handler does not
        // send it again.
        w->framePending = false;
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        // The WM_NCPAINT handler may have destroyed the window, which would leave the old pointer
        // dangling.
        w = FindWindowRecord(hwnd);
        if (!w) return 0;
    }
    RECT update = w->updatePending ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->eraseNeeded;
    // Both flags fall before the program erases or draws, so an invalidation made meanwhile stays
    // pending for the next WM_PAINT.
    w->updatePending = false;
    w->eraseNeeded = false;
    ps->rcPaint = update;
    ps->hdc = OpenWindowDC(hwnd, false, &update);
    if (!ps->hdc) return 0;
    // A zero answer to WM_ERASEBKGND means that nobody erased; fErase then tells the program to do
    // it itself.
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, ps->hdc, 0) ? FALSE : TRUE;
    return ps->hdc;
}

void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR* ps) {
    if (ps && ps->hdc) ReleaseDC(hwnd, ps->hdc);
}
