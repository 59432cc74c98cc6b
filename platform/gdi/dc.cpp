#include "gdi/dc.h"

#include <memory>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "core/windraw.h"
#include "gdi/dcstate.h"
#include "gdi/gdiobj.h"
#include "win16/user.h"

namespace platform::gdi {

namespace {

constexpr HDC kFirstHandle = 0x2000;
constexpr size_t kMaxDcs = 0x1000;

struct Table {
    std::vector<std::unique_ptr<DcState>> slots;
    size_t cursor = 0;
    int live = 0;
};

Table& table() {
    static Table t;
    return t;
}

HDC NewDc(DcKind kind, HWND hwnd) {
    Table& t = table();
    if (size_t(t.live) >= kMaxDcs) return 0;
    for (;;) {
        if (t.cursor >= kMaxDcs) t.cursor = 0;
        if (t.cursor >= t.slots.size()) t.slots.resize(t.cursor + 1);
        if (!t.slots[t.cursor]) break;
        ++t.cursor;
    }
    auto dc = std::make_unique<DcState>();
    dc->kind = kind;
    dc->hwnd = hwnd;
    SwapSelection(dc->pen, GetStockObject(BLACK_PEN));
    SwapSelection(dc->brush, GetStockObject(WHITE_BRUSH));
    SwapSelection(dc->font, GetStockObject(SYSTEM_FONT));
    SwapSelection(dc->palette, GetStockObject(DEFAULT_PALETTE));
    if (kind == DcKind::Memory) SwapSelection(dc->bitmap, StockBitmap());
    t.slots[t.cursor] = std::move(dc);
    ++t.live;
    return HDC(kFirstHandle + t.cursor++);
}

void FreeDc(HDC hdc) {
    Table& t = table();
    auto& slot = t.slots[size_t(hdc - kFirstHandle)];
    for (HGDIOBJ* s : {&slot->pen, &slot->brush, &slot->font, &slot->bitmap, &slot->palette}) SwapSelection(*s, 0);
    slot.reset();
    --t.live;
}

}  // namespace

DcState* FindDc(HDC hdc) {
    Table& t = table();
    if (hdc < kFirstHandle) return nullptr;
    size_t slot = size_t(hdc - kFirstHandle);
    return slot < t.slots.size() ? t.slots[slot].get() : nullptr;
}

HGDIOBJ SwapSelection(HGDIOBJ& slot, HGDIOBJ next) {
    HGDIOBJ previous = slot;
    if (GdiObject* o = FindObject(previous)) {
        --o->selections;
        if (auto* bmp = std::get_if<BitmapData>(&o->data); bmp && !o->stock) bmp->selectedInto = 0;
    }
    if (GdiObject* o = FindObject(next)) ++o->selections;
    slot = next;
    return previous;
}

bool ResolveCanvas(const DcState& dc, Canvas* out) {
    Canvas c;
    int originX = 0, originY = 0;
    switch (dc.kind) {
    case DcKind::Window: {
        uint64_t generation = DrawTargetGeneration();
        if (!dc.targetKnown || dc.targetGeneration != generation) {
            if (!GetWindowDrawTarget(dc.hwnd, dc.wholeWindow, &dc.target)) return false;
            dc.targetKnown = true;
            dc.targetGeneration = generation;
        }
        const DrawTarget& target = dc.target;
        c.surface = target.surface;
        c.top = target.top;
        originX = target.originX;
        originY = target.originY;
        c.clip = Box::From(target.clip);
        if (dc.hasWindowClip) c.clip = c.clip.Intersect(dc.windowClip.Offset(originX, originY));
        break;
    }
    case DcKind::Screen:
        c.surface = &DesktopSurface();
        c.clip = {0, 0, c.surface->width, c.surface->height};
        break;
    case DcKind::Memory: {
        auto* bmp = FindObjectData<BitmapData>(dc.bitmap);
        if (!bmp) return false;
        c.surface = &bmp->surface;
        c.clip = {0, 0, c.surface->width, c.surface->height};
        break;
    }
    }
    if (!c.surface) {
        c.clip = {};
        static Surface nowhere;
        c.surface = &nowhere;
    }
    c.clip = c.clip.Intersect({0, 0, c.surface->width, c.surface->height});
    if (dc.hasClip) c.clip = c.clip.Intersect(dc.clip.Offset(originX, originY));
    c.dx = originX + dc.viewport.x;
    c.dy = originY + dc.viewport.y;
    *out = c;
    return true;
}

void CanvasChanged(const Canvas& canvas, const Box& touched) {
    if (!canvas.top) return;
    Box box = touched.Intersect(canvas.clip);
    if (!box.Empty()) SurfaceChanged(canvas.top, PixelBox{box.left, box.top, box.right, box.bottom});
}

HDC OpenWindowDC(HWND hwnd, bool wholeWindow, const RECT* clip) {
    DrawTarget target;
    if (!hwnd || !GetWindowDrawTarget(hwnd, wholeWindow, &target)) return 0;
    HDC hdc = NewDc(DcKind::Window, hwnd);
    if (!hdc) return 0;
    DcState* dc = FindDc(hdc);
    dc->wholeWindow = wholeWindow;
    if (clip) {
        dc->hasWindowClip = true;
        dc->windowClip = Box::From(*clip);
    }
    return hdc;
}

void WindowDestroyed(HWND hwnd) {
    if (!hwnd) return;
    Table& t = table();
    // Handles go round the whole table, so the few live ones lie anywhere;
    // the walk ends once it has seen all of them.
    int unseen = t.live;
    for (size_t i = 0; i < t.slots.size() && unseen > 0; ++i) {
        if (!t.slots[i]) continue;
        --unseen;
        if (t.slots[i]->kind == DcKind::Window && t.slots[i]->hwnd == hwnd) FreeDc(HDC(kFirstHandle + i));
    }
}

}  // namespace platform::gdi

namespace platform {

int LiveDcCount() { return gdi::table().live; }
[[maybe_unused]] static const bool deviceContextsReported = ReportLiveCount(&LiveCounts::deviceContexts, LiveDcCount);

}  // namespace platform

using namespace platform;
using namespace platform::gdi;

HDC WINAPI GetDC(HWND hwnd) {
    if (ShouldFail(Fault::GetDC)) return 0;
    // The desktop window's DC is the screen's.
    if (!hwnd || hwnd == GetDesktopWindow()) return NewDc(DcKind::Screen, hwnd);
    return OpenWindowDC(hwnd, false, nullptr);
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
    DcState* dc = FindDc(hdc);
    if (!dc || dc->kind == DcKind::Memory || dc->hwnd != hwnd) return 0;
    FreeDc(hdc);
    return 1;
}

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (hdc && !FindDc(hdc)) return 0;
    return NewDc(DcKind::Memory, 0);
}

BOOL WINAPI DeleteDC(HDC hdc) {
    DcState* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Memory) return FALSE;
    FreeDc(hdc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    DcState* dc = FindDc(hdc);
    GdiObject* o = FindObject(object);
    if (!dc || !o) return 0;
    switch (o->kind()) {
    case ObjectKind::Pen:
        return SwapSelection(dc->pen, object);
    case ObjectKind::Brush:
        return SwapSelection(dc->brush, object);
    case ObjectKind::Font:
        return SwapSelection(dc->font, object);
    case ObjectKind::Bitmap: {
        auto& bmp = std::get<BitmapData>(o->data);
        if (dc->kind != DcKind::Memory) return 0;
        if (!o->stock && bmp.selectedInto && bmp.selectedInto != hdc) return 0;
        HGDIOBJ previous = SwapSelection(dc->bitmap, object);
        if (!o->stock) bmp.selectedInto = hdc;
        return previous;
    }
    case ObjectKind::Palette:
        return 0;  // palettes go through SelectPalette
    }
    return 0;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DcState* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    DcState* dc = FindDc(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    DcState* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    DcState* dc = FindDc(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    DcState* dc = FindDc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

DWORD WINAPI SetViewportOrg(HDC hdc, int x, int y) {
    DcState* dc = FindDc(hdc);
    if (!dc) return 0;
    POINT previous = dc->viewport;
    dc->viewport = POINT{int16_t(x), int16_t(y)};
    return DWORD(MAKELONG(WORD(previous.x), WORD(previous.y)));
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DcState* dc = FindDc(hdc);
    if (!dc) return 0;
    // The clip is kept in device terms: a later change of the viewport
    // origin does not move it.
    Box box = Box{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)}.Offset(dc->viewport.x, dc->viewport.y);
    dc->clip = dc->hasClip ? dc->clip.Intersect(box) : box;
    dc->hasClip = true;
    return dc->clip.Empty() ? NULLREGION : SIMPLEREGION;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    if (!FindDc(hdc)) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return DesktopSurface().width;
    case VERTRES:
        return DesktopSurface().height;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    default:
        return 0;
    }
}
