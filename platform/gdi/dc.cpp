/*
 * Keeps device contexts in a table of slots, where a handle is the slot number plus a base, and
 * answers the GDI calls that read or change their state. FindDc turns a handle into its state.
 * Selections go through SwapSelection from creation to release, so that each object's count stays
 * right. A drawing call asks ResolveCanvas for surface, origin and clip as they are at that
 * moment, paints, and then reports the touched box to CanvasChanged.
 */
#include "gdi/dc.h"

#include <memory>
#include <vector>

#include "base/counters.h"
#include "gdi/dcstate.h"
#include "gdi/display.h"
#include "gdi/gdiobj.h"

namespace platform::gdi {

namespace {

constexpr HDC FirstHandle = 0x2000;
constexpr size_t MaxDcs = 0x1000;

// A null slot is free, and `live` counts the others. The states are held by pointer, so what
// FindDc returned stays valid when the vector grows.
struct Table {
    std::vector<std::unique_ptr<DcState>> slots;
    size_t cursor = 0;
    int live = 0;
};

Table& table() {
    static Table t;
    return t;
}

HDC NewDc(DcKind kind, TargetOwner* owner) {
    Table& t = table();
    if (size_t(t.live) >= MaxDcs) return 0;
    // The search ends because fewer than MaxDcs slots are taken. It resumes behind the last handle
    // given out, so a freed handle normally comes back only after the cursor wraps.
    for (;;) {
        if (t.cursor >= MaxDcs) t.cursor = 0;
        if (t.cursor >= t.slots.size()) t.slots.resize(t.cursor + 1);
        if (!t.slots[t.cursor]) break;
        ++t.cursor;
    }
    auto dc = std::make_unique<DcState>();
    dc->kind = kind;
    dc->owner = owner;
    SwapSelection(dc->pen, GetStockObject(BLACK_PEN));
    SwapSelection(dc->brush, GetStockObject(WHITE_BRUSH));
    SwapSelection(dc->font, GetStockObject(SYSTEM_FONT));
    SwapSelection(dc->palette, GetStockObject(DEFAULT_PALETTE));
    // A memory DC starts with the stock bitmap, so that it has a surface before the program
    // selects its own.
    if (kind == DcKind::Memory) SwapSelection(dc->bitmap, StockBitmap());
    t.slots[t.cursor] = std::move(dc);
    ++t.live;
    // Slot 5 gives 0x2005, and the next search starts at slot 6.
    return HDC(FirstHandle + t.cursor++);
}

// Takes only a handle that FindDc has accepted, since the slot is used unchecked. Selecting 0
// everywhere gives back the counts and unties the bitmap from this DC; without that it could not
// be selected into another.
void FreeDc(HDC hdc) {
    Table& t = table();
    auto& slot = t.slots[size_t(hdc - FirstHandle)];
    for (HGDIOBJ* s : {&slot->pen, &slot->brush, &slot->font, &slot->bitmap, &slot->palette}) SwapSelection(*s, 0);
    slot.reset();
    --t.live;
}

}  // namespace

DcState* FindDc(HDC hdc) {
    Table& t = table();
    if (hdc < FirstHandle) return nullptr;
    size_t slot = size_t(hdc - FirstHandle);
    return slot < t.slots.size() ? t.slots[slot].get() : nullptr;
}

// The old object is released before the new one is counted, so reselecting the same object leaves
// its count unchanged. It does clear a bitmap's selectedInto, which SelectObject has to set again
// afterwards.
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
    case DcKind::Target: {
        DrawTarget target;
        if (!dc.owner->Resolve(&target)) return false;
        c.surface = target.surface;
        c.top = target.top;
        originX = target.originX;
        originY = target.originY;
        c.clip = target.clip;
        break;
    }
    case DcKind::Screen:
        c.surface = &InstalledDisplay().screen();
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
    // An owner may resolve without a surface. An empty one with an empty clip stands in, so
    // callers can use the pointer without a null test.
    if (!c.surface) {
        c.clip = {};
        static Surface nowhere;
        c.surface = &nowhere;
    }
    c.clip = c.clip.Intersect({0, 0, c.surface->width, c.surface->height});
    // The DC's clip already includes the viewport, so only the target's origin is added here,
    // while dx and dy take both. With origin 100 and viewport 10, a clip edge given as 5 is stored
    // as 15 and lands on pixel 115, just where logical 5 draws.
    if (dc.hasClip) c.clip = c.clip.Intersect(dc.clip.Offset(originX, originY));
    c.dx = originX + dc.viewport.x;
    c.dy = originY + dc.viewport.y;
    *out = c;
    return true;
}

void CanvasChanged(const Canvas& canvas, const Box& touched) {
    // Only target DCs carry a window; painting into a bitmap or the bare screen is not reported.
    if (!canvas.top) return;
    Box box = touched.Intersect(canvas.clip);
    if (!box.Empty()) InstalledDisplay().changed(canvas.top, PixelBox{box.left, box.top, box.right, box.bottom});
}

HDC OpenScreenDC() { return NewDc(DcKind::Screen, nullptr); }

HDC OpenTargetDC(TargetOwner* owner) { return NewDc(DcKind::Target, owner); }

bool CloseDeviceDC(HDC hdc) {
    DcState* dc = FindDc(hdc);
    // Memory DCs are left to DeleteDC, which in turn refuses the other two kinds.
    if (!dc || dc->kind == DcKind::Memory) return false;
    FreeDc(hdc);
    return true;
}

}  // namespace platform::gdi

namespace platform {

int LiveDcCount() { return gdi::table().live; }
[[maybe_unused]] static const bool deviceContextsReported = ReportLiveCount(&LiveCounts::deviceContexts, LiveDcCount);

}  // namespace platform

using namespace platform;
using namespace platform::gdi;

// The given DC is only checked, and nothing is copied from it; 0 is accepted too.
HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (hdc && !FindDc(hdc)) return 0;
    return NewDc(DcKind::Memory, nullptr);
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
        // A bitmap other than a stock one belongs to one memory DC at a time, though selecting it
        // again into the same DC is allowed.
        if (!o->stock && bmp.selectedInto && bmp.selectedInto != hdc) return 0;
        HGDIOBJ previous = SwapSelection(dc->bitmap, object);
        // Must follow the swap, which clears this field when the bitmap was already selected here.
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
    // Without its top byte a stored colour can never be mistaken for CLR_INVALID.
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

// Returns the old origin with x in the low word and y in the high one; 0 therefore means either an
// unknown DC or an origin of (0, 0).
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
    // The first call sets the clip and later ones can only shrink it. An empty result is kept, and
    // then nothing is drawn.
    dc->clip = dc->hasClip ? dc->clip.Intersect(box) : box;
    dc->hasClip = true;
    return dc->clip.Empty() ? NULLREGION : SIMPLEREGION;
}

// The DC's kind plays no part: a memory DC reports the screen's size, not its bitmap's.
int WINAPI GetDeviceCaps(HDC hdc, int index) {
    if (!FindDc(hdc)) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return InstalledDisplay().screen().width;
    case VERTRES:
        return InstalledDisplay().screen().height;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    default:
        return 0;
    }
}
