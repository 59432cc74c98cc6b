// The outline's four bands are windows of their own, each showing the
// screen below it inverted through the checkerboard, so that it shows the
// same over the program's windows as over the desktop.
#include "core/outline.h"

#include <algorithm>

#include "core/class.h"
#include "core/present.h"
#include "core/window.h"
#include "gdi/sixteen.h"
#include "win16.h"

namespace platform {

namespace {

constexpr char BandClassName[] = "DragOutline";

LRESULT CALLBACK BandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;  // its pixels are put there by the outline
    case WM_PAINT:
        ValidateRect(hwnd, nullptr);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

const WindowClass* BandClass() {
    if (const WindowClass* c = FindClass(BandClassName)) return c;
    WNDCLASS wc{};
    // Short-lived and never active, as menus are.
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = BandProc;
    wc.lpszClassName = BandClassName;
    RegisterSystemClass(wc);
    return FindClass(BandClassName);
}

bool IsOutlineBand(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && w->cls && w->cls->name == BandClassName;
}

void Invert(HWND band) {
    Window* w = FindWindowRecord(band);
    if (!w) return;
    Surface& s = w->surface;
    ComposeScreenArea(w->rect.left, w->rect.top, &s, IsOutlineBand);
    for (int y = 0; y < s.height; ++y) {
        uint32_t* row = s.row(y);
        for (int x = (w->rect.left + w->rect.top + y) & 1; x < s.width; x += 2) row[x] = gdi::Inverted(row[x]);
    }
    SurfaceChanged(band, PixelBox{0, 0, s.width, s.height});
}

}  // namespace

DragOutline::DragOutline(HWND owner, int thickness) : thickness_(std::max(thickness, 1)) {
    if (!BandClass()) return;
    for (HWND& band : bands_)
        band = CreateWindowEx(WS_EX_TOPMOST, BandClassName, "", WS_POPUP, 0, 0, 1, 1, owner, 0, 0, nullptr);
}

DragOutline::~DragOutline() {
    for (HWND band : bands_)
        if (IsWindow(band)) DestroyWindow(band);
}

void DragOutline::Show(const RECT& r) {
    int t = thickness_;
    int left = r.left, top = r.top, right = std::max<int>(r.right, left + 1), bottom = std::max<int>(r.bottom, top + 1);
    int across = std::min(t, (bottom - top + 1) / 2), down = std::min(t, (right - left + 1) / 2);
    const RECT parts[4] = {
        {int16_t(left), int16_t(top), int16_t(right), int16_t(top + across)},
        {int16_t(left), int16_t(bottom - across), int16_t(right), int16_t(bottom)},
        {int16_t(left), int16_t(top + across), int16_t(left + down), int16_t(bottom - across)},
        {int16_t(right - down), int16_t(top + across), int16_t(right), int16_t(bottom - across)},
    };
    bool used[4] = {};
    for (int i = 0; i < 4; ++i) {
        const RECT& p = parts[i];
        used[i] = IsWindow(bands_[i]) && p.right > p.left && p.bottom > p.top;
        if (used[i])
            MoveWindow(bands_[i], p.left, p.top, p.right - p.left, p.bottom - p.top, FALSE);
        else if (IsWindow(bands_[i]))
            ShowWindow(bands_[i], SW_HIDE);  // a frame too small for all four
    }
    // Each band shows the screen below it without the others, so all of
    // them are in place before any is drawn.
    for (int i = 0; i < 4; ++i) {
        if (!used[i]) continue;
        Invert(bands_[i]);
        if (!IsWindowVisible(bands_[i])) ShowWindow(bands_[i], SW_SHOWNA);
    }
    shown_ = true;
}

void DragOutline::Refresh() {
    if (!shown_) return;
    for (HWND band : bands_)
        if (IsWindowVisible(band)) Invert(band);
}

}  // namespace platform
