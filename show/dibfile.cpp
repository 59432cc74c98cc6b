// The BMP loader: file to packed bitmap, palette and device bitmap.
//
// The packed bitmap is everything behind the 14-byte file header, in one
// movable block of exactly that size, locked only while it is worked on.
// Files of today carry longer information headers, bit-field masks or a gap
// before the pixel bits; the loader brings those into the layout of the
// original format, so the derived values below find everything where they
// expect it. Nothing is read past the block.
#include <cstring>

#include "show.h"

namespace {

constexpr DWORD FileHeaderSize = 14;
constexpr DWORD CoreHeaderSize = 12;
// More colours than a palette device ever had make no sense in a palette.
constexpr WORD MaxColors = 256;

DWORD Dword(const BYTE FAR* p) {
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

WORD Word(const BYTE FAR* p) {
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

bool IsInfoHeader(const BYTE FAR* dib) {
    switch (Dword(dib)) {
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        return true;
    }
    return false;
}

DWORD HeaderSize(const BYTE FAR* dib) { return IsInfoHeader(dib) ? Dword(dib) : CoreHeaderSize; }

// Three masks follow a 40-byte header with bit fields; longer headers hold
// them inside.
WORD MaskBytes(const BYTE FAR* dib) { return Dword(dib) == 40 && Dword(dib + 16) == BI_BITFIELDS ? 12 : 0; }

// The block must hold the header it begins with, and its colour table.
bool HeaderFits(const BYTE FAR* dib, DWORD size) {
    if (size < 4 || size < HeaderSize(dib)) return false;
    return HeaderSize(dib) + DibColorTableSize(dib) <= size;
}

// Moves the bits to where the original layout has them, right behind the
// colour table, when the file says they start later.
void CloseGap(BYTE FAR* dib, DWORD size, DWORD offBits) {
    if (offBits < FileHeaderSize) return;
    DWORD canonical = HeaderSize(dib) + DibColorTableSize(dib);
    DWORD stated = offBits - FileHeaderSize;
    if (stated <= canonical || stated >= size) return;
    std::memmove(dib + canonical, dib + stated, size - stated);
    std::memset(dib + canonical + (size - stated), 0, stated - canonical);
}

}  // namespace

HFILE OpenPictureFile(LPCSTR path) {
    if (!path || !path[0]) return 0;
    OFSTRUCT of;
    int16_t file = int16_t(OpenFile(path, &of, OF_READ));
    return file > 0 ? file : 0;
}

HGLOBAL ReadDibFile(HFILE file) {
    DWORD length = DWORD(_filelength(file));
    BITMAPFILEHEADER header;
    if (_lread(file, &header, sizeof header) != sizeof header || header.bfType != 0x4D42) return 0;

    // Not zeroed first: the file fills every byte before anything reads the
    // block, and a short read frees it unread.
    DWORD size = length - FileHeaderSize;
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!dib) return 0;
    BYTE FAR* bits = (BYTE FAR*)GlobalLock(dib);
    if (!ReadHuge(file, bits, size) || !HeaderFits(bits, size)) {
        GlobalUnlock(dib);
        GlobalFree(dib);
        return 0;
    }
    CloseGap(bits, size, header.bfOffBits);
    GlobalUnlock(dib);
    return dib;
}

WORD ReadHuge(HFILE file, BYTE __huge* dest, DWORD count) {
    while (count) {
        UINT chunk = count <= 0x7FFF ? UINT(count) : 0x7FFF;
        if (_lread(file, dest, chunk) != chunk) return 0;
        // On a flat address space the huge pointer simply moves on.
        dest += chunk;
        count -= chunk;
    }
    return 1;
}

WORD DibColorCount(const BYTE FAR* dib) {
    WORD bitCount;
    if (IsInfoHeader(dib)) {
        DWORD used = Dword(dib + 32);
        bitCount = Word(dib + 14);
        if (used) return used > MaxColors ? MaxColors : WORD(used);
    } else {
        bitCount = Word(dib + 10);
    }
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    }
    return 0;
}

WORD DibColorTableSize(const BYTE FAR* dib) {
    if (IsInfoHeader(dib)) return WORD(DibColorCount(dib) * 4 + MaskBytes(dib));
    return WORD(DibColorCount(dib) * 3);
}

BYTE FAR* DibBits(BYTE FAR* dib) { return dib + WORD(HeaderSize(dib)) + DibColorTableSize(dib); }

HPALETTE CreateDibPalette(HGLOBAL dib) {
    if (!dib) return 0;
    BYTE FAR* p = (BYTE FAR*)GlobalLock(dib);
    WORD count = DibColorCount(p);
    if (!count) {
        GlobalUnlock(dib);
        return 0;
    }
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, WORD((count + 2) * 4));
    if (!record) {
        GlobalUnlock(dib);
        return 0;
    }
    LOGPALETTE FAR* pal = (LOGPALETTE FAR*)GlobalLock(record);
    pal->palVersion = 0x300;
    pal->palNumEntries = count;
    bool info = IsInfoHeader(p);
    const BYTE FAR* table = p + HeaderSize(p);
    for (WORD i = 0; i < count; ++i) {
        const BYTE FAR* c = table + (info ? 4 * i : 3 * i);
        pal->palPalEntry[i].peRed = c[2];
        pal->palPalEntry[i].peGreen = c[1];
        pal->palPalEntry[i].peBlue = c[0];
        pal->palPalEntry[i].peFlags = 0;
    }
    HPALETTE palette = CreatePalette(pal);
    GlobalUnlock(record);
    GlobalFree(record);
    GlobalUnlock(dib);
    return palette;
}

HBITMAP CreateDeviceBitmap(HGLOBAL dib, HPALETTE palette) {
    if (!dib) return 0;
    BYTE FAR* p = (BYTE FAR*)GlobalLock(dib);
    BYTE FAR* bits = DibBits(p);
    HDC screen = GetDC(0);
    if (!screen) {
        GlobalUnlock(dib);
        return 0;
    }
    HPALETTE old = 0;
    if (palette) old = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    HBITMAP bitmap = CreateDIBitmap(screen, (LPBITMAPINFOHEADER)p, CBM_INIT, bits, (LPBITMAPINFO)p, DIB_RGB_COLORS);
    if (old) SelectPalette(screen, old, FALSE);
    ReleaseDC(0, screen);
    GlobalUnlock(dib);
    return bitmap;
}
