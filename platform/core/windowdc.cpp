// Device contexts on windows and on the screen. GDI draws through them and
// asks, at every drawing call, where the window's pixels lie now.
#include "core/windowdc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/faults.h"
#include "core/window.h"
#include "gdi/dc.h"
#include "win16.h"

namespace platform {

namespace {

// For the client area (GetDC, BeginPaint) or the whole window (the frame).
bool GetWindowDrawTarget(HWND hwnd, bool wholeWindow, gdi::DrawTarget* out) {
    Window* w = FindWindowRecord(hwnd);
    Window* top = TopLevelOf(hwnd);
    if (!w || !top || !out) return false;
    out->surface = &top->surface;
    out->top = top->handle;
    POINT offset = OffsetInTopLevel(hwnd);
    Insets in = NonClientInsets(w->style, w->exStyle);
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    RECT clip;
    if (wholeWindow) {
        out->originX = offset.x;
        out->originY = offset.y;
        clip = RECT{int16_t(offset.x), int16_t(offset.y), int16_t(offset.x + width), int16_t(offset.y + height)};
    } else {
        out->originX = offset.x + in.left;
        out->originY = offset.y + in.top;
        clip = RECT{int16_t(offset.x + in.left), int16_t(offset.y + in.top), int16_t(offset.x + width - in.right),
                    int16_t(offset.y + height - in.bottom)};
    }
    // A child shows only inside the client areas of its ancestors.
    for (Window* p = w; p && (p->style & WS_CHILD);) {
        Window* parent = FindWindowRecord(p->parent);
        if (!parent) break;
        POINT po = OffsetInTopLevel(parent->handle);
        Insets pin = NonClientInsets(parent->style, parent->exStyle);
        RECT pc{int16_t(po.x + pin.left), int16_t(po.y + pin.top),
                int16_t(po.x + parent->rect.right - parent->rect.left - pin.right),
                int16_t(po.y + parent->rect.bottom - parent->rect.top - pin.bottom)};
        if (!(parent->style & WS_CHILD))
            pc = RECT{int16_t(pin.left), int16_t(pin.top), int16_t(top->surface.width - pin.right),
                      int16_t(top->surface.height - pin.bottom)};
        RECT both;
        if (!IntersectRect(&both, &clip, &pc)) both = RECT{0, 0, 0, 0};
        clip = both;
        p = parent;
    }
    RECT bounds{0, 0, int16_t(top->surface.width), int16_t(top->surface.height)};
    RECT final;
    if (!IntersectRect(&final, &clip, &bounds)) final = RECT{0, 0, 0, 0};
    out->clip = gdi::Box::From(final);
    return true;
}

// A DC handed out on a window or on the screen, until ReleaseDC or its
// window's end.
struct WindowDc final : gdi::TargetOwner {
    HDC hdc = 0;
    HWND hwnd = 0;
    bool screen = false;  // of no window or of the desktop window
    bool wholeWindow = false;
    bool hasClip = false;
    gdi::Box clip;  // relative to the DC's origin

    // The target as the window manager last gave it, kept while the
    // generation stays the same.
    bool targetKnown = false;
    uint64_t targetGeneration = 0;
    gdi::DrawTarget target;

    bool Resolve(gdi::DrawTarget* out) override {
        uint64_t generation = DrawTargetGeneration();
        if (!targetKnown || targetGeneration != generation) {
            if (!GetWindowDrawTarget(hwnd, wholeWindow, &target)) return false;
            targetKnown = true;
            targetGeneration = generation;
        }
        *out = target;
        if (hasClip) out->clip = out->clip.Intersect(clip.Offset(target.originX, target.originY));
        return true;
    }
};

std::vector<std::unique_ptr<WindowDc>>& HandedOut() {
    static std::vector<std::unique_ptr<WindowDc>> dcs;
    return dcs;
}

HDC Keep(std::unique_ptr<WindowDc> dc) {
    if (!dc->hdc) return 0;
    HandedOut().push_back(std::move(dc));
    return HandedOut().back()->hdc;
}

}  // namespace

HDC OpenWindowDC(HWND hwnd, bool wholeWindow, const RECT* clip) {
    gdi::DrawTarget target;
    if (!hwnd || !GetWindowDrawTarget(hwnd, wholeWindow, &target)) return 0;
    auto dc = std::make_unique<WindowDc>();
    dc->hwnd = hwnd;
    dc->wholeWindow = wholeWindow;
    if (clip) {
        dc->hasClip = true;
        dc->clip = gdi::Box::From(*clip);
    }
    dc->hdc = gdi::OpenTargetDC(dc.get());
    return Keep(std::move(dc));
}

void ReleaseWindowDCs(HWND hwnd) {
    if (!hwnd) return;
    auto& dcs = HandedOut();
    for (auto it = dcs.begin(); it != dcs.end();) {
        if ((*it)->screen || (*it)->hwnd != hwnd) {
            ++it;
            continue;
        }
        gdi::CloseDeviceDC((*it)->hdc);
        it = dcs.erase(it);
    }
}

}  // namespace platform

using namespace platform;

HDC WINAPI GetDC(HWND hwnd) {
    if (ShouldFail(Fault::GetDC)) return 0;
    // The desktop window's DC is the screen's.
    if (!hwnd || hwnd == GetDesktopWindow()) {
        auto dc = std::make_unique<WindowDc>();
        dc->hwnd = hwnd;
        dc->screen = true;
        dc->hdc = gdi::OpenScreenDC();
        return Keep(std::move(dc));
    }
    return OpenWindowDC(hwnd, false, nullptr);
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
    auto& dcs = HandedOut();
    auto it = std::find_if(dcs.begin(), dcs.end(), [hdc](const auto& dc) { return dc->hdc == hdc; });
    if (it == dcs.end() || (*it)->hwnd != hwnd) return 0;
    gdi::CloseDeviceDC(hdc);
    dcs.erase(it);
    return 1;
}
