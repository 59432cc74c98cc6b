#include "icon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "../kernel/resource.h"
#include "dcstate.h"
#include "win16/user.h"

namespace platform::gdi {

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

}  // namespace

Icon IconFromResource(const RcIcon& rc) {
    Icon icon;
    icon.width = std::max(rc.width, 0);
    icon.height = std::max(rc.height, 0);
    icon.pixels.assign(size_t(icon.width) * size_t(icon.height), 0);
    icon.opaque.assign(icon.pixels.size(), 0);
    for (int y = 0; y < icon.height && rc.rows; ++y) {
        const char* row = rc.rows[y];
        for (int x = 0; row && x < icon.width && row[x]; ++x) {
            int index = HexDigit(row[x]);
            if (index < 0) continue;
            icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)] = VgaColor(index);
            icon.opaque[size_t(y) * size_t(icon.width) + size_t(x)] = 1;
        }
    }
    return icon;
}

namespace {

// The stock icons are drawn here from simple shapes, pixel by pixel, in
// the flat colours of the period.
class Art {
public:
    Art() {
        icon_.width = icon_.height = kSide;
        icon_.pixels.assign(kSide * kSide, 0);
        icon_.opaque.assign(kSide * kSide, 0);
    }
    void Put(int x, int y, uint32_t color) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
        icon_.pixels[size_t(y * kSide + x)] = color;
        icon_.opaque[size_t(y * kSide + x)] = 1;
    }
    template <class Inside>
    void Shape(uint32_t color, Inside inside) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (inside(x + 0.5, y + 0.5)) Put(x, y, color);
    }
    void Disc(double radius, uint32_t color) {
        Shape(color, [&](double x, double y) { return std::hypot(x - 16, y - 16) <= radius; });
    }
    void Box(int left, int top, int right, int bottom, uint32_t color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Put(x, y, color);
    }
    void Mask(int left, int top, std::initializer_list<const char*> rows, uint32_t color) {
        int y = top;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x)
                if (row[x] == 'X') Put(left + x, y, color);
            ++y;
        }
    }
    Icon Take() { return std::move(icon_); }

private:
    static constexpr int kSide = 32;
    Icon icon_;
};

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kDarkRed = 0x800000,
                   kYellow = 0xFFFF00, kBlue = 0x0000FF, kNavy = 0x000080, kGrey = 0xC0C0C0;

Icon HandIcon() {
    Art a;
    a.Disc(15.5, kDarkRed);
    a.Disc(14.2, kRed);
    a.Shape(kWhite, [](double x, double y) {
        double dx = x - 16, dy = y - 16;
        return std::abs(dx) <= 7.5 && std::abs(dy) <= 7.5 && (std::abs(dx - dy) <= 2.3 || std::abs(dx + dy) <= 2.3);
    });
    return a.Take();
}

Icon ExclamationIcon() {
    Art a;
    auto triangle = [](double inset) {
        return [inset](double x, double y) {
            double top = 1 + inset * 2, bottom = 30.5 - inset;
            return y >= top && y <= bottom && std::abs(x - 16) <= (y - 1) * 15.5 / 29.5 - inset;
        };
    };
    a.Shape(kBlack, triangle(0));
    a.Shape(kYellow, triangle(1.6));
    a.Box(14, 10, 18, 21, kBlack);
    a.Box(14, 23, 18, 27, kBlack);
    return a.Take();
}

Icon QuestionIcon() {
    Art a;
    a.Disc(15.5, kBlack);
    a.Disc(14.2, kWhite);
    a.Mask(11, 7,
           {"..XXXXXX..", ".XXXXXXXX.", "XXX....XXX", "XXX....XXX", ".......XXX", "......XXX.", ".....XXX..",
            "....XXX...", "....XXX...", "....XXX...", "..........", "..........", "....XXX...", "....XXX...",
            "....XXX..."},
           kBlue);
    return a.Take();
}

Icon AsteriskIcon() {
    Art a;
    a.Disc(15.5, kNavy);
    a.Disc(14.2, kBlue);
    a.Box(14, 6, 18, 10, kWhite);
    a.Box(12, 12, 18, 14, kWhite);
    a.Box(14, 14, 18, 24, kWhite);
    a.Box(12, 24, 20, 26, kWhite);
    return a.Take();
}

Icon ApplicationIcon() {
    Art a;
    a.Box(2, 4, 30, 28, kBlack);
    a.Box(3, 5, 29, 10, kNavy);
    a.Box(3, 11, 29, 27, kWhite);
    a.Box(4, 6, 8, 9, kGrey);
    return a.Take();
}

constexpr HICON kFirstHandle = 0x1800;
constexpr WORD kFirstStockId = 0x7F00;
constexpr int kStockCount = 5;

struct Table {
    std::vector<std::unique_ptr<Icon>> icons;
    std::map<UINT, HICON> byResource;

    Table() {
        for (Icon (*make)() : {ApplicationIcon, HandIcon, QuestionIcon, ExclamationIcon, AsteriskIcon})
            icons.push_back(std::make_unique<Icon>(make()));
    }
    HICON Add(Icon icon) {
        icons.push_back(std::make_unique<Icon>(std::move(icon)));
        return HICON(kFirstHandle + icons.size() - 1);
    }
};

Table& table() {
    static Table t;
    return t;
}

// A resource name by number, or as "#123".
bool ResourceId(LPCSTR name, UINT* id) {
    if (IS_INTRESOURCE(name)) {
        *id = UINT(uintptr_t(name));
        return *id != 0;
    }
    if (name[0] != '#') return false;
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    if (end == name + 1 || *end || value <= 0 || value > 0xFFFF) return false;
    *id = UINT(value);
    return true;
}

}  // namespace

const Icon* FindIcon(HICON icon) {
    Table& t = table();
    if (icon < kFirstHandle || size_t(icon - kFirstHandle) >= t.icons.size()) return nullptr;
    return t.icons[size_t(icon - kFirstHandle)].get();
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
    UINT id = 0;
    if (!name || !ResourceId(name, &id)) return 0;
    Table& t = table();
    if (!instance) {
        if (id < kFirstStockId || id >= kFirstStockId + kStockCount) return 0;
        return HICON(kFirstHandle + (id - kFirstStockId));
    }
    // Loading a resource twice gives the same icon, as the platform shares
    // resources between their users.
    if (auto found = t.byResource.find(id); found != t.byResource.end()) return found->second;
    const RcIcon* rc = FindIconResource(id);
    if (!rc) return 0;
    HICON icon = t.Add(IconFromResource(*rc));
    t.byResource[id] = icon;
    return icon;
}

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
