// The BMP chain of a display round, fed any file: ReadDibFile, then
// CreateDibPalette and CreateDeviceBitmap. Nothing may crash, read out of
// bounds or be left allocated.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "backend/headless/headless.h"
#include "core/counters.h"
#include "show/show.h"

namespace {

std::string scratchDir;
std::string picturePath;

void RemoveScratch() {
    std::remove(picturePath.c_str());
    std::remove((scratchDir + "/platform.ini").c_str());
    ::rmdir(scratchDir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every input goes through a file; TMPDIR on a memory file system keeps
    // long runs off the disk.
    const char* tmp = std::getenv("TMPDIR");
    scratchDir = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessaline-fuzz-XXXXXX";
    if (!mkdtemp(scratchDir.data())) std::abort();
    setenv("TESSALINE_WINDIR", scratchDir.c_str(), 1);
    std::string ini = scratchDir + "/platform.ini";
    FILE* f = std::fopen(ini.c_str(), "w");
    std::fprintf(f, "[Drives]\nC=%s\n", scratchDir.c_str());
    std::fclose(f);
    picturePath = scratchDir + "/FUZZ.BMP";
    std::atexit(RemoveScratch);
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
