/*
 * Creates logical palettes, selects them into a DC and reads them back. The entries live in the
 * shared GDI object table, and a DC holds only the handle. No colour is mapped through a palette
 * here: realizing one merely reports its size.
 */
#include "gdi/palette.h"

#include <algorithm>

#include "gdi/dcstate.h"
#include "gdi/gdiobj.h"

namespace platform::gdi {

// Called while the GDI object table is being built, so it must not use that table itself: entering
// the initialisation of a static again from within is undefined.
std::vector<PALETTEENTRY> DefaultPaletteEntries() {
    static const BYTE rgb[20][3] = {
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    std::vector<PALETTEENTRY> entries;
    for (const auto& c : rgb) entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
    return entries;
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {
// The largest logical palette this layer accepts.
constexpr UINT MaxEntries = 1024;
}  // namespace

// The caller's structure must be followed by palNumEntries entries. They are copied, so it may be
// freed afterwards. Counts of 0 or above 1024 are refused with 0.
HPALETTE WINAPI CreatePalette(const LOGPALETTE FAR* palette) {
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > MaxEntries) return 0;
    const PALETTEENTRY* first = palette->palPalEntry;
    return AddObject(GdiObject{PaletteData{std::vector<PALETTEENTRY>(first, first + palette->palNumEntries)}});
}

// A handle that is not a palette is refused before the DC is touched. The background flag has no
// effect.
HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE palette, BOOL /*background*/) {
    DcState* dc = FindDc(hdc);
    if (!dc || !FindObjectData<PaletteData>(palette)) return 0;
    return SwapSelection(dc->palette, palette);
}

UINT WINAPI RealizePalette(HDC hdc) {
    // On a true-colour device nothing needs mapping; a program learns how
    // many entries its palette brought, the default palette none.
    DcState* dc = FindDc(hdc);
    // The default palette holds twenty entries but still reports 0.
    if (!dc || dc->palette == GetStockObject(DEFAULT_PALETTE)) return 0;
    auto* pal = FindObjectData<PaletteData>(dc->palette);
    return pal ? UINT(pal->entries.size()) : 0;
}

// Without a buffer, returns the total number of entries whatever `start` and `count` say.
// Otherwise the copy is cut at the end: of 20 entries, start 18 and count 5 copy 2.
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY FAR* entries) {
    auto* pal = FindObjectData<PaletteData>(palette);
    if (!pal) return 0;
    UINT size = UINT(pal->entries.size());
    if (!entries) return size;
    // Also keeps `size - start` below from wrapping round.
    if (start >= size) return 0;
    UINT n = std::min<UINT>(count, size - start);
    std::copy_n(pal->entries.begin() + start, n, entries);
    return n;
}
