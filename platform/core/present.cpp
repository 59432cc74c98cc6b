// What the screen shows: the desktop under the top-level windows, each
// window's pixels, and handing the visible windows to the backend.
#include "core/present.h"

#include <algorithm>

#include "core/backend.h"
#include "core/class.h"
#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

struct Screen {
    Surface desktop;
    // Set at the first attempt to capture, whether or not it succeeds, so a failed capture is not
    // tried again.
    bool desktopRead = false;
    // Starts true so that the first PresentIfDirty presents even when nothing has been marked.
    bool dirty = true;
};

Screen& TheScreen() {
    static Screen s;
    return s;
}

// The rectangle may reach beyond the screen on any side; it only has to leave no part of it open.
bool CoversScreen(const Window* w) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    return (w->style & WS_POPUP) && (w->exStyle & WS_EX_TOPMOST) && w->rect.left <= 0 && w->rect.top <= 0 &&
           w->rect.right >= width && w->rect.bottom >= height;
}

// Climbs the chain of owners and returns the nearest visible one that covers the screen, or 0 when
// there is none.
HWND CoveringOwner(const Window* w) {
    for (Window* o = FindWindowRecord(w->owner); o; o = FindWindowRecord(o->owner))
        if (CoversScreen(o) && (o->style & WS_VISIBLE)) return o->handle;
    return 0;
}

}  // namespace

Surface& DesktopSurface() {
    Screen& s = TheScreen();
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (!s.desktopRead) {
        s.desktopRead = true;
        // Without a capture the desktop is a black surface of the screen's size.
        if (!CurrentBackend().captureScreen(&s.desktop)) s.desktop = Surface(width, height);
    }
    // After a change of screen size the common top-left part is kept and the rest is black. Going
    // from 640x480 to 800x600 copies 480 rows of 640 pixels each.
    if (s.desktop.width != width || s.desktop.height != height) {
        Surface grown(width, height);
        for (int y = 0; y < std::min(height, s.desktop.height); ++y)
            std::copy_n(s.desktop.row(y), std::min(width, s.desktop.width), grown.row(y));
        s.desktop = std::move(grown);
    }
    return s.desktop;
}

void ComposeScreenArea(int left, int top, Surface* out) { ComposeScreenArea(left, top, out, nullptr); }

void ComposeScreenArea(int left, int top, Surface* out, bool (*leaveOut)(HWND)) {
    const Surface& desktop = DesktopSurface();
    // Clips a surface to the wanted area. For a source 50 wide at x 100 and an area starting at x
    // 120, x0 is max(0, -20) = 0 and x1 at most 30, so copying starts at source column 0 + 120 -
    // 100 = 20.
    auto copyRows = [&](const Surface& src, int srcLeft, int srcTop) {
        // The part of src that falls inside out, in out's coordinates.
        int x0 = std::max(0, srcLeft - left), x1 = std::min(out->width, srcLeft + src.width - left);
        int y0 = std::max(0, srcTop - top), y1 = std::min(out->height, srcTop + src.height - top);
        for (int y = y0; y < y1; ++y)
            if (x1 > x0)
                std::copy(src.row(y + top - srcTop) + (x0 + left - srcLeft),
                          src.row(y + top - srcTop) + (x1 + left - srcLeft), out->row(y) + x0);
    };
    // Parts of the area beyond the desktop are reached by no copy, so they have to be blackened
    // first.
    std::fill(out->pixels.begin(), out->pixels.end(), 0u);
    copyRows(desktop, 0, 0);
    // Goes from the bottom window to the top one, so that higher windows overwrite lower ones. A
    // window whose own surface is being filled is left out, as it would be copied onto itself.
    for (HWND h : ZOrder()) {
        Window* w = FindWindowRecord(h);
        if (w && &w->surface != out && (w->style & WS_VISIBLE) && !(leaveOut && leaveOut(h)))
            copyRows(w->surface, w->rect.left, w->rect.top);
    }
}

void ComposeScreen(Surface* out) {
    const Surface& desktop = DesktopSurface();
    *out = Surface(desktop.width, desktop.height, Surface::Unfilled{});
    // The surface was made without a fill; this call blackens it before anything is copied.
    ComposeScreenArea(0, 0, out);
}

bool ScreenKeptBelow() {
    const Backend& b = CurrentBackend();
    // The backend may leave this entry unset, which counts as a no.
    if (!b.keepsScreenBelow || !b.keepsScreenBelow()) return false;
    for (HWND h : ZOrder())
        if (Window* w = FindWindowRecord(h); w && (w->style & WS_VISIBLE)) return false;
    return true;
}

bool CoversScreenAsCreated(const Window* w) { return CoversScreen(w); }

void MarkScreenDirty() { TheScreen().dirty = true; }

void SurfaceChanged(HWND top, const PixelBox& area) {
    TheScreen().dirty = true;
    if (Window* w = FindWindowRecord(top)) w->damage.Add(area);
}

void PresentIfDirty() {
    Screen& s = TheScreen();
    if (!s.dirty) return;
    // Lowered before presenting, so that a change marked while the backend works brings another
    // present.
    s.dirty = false;
    std::vector<WindowView> views;
    for (HWND h : ZOrder()) {
        Window* w = FindWindowRecord(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        WindowView v;
        v.hwnd = h;
        v.x = w->rect.left;
        v.y = w->rect.top;
        // The view points at the window's own pixels, and below at its damage, so the records must
        // stay alive until present returns.
        v.surface = &w->surface;
        v.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
        v.coversScreen = CoversScreen(w);
        v.drawnInside = v.coversScreen ? 0 : CoveringOwner(w);
        v.damage = &w->damage;
        v.title = w->text;
        // An owner is reported as its top-level window, since only those are handed to the
        // backend.
        Window* owner = w->owner ? TopLevelOf(w->owner) : nullptr;
        v.owner = owner ? owner->handle : 0;
        v.active = GetActiveWindow() == h;
        v.enabled = !(w->style & WS_DISABLED);
        // Classes that save the bits below them are those of the pop-ups
        // that come and go over other windows.
        v.unmanaged = !v.coversScreen && w->cls && (w->cls->wc.style & CS_SAVEBITS);
        views.push_back(v);
    }
    CurrentBackend().present(views);
    // Damage is dropped only after the backend has had the views. Windows outside the z-order keep
    // theirs, as they were not shown.
    for (HWND h : ZOrder())
        if (Window* w = FindWindowRecord(h)) w->damage.Clear();
}

}  // namespace platform
