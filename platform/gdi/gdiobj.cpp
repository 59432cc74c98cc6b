/*
 * Keeps pens, brushes, fonts, bitmaps and palettes in one process-wide table and hands out handles
 * that are FirstHandle plus a slot number. The table is built on first use with the stock objects
 * in its low slots; AddObject fills the slots after them and DeleteObject empties them again. A
 * lookup goes through FindObject, which turns a handle back into a slot and gives null for an
 * empty one. The live count and the bitmap byte total change only in AddObject and DeleteObject,
 * so the two must stay mirror images of each other.
 */
#include "gdi/gdiobj.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/counters.h"
#include "base/memorybound.h"
#include "gdi/font.h"
#include "gdi/palette.h"

namespace platform::gdi {

namespace {

// Object handles sit in a range of their own, so that a DC or window handle
// passed where an object belongs finds nothing.
constexpr HGDIOBJ FirstHandle = 0x4000;
// Slots run from 0 to 0x3FFE, so the highest handle is 0x4000 + 0x3FFE = 0x7FFE.
constexpr size_t MaxObjects = 0x3FFF;
constexpr int StockCount = SYSTEM_FIXED_FONT + 1;
// The stock bitmap has no GetStockObject number, so it takes the slot just past the numbered ones.
// With SYSTEM_FIXED_FONT at its Windows value of 16, that is slot 17, and created objects start at
// slot 18.
constexpr size_t StockBitmapSlot = StockCount;
constexpr size_t FirstFreeSlot = StockBitmapSlot + 1;

// A positive height asks for a cell height and a negative one for a character height, as LOGFONT
// defines it. The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the
// face name keeps its terminator.
LOGFONT StockFont(int height, int weight, BYTE pitch, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = int16_t(height);
    lf.lfWeight = int16_t(weight);
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitch;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Each object has its own heap allocation, so a pointer from FindObject survives the growth of
// `slots` and dies only when DeleteObject empties its slot. `cursor` is where the next search for
// a free slot starts, and `live` leaves out stock objects.
struct Table {
    std::vector<std::unique_ptr<GdiObject>> slots;
    size_t cursor = FirstFreeSlot;
    int live = 0;
    size_t bitmapBytes = 0;  // the pixels of the bitmaps that are not stock

    Table() {
        slots.resize(FirstFreeSlot);
        // The slot index is the stock number itself, which lets GetStockObject compute a handle
        // without a lookup table. A number that gets no object here keeps a null slot.
        auto stock = [&](int index, auto data) {
            slots[size_t(index)] = std::make_unique<GdiObject>(GdiObject{data, true, 0});
        };
        stock(WHITE_BRUSH, BrushData{false, RGB(255, 255, 255)});
        stock(LTGRAY_BRUSH, BrushData{false, RGB(192, 192, 192)});
        stock(GRAY_BRUSH, BrushData{false, RGB(128, 128, 128)});
        stock(DKGRAY_BRUSH, BrushData{false, RGB(64, 64, 64)});
        stock(BLACK_BRUSH, BrushData{false, RGB(0, 0, 0)});
        stock(NULL_BRUSH, BrushData{true, 0});
        stock(WHITE_PEN, PenData{PS_SOLID, 1, RGB(255, 255, 255)});
        stock(BLACK_PEN, PenData{PS_SOLID, 1, RGB(0, 0, 0)});
        stock(NULL_PEN, PenData{PS_NULL, 1, 0});
        stock(OEM_FIXED_FONT, FontData{StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal")});
        stock(ANSI_FIXED_FONT, FontData{StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier")});
        stock(ANSI_VAR_FONT, FontData{StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")});
        stock(SYSTEM_FONT, FontData{StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")});
        stock(DEVICE_DEFAULT_FONT, FontData{StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")});
        stock(DEFAULT_PALETTE, PaletteData{DefaultPaletteEntries()});
        stock(SYSTEM_FIXED_FONT, FontData{StockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys")});
        // One bit a pixel replaces the default of 32, and the 0 means that no DC holds it.
        BitmapData mono{Surface(1, 1, 0xFFFFFF), 1, 0};
        slots[StockBitmapSlot] = std::make_unique<GdiObject>(GdiObject{std::move(mono), true, 0});
    }
};

// A function-local static is built at the first call, so the table is ready even for a caller that
// runs during static initialisation.
Table& table() {
    static Table t;
    return t;
}

// Needs a handle at or above FirstHandle, because the unsigned subtraction wraps below it.
// FindObject checks that first, and DeleteObject calls this only after FindObject has succeeded.
size_t SlotOf(HGDIOBJ handle) { return size_t(handle) - FirstHandle; }

// Counts the memory held, not the depth reported: 100 pixels are 400 bytes even when bitsPixel is
// 1. Other kinds of object count 0.
size_t BitmapBytes(const GdiObject& o) {
    const auto* bmp = std::get_if<BitmapData>(&o.data);
    return bmp ? bmp->surface.pixels.size() * sizeof(uint32_t) : 0;
}

}  // namespace

// Takes ownership of the object and returns its handle, or 0 when the table is full. The check for
// room also guarantees that the search below ends: while fewer than MaxObjects - FirstFreeSlot
// objects live, at least one slot from FirstFreeSlot up is empty.
HGDIOBJ AddObject(GdiObject object) {
    Table& t = table();
    if (size_t(t.live) + FirstFreeSlot >= MaxObjects) return 0;
    // Hand out slots round-robin, so that a stale handle stays dead for a
    // while instead of naming the next object at once.
    for (;;) {
        // Wrapping goes back to FirstFreeSlot rather than 0, which keeps the search out of the
        // stock slots, including any that are null.
        if (t.cursor >= MaxObjects) t.cursor = FirstFreeSlot;
        if (t.cursor >= t.slots.size()) t.slots.resize(t.cursor + 1);
        if (!t.slots[t.cursor]) break;
        ++t.cursor;
    }
    // Whatever the caller left in these fields is overwritten: a created object always starts
    // deletable and unselected.
    object.stock = false;
    object.selections = 0;
    // The size has to be read before the next line moves the pixels out of `object`.
    t.bitmapBytes += BitmapBytes(object);
    t.slots[t.cursor] = std::make_unique<GdiObject>(std::move(object));
    ++t.live;
    // The handle names the slot just filled, and the increment makes the next search start behind
    // it. If slot 18 is filled and then deleted, the next object tries slot 19, not 18.
    return HGDIOBJ(FirstHandle + t.cursor++);
}

// Finds stock and created objects alike. A handle below the range, past the end of the table or of
// a deleted object gives null. The table keeps ownership of the result.
GdiObject* FindObject(HGDIOBJ handle) {
    Table& t = table();
    if (handle < FirstHandle) return nullptr;
    size_t slot = SlotOf(handle);
    return slot < t.slots.size() ? t.slots[slot].get() : nullptr;
}

HBITMAP StockBitmap() { return HBITMAP(FirstHandle + StockBitmapSlot); }

}  // namespace platform::gdi

namespace platform {
int LiveGdiObjectCount() { return gdi::table().live; }
// The variable exists for its initialiser, which hands the counting function to ReportLiveCount
// during static initialisation.
[[maybe_unused]] static const bool gdiObjectsReported = ReportLiveCount(&LiveCounts::gdiObjects, LiveGdiObjectCount);
size_t LiveBitmapBytes() { return gdi::table().bitmapBytes; }
[[maybe_unused]] static const bool bytesReported = ReportBitmapBytes(LiveBitmapBytes);
}  // namespace platform

using namespace platform::gdi;

// Returns 0 for a number out of range and for one inside it that has no object. The slot of the
// stock bitmap equals StockCount, so it cannot be reached from here.
HGDIOBJ WINAPI GetStockObject(int index) {
    if (index < 0 || index >= StockCount || !table().slots[size_t(index)]) return 0;
    return HGDIOBJ(FirstHandle + index);
}

// Deleting a stock object reports success and changes nothing. An object still selected somewhere
// is refused, since a DC would be left with a dead handle.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    GdiObject* o = FindObject(object);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    if (o->selections > 0) return FALSE;
    // Must come before the reset, which destroys `o`. It takes back what AddObject added, which
    // holds as long as the pixel vector has kept its size.
    table().bitmapBytes -= BitmapBytes(*o);
    table().slots[SlotOf(object)].reset();
    --table().live;
    return TRUE;
}

namespace {

// With no buffer, returns the size the caller needs. Otherwise copies as much of the record as
// fits and returns that number of bytes, so a short buffer gets a truncated record; a size of zero
// or less copies nothing.
template <class T>
int CopyOut(const T& record, int size, void* buffer) {
    if (!buffer) return int(sizeof(T));
    int n = std::min(size, int(sizeof(T)));
    if (n <= 0) return 0;
    std::memcpy(buffer, &record, size_t(n));
    return n;
}

}  // namespace

int WINAPI GetObject(HGDIOBJ object, int size, void FAR* buffer) {
    GdiObject* o = FindObject(object);
    if (!o) return 0;
    // kind() is the index of the variant's alternative, so ObjectKind has to list the kinds in the
    // variant's order; otherwise std::get below would throw.
    switch (o->kind()) {
    case ObjectKind::Pen: {
        const auto& pen = std::get<PenData>(o->data);
        LOGPEN lp{UINT(pen.style), POINT{int16_t(pen.width), 0}, pen.color};
        return CopyOut(lp, size, buffer);
    }
    case ObjectKind::Brush: {
        const auto& brush = std::get<BrushData>(o->data);
        LOGBRUSH lb{brush.hollow ? BS_NULL : BS_SOLID, brush.color, 0};
        return CopyOut(lb, size, buffer);
    }
    case ObjectKind::Font:
        return CopyOut(std::get<FontData>(o->data).log, size, buffer);
    // The byte width is computed from the reported depth, not from the 32-bit pixels in memory. A
    // row of 17 pixels at 1 bit gives (17 + 15) / 16 * 2 = 4 bytes, and one of 16 pixels gives 2.
    // Fields not set here stay zero.
    case ObjectKind::Bitmap: {
        const auto& bmp = std::get<BitmapData>(o->data);
        BITMAP bm{};
        bm.bmWidth = int16_t(bmp.surface.width);
        bm.bmHeight = int16_t(bmp.surface.height);
        // Rows of a device bitmap are padded to whole words.
        bm.bmWidthBytes = int16_t((bmp.surface.width * bmp.bitsPixel + 15) / 16 * 2);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = BYTE(bmp.bitsPixel);
        return CopyOut(bm, size, buffer);
    }
    // A palette answers with its number of entries as a WORD; the entries themselves come from
    // GetPaletteEntries.
    case ObjectKind::Palette: {
        WORD count = WORD(std::get<PaletteData>(o->data).entries.size());
        return CopyOut(count, size, buffer);
    }
    }
    return 0;
}

// The mask drops the top byte of the COLORREF and keeps its three colour bytes. Returns 0 when the
// table is full.
HBRUSH WINAPI CreateSolidBrush(COLORREF color) { return AddObject(GdiObject{BrushData{false, color & 0xFFFFFF}}); }

// Any style other than solid, dot or null is drawn as solid, and a width below 1 becomes 1, so
// GetObject may report other values than the caller passed.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_DOT && style != PS_NULL) style = PS_SOLID;
    return AddObject(GdiObject{PenData{style, std::max(width, 1), color & 0xFFFFFF}});
}
