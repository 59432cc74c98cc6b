// Device bitmaps: 32-bit surfaces, made empty or from a packed DIB.
#include <cstring>
#include <new>

#include "base/memorybound.h"
#include "gdi/dcstate.h"
#include "gdi/dib_decode.h"
#include "gdi/gdiobj.h"
#include "kernel/globalmem.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// What one bitmap may hold: a 16-bit side each way, and no more pixels than
// a screen-sized program could want, so that a made-up header cannot take
// all memory. Its pixels must also fit beside the memory already in use;
// this is asked before anything is decoded or allocated.
constexpr size_t MaxBitmapPixels = size_t(1) << 26;

bool SizeAllowed(long width, long height) {
    return width > 0 && height > 0 && width <= dib::MaxSide && height <= dib::MaxSide &&
           size_t(width) * size_t(height) <= MaxBitmapPixels &&
           FitsMemoryBound(size_t(width) * size_t(height) * sizeof(uint32_t));
}

HBITMAP NewBitmap(Surface surface) { return AddObject(GdiObject{BitmapData{std::move(surface), 32, 0}}); }

HBITMAP NewBlackBitmap(int width, int height) {
    try {
        return NewBitmap(Surface(width, height, 0));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// The size that an information or core header gives, read from at most
// `available` bytes.
bool HeaderSize(const uint8_t* p, size_t available, long* width, long* height) {
    DWORD size = 0;
    if (available < sizeof(size)) return false;
    std::memcpy(&size, p, sizeof(size));
    if (size == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core;
        if (available < sizeof(core)) return false;
        std::memcpy(&core, p, sizeof(core));
        *width = core.bcWidth;
        *height = core.bcHeight;
        return true;
    }
    if (size < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER info;
    if (available < sizeof(info)) return false;
    std::memcpy(&info, p, sizeof(info));
    *width = info.biWidth;
    *height = info.biHeight < 0 ? -long(info.biHeight) : long(info.biHeight);  // top-down rows
    return true;
}

}  // namespace

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height) {
    if (!FindDc(hdc) || !SizeAllowed(int16_t(width), int16_t(height))) return 0;
    return NewBlackBitmap(int16_t(width), int16_t(height));
}

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER FAR* header, DWORD init, const void FAR* bits,
                              const BITMAPINFO FAR* info, UINT usage) {
    if (hdc && !FindDc(hdc)) return 0;
    // Only memory the program allocated can be read: the global block tells
    // how far the header and the bits reach.
    size_t headerBytes = 0;
    if (!header || !GlobalBytesFrom(header, &headerBytes)) return 0;
    long width = 0, height = 0;
    if (!HeaderSize(reinterpret_cast<const uint8_t*>(header), headerBytes, &width, &height) ||
        !SizeAllowed(width, height))
        return 0;
    if (!(init & CBM_INIT)) return NewBlackBitmap(int(width), int(height));

    // The colour table must name colours: indexes into a palette are not taken.
    if (usage != DIB_RGB_COLORS) return 0;
    size_t infoBytes = 0, bitsBytes = 0;
    if (!info || !bits || !GlobalBytesFrom(info, &infoBytes) || !GlobalBytesFrom(bits, &bitsBytes)) return 0;
    Surface surface;
    try {
        if (dib::Decode(reinterpret_cast<const uint8_t*>(info), infoBytes, static_cast<const uint8_t*>(bits), bitsBytes,
                        &surface) != dib::Error::None)
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (surface.width != width || surface.height != height) return 0;
    return NewBitmap(std::move(surface));
}
