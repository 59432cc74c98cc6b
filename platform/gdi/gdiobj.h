// GDI objects: pens, brushes, fonts, bitmaps and palettes in one table of
// small handles. Stock objects live in the table from the start, are shared
// by everyone and never counted or deleted.
#pragma once

#include <variant>
#include <vector>

#include "base/surface.h"
#include "win16/gdi.h"

namespace platform::gdi {

class RealFont;

struct PenData {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushData {
    bool hollow = false;
    COLORREF color = 0;
};

struct FontData {
    LOGFONT log{};
    const RealFont* real = nullptr;  // realised on first use
};

struct BitmapData {
    Surface surface;
    int bitsPixel = 32;
    HDC selectedInto = 0;  // a bitmap lives in at most one memory DC
};

struct PaletteData {
    std::vector<PALETTEENTRY> entries;
};

enum class ObjectKind { Pen, Brush, Font, Bitmap, Palette };

struct GdiObject {
    std::variant<PenData, BrushData, FontData, BitmapData, PaletteData> data;
    bool stock = false;
    int selections = 0;  // DCs that have it selected; such an object cannot be deleted

    ObjectKind kind() const { return ObjectKind(data.index()); }
};

HGDIOBJ AddObject(GdiObject object);
GdiObject* FindObject(HGDIOBJ handle);

// The object behind a handle when it is of kind T, else null.
template <class T>
T* FindObjectData(HGDIOBJ handle) {
    GdiObject* o = FindObject(handle);
    return o ? std::get_if<T>(&o->data) : nullptr;
}

// The stock bitmap that a new memory DC starts with.
HBITMAP StockBitmap();

}  // namespace platform::gdi

namespace platform {

// The GDI objects alive now, not counting stock objects, and the bytes of
// their bitmaps' pixels.
int LiveGdiObjectCount();
size_t LiveBitmapBytes();

}  // namespace platform
