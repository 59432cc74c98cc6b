// The picture path of a display round with both settings on, fed any file:
// every format goes through the same entry, ReadPicture, once at its own
// size and once fitted to a small screen, then into a palette and a device
// bitmap. Nothing may crash, read out of bounds, hang or be left allocated.
// With TESSALINE_FUZZ_FORMAT set to jpeg, png, webp or gif, every input
// begins with that format's signature, so that a run spends all its inputs
// on one decoder rather than on the files its mutations turn into others.
// At exit the target says how many inputs each format had.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "base/counters.h"
#include "config/settings.h"
#include "fuzz/scratch.h"
#include "gdi/dc.h"
#include "gdi/gdiobj.h"
#include "kernel/file.h"
#include "kernel/globalmem.h"
#include "pictures.h"
#include "show/show.h"

namespace {

std::string picturePath;
std::string signature;    // laid over the start of every input; its gaps ('?') keep the input's bytes
unsigned long inputs[6];  // by PICTURE_ value
const char* const names[] = {"other", "bmp", "jpeg", "png", "webp", "gif"};

void Report() {
    std::fprintf(stderr, "picture_fuzz: inputs by format:");
    for (int i = 0; i < 6; ++i) std::fprintf(stderr, " %s %lu", names[i], inputs[i]);
    std::fprintf(stderr, "\n");
}

void Round(HFILE file, int16_t width, int16_t height) {
    SaverSettings.FitToScreen = width > 0;
    _llseek(file, 0, 0);
    HGLOBAL dib = ReadPicture(file, width, height);
    HPALETTE pal = CreateDibPalette(dib);
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);
    if (bmp) DeleteObject(bmp);
    if (pal) DeleteObject(pal);
    if (dib) GlobalFree(dib);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    picturePath = fuzz::MakeScratchDir("picture_fuzz") + "/FUZZ.PIC";
    headless::Install(640, 480);
    SaverSettings.AllFormats = 1;
    std::atexit(Report);
    if (const char* format = std::getenv("TESSALINE_FUZZ_FORMAT")) {
        std::string f = format;
        signature = f == "jpeg"   ? std::string("\xFF\xD8\xFF")
                    : f == "png"  ? std::string("\x89PNG\r\n\x1a\n")
                    : f == "webp" ? std::string("RIFF????WEBP")
                    : f == "gif"  ? std::string("GIF89a")
                                  : std::string();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() < signature.size()) bytes.resize(signature.size());
    for (size_t i = 0; i < signature.size(); ++i)
        if (signature[i] != '?') bytes[i] = uint8_t(signature[i]);
    FILE* f = std::fopen(picturePath.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    HFILE file = OpenPictureFile("C:\\FUZZ.PIC");
    if (!file) return 0;
    UINT format = GetPictureFormat(file);
    ++inputs[format < 6 ? format : 0];
    Round(file, 0, 0);
    Round(file, 64, 48);
    _close(file);

    if (platform::LiveGlobalBlockCount() || platform::LiveGdiObjectCount() || platform::LiveFileCount() ||
        platform::LiveDcCount())
        std::abort();
    return 0;
}
