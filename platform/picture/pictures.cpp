// The calls of pictures.h: the file is read whole through the program's own
// file handle, then decoded from memory.
#include "pictures.h"

#include <new>
#include <vector>

#include "kernel/globalmem.h"
#include "picture/decode.h"
#include "picture/dibwriter.h"
#include "picture/limits.h"
#include "picture/packeddib.h"
#include "picture/surfacerows.h"
#include "win16/crt.h"
#include "win16/kernel.h"

namespace platform::picture {
namespace {

// Tells a picture file's format from its first bytes, decodes such a file into a global memory
// handle, and fits a packed bitmap into given bounds. Both calls that take a file seek to its
// start first, so the caller's position does not matter. Failures come back as PICTURE_UNKNOWN or
// 0.
constexpr UINT ReadChunk = 0x7FFF;

bool ReadAll(HFILE file, uint8_t* to, size_t count) {
    while (count) {
        // 40000 bytes are read as 32767 and then 7233.
        UINT chunk = count < ReadChunk ? UINT(count) : ReadChunk;
        if (_lread(file, to, chunk) != chunk) return false;
        to += chunk;
        count -= chunk;
    }
    return true;
}

using Bytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

Bytes ReadWholeFile(HFILE file) {
    LONG length = _filelength(file);
    // The length is checked before the buffer is allocated. Empty stands for every failure here,
    // and ReadPictureFile turns it into 0.
    if (length <= 0 || length > MaxFileBytes || _llseek(file, 0, 0) != 0) return {};
    Bytes bytes(static_cast<size_t>(length));
    if (!ReadAll(file, bytes.data(), bytes.size())) return {};
    return bytes;
}

}  // namespace
}  // namespace platform::picture

using namespace platform::picture;

UINT WINAPI GetPictureFormat(HFILE file) {
    uint8_t head[SniffBytes];
    if (_llseek(file, 0, 0) != 0) return PICTURE_UNKNOWN;
    UINT got = _lread(file, head, sizeof head);
    _llseek(file, 0, 0);
    if (got == UINT(-1)) return PICTURE_UNKNOWN;
    // Only the bytes really read are passed on, since a file may be shorter than SniffBytes.
    switch (Sniff({head, got})) {
    case Format::Bmp:
        return PICTURE_BMP;
    case Format::Jpeg:
        return PICTURE_JPEG;
    case Format::Png:
        return PICTURE_PNG;
    case Format::Webp:
        return PICTURE_WEBP;
    case Format::Gif:
        return PICTURE_GIF;
    case Format::Unknown:
        break;
    }
    return PICTURE_UNKNOWN;
}

HGLOBAL WINAPI ReadPictureFile(HFILE file, int maxWidth, int maxHeight) {
    try {
        Bytes bytes = ReadWholeFile(file);
        if (bytes.empty()) return 0;
        return DecodePicture(bytes, {maxWidth, maxHeight});
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Takes over `dib`: the same handle comes back when it already fits, otherwise it is freed and the
// result is a new handle or 0. The caller may go on using the old handle only if it was returned.
HGLOBAL WINAPI FitPackedDib(HGLOBAL dib, int maxWidth, int maxHeight) {
    if (!dib) return 0;
    const size_t size = GlobalSize(dib);
    auto* p = static_cast<const uint8_t*>(GlobalLock(dib));
    HGLOBAL result = 0;
    if (auto own = p ? PackedDibSize(p, size) : std::nullopt) {
        const Size shown = Fit(*own, {maxWidth, maxHeight});
        if (shown == *own) {
            GlobalUnlock(dib);
            return dib;
        }
        if (auto surface = DecodePackedDib(p, size)) {
            DibWriter out;
            // Caught here, inside the function, so that the unlock and free below still run.
            try {
                if (WriteRows(surface->pixels.data(), *own, shown, out)) result = out.Finish();
            } catch (const std::bad_alloc&) {
                result = 0;
            }
        }
    }
    GlobalUnlock(dib);
    GlobalFree(dib);
    return result;
}
