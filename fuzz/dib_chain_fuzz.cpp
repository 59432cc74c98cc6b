// The BMP chain of a display round, fed any file: ReadDibFile, then
// CreateDibPalette and CreateDeviceBitmap. Nothing may crash, read out of
// bounds or be left allocated.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/headless/headless.h"
#include "base/counters.h"
#include "fuzz/scratch.h"
#include "gdi/dc.h"
#include "gdi/gdiobj.h"
#include "kernel/file.h"
#include "kernel/globalmem.h"
#include "show/show.h"

namespace {

std::string picturePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    picturePath = fuzz::MakeScratchDir("dib_chain_fuzz") + "/FUZZ.BMP";
    headless::Install(640, 480);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(picturePath.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    HFILE file = OpenPictureFile("C:\\FUZZ.BMP");
    if (!file) return 0;
    HGLOBAL dib = ReadDibFile(file);
    HPALETTE pal = CreateDibPalette(dib);
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);
    _close(file);
    if (bmp) DeleteObject(bmp);
    if (pal) DeleteObject(pal);
    if (dib) GlobalFree(dib);

    if (platform::LiveGlobalBlockCount() || platform::LiveGdiObjectCount() || platform::LiveFileCount() ||
        platform::LiveDcCount())
        std::abort();
    return 0;
}
