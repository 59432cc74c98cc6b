/*
 * Takes one picture through the loader's four calls and copies the final bitmap into a surface.
 * Results go from call to call without a check between; only the last one decides whether the
 * surface is filled.
 */
#include "round.h"

#include "show/show.h"

namespace fixtures {

platform::Surface ThroughTheRound(const std::string& dosPath) {
    platform::Surface out;
    HFILE file = OpenPictureFile(dosPath.c_str());
    HGLOBAL dib = ReadDibFile(file);
    HPALETTE pal = CreateDibPalette(dib);
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);
    if (file) _close(file);
    if (bmp) {
        BITMAP bm;
        GetObject(bmp, sizeof bm, &bm);
        out = platform::Surface(bm.bmWidth, bm.bmHeight);
        HDC mem = CreateCompatibleDC(0);
        HGDIOBJ old = SelectObject(mem, bmp);
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x) out.row(y)[x] = platform::PixelFromColorref(GetPixel(mem, x, y));
        // Deselected first, since GDI keeps a bitmap that a DC still holds.
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bmp);
    }
    if (pal) DeleteObject(pal);
    if (dib) GlobalFree(dib);
    return out;
}

}  // namespace fixtures
