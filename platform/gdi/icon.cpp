/*
 * Turns icons written as rows of hex digits into pixels and a mask, keeps them in one table and
 * draws them. Stock icons enter the table first, when it is built, so a stock id leads straight to
 * a position. LoadIcon adds a resource icon the first time its id is asked for and remembers the
 * handle. Nothing is ever removed, so handles and the pointers from FindIcon stay good while the
 * table exists. DrawIcon finds the icon by handle and puts its opaque pixels on the DC's canvas.
 */
#include "gdi/icon.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "gdi/dcstate.h"
#include "gdi/sixteen.h"
#include "gdi/stockicons.h"
#include "kernel/resource.h"
#include "win16/user.h"

namespace platform::gdi {

// Only the low four bits of the index count, so 17 gives colour 1. The order differs from
// SixteenColour: index 4 is red here and dark blue there.
uint32_t VgaColor(int index) {
    static const uint32_t colors[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    return colors[index & 15];
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Negative sizes become 0. Every pixel starts transparent, so null rows, rows shorter than the
// width and characters that are no hex digit simply leave gaps. `colour` maps a digit to a pixel,
// which lets stock and resource icons share this code with different palettes.
template <class Colour>
Icon IconFromRows(const RcIcon& rc, Colour colour) {
    Icon icon;
    icon.width = std::max(rc.width, 0);
    icon.height = std::max(rc.height, 0);
    icon.pixels.assign(size_t(icon.width) * size_t(icon.height), 0);
    icon.opaque.assign(icon.pixels.size(), 0);
    for (int y = 0; y < icon.height && rc.rows; ++y) {
        const char* row = rc.rows[y];
        // The terminator ends a short row early; characters past the width are ignored.
        for (int x = 0; row && x < icon.width && row[x]; ++x) {
            int index = HexDigit(row[x]);
            if (index < 0) continue;
            icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)] = colour(index);
            icon.opaque[size_t(y) * size_t(icon.width) + size_t(x)] = 1;
        }
    }
    return icon;
}

}  // namespace

Icon IconFromResource(const RcIcon& rc) { return IconFromRows(rc, VgaColor); }

namespace {

constexpr HICON FirstHandle = 0x1800;
constexpr WORD FirstStockId = 0x7F00;

// A handle is FirstHandle plus the position in `icons`, so entries must never be removed or
// reordered. With five stock icons at 0x1800 to 0x1804, the first resource icon gets 0x1805.
struct Table {
    std::vector<std::unique_ptr<Icon>> icons;
    std::map<UINT, HICON> byResource;

    Table() {
        for (const RcIcon& rc : StockIconResources())
            icons.push_back(std::make_unique<Icon>(IconFromRows(rc, SixteenColour)));
    }
    HICON Add(Icon icon) {
        icons.push_back(std::make_unique<Icon>(std::move(icon)));
        return HICON(FirstHandle + icons.size() - 1);
    }
};

Table& table() {
    static Table t;
    return t;
}

// A resource name by number, or as "#123".
bool ResourceId(LPCSTR name, UINT* id) {
    // A name whose pointer value is really a number carries the id itself; 0 is refused.
    if (IS_INTRESOURCE(name)) {
        *id = UINT(uintptr_t(name));
        return *id != 0;
    }
    if (name[0] != '#') return false;
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    // The whole text after '#' must be a number from 1 to 0xFFFF: "#12" gives 12, while "#", "#0"
    // and "#12x" fail.
    if (end == name + 1 || *end || value <= 0 || value > 0xFFFF) return false;
    *id = UINT(value);
    return true;
}

}  // namespace

// Returns null for a handle outside the table. Each icon is allocated on its own, so the pointer
// outlasts later additions.
const Icon* FindIcon(HICON icon) {
    Table& t = table();
    if (icon < FirstHandle || size_t(icon - FirstHandle) >= t.icons.size()) return nullptr;
    return t.icons[size_t(icon - FirstHandle)].get();
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

// Without an instance only stock icons are found, by distance from the first stock id: 0x7F02 is
// position 2, handle 0x1802. With one, the id alone is the key, whichever instance is passed.
// Names that are not numeric give 0.
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
    UINT id = 0;
    if (!name || !ResourceId(name, &id)) return 0;
    Table& t = table();
    if (!instance) {
        if (id < FirstStockId || id >= FirstStockId + UINT(StockIconResources().size())) return 0;
        return HICON(FirstHandle + (id - FirstStockId));
    }
    // Loading a resource twice gives the same icon, as the platform shares
    // resources between their users.
    if (auto found = t.byResource.find(id); found != t.byResource.end()) return found->second;
    const RcIcon* rc = FindIconResource(id);
    // A failure is not remembered, so a later call searches for the resource again.
    if (!rc) return 0;
    HICON icon = t.Add(IconFromResource(*rc));
    t.byResource[id] = icon;
    return icon;
}

// The position is cut to 16 bits before the canvas offset is added. Transparent pixels are
// skipped, but the box reported as changed spans the whole icon.
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DcState* dc = FindDc(hdc);
    const Icon* ic = FindIcon(icon);
    Canvas c;
    if (!dc || !ic || !ResolveCanvas(*dc, &c)) return FALSE;
    int left = int16_t(x) + c.dx, top = int16_t(y) + c.dy;
    for (int row = 0; row < ic->height; ++row)
        for (int col = 0; col < ic->width; ++col)
            if (ic->Covers(col, row)) PutPixel(c, left + col, top + row, ic->At(col, row));
    CanvasChanged(c, Box{left, top, left + ic->width, top + ic->height});
    return TRUE;
}
