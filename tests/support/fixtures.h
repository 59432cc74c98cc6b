// Small files that the program's tests start from; the pictures are
// written with bmpwrite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/trace.h"

namespace fixtures {

// A 24-bit bottom-up BMP file of one colour (0xRRGGBB).
std::string SolidBmp(int width, int height, uint32_t rgb);
void WriteSolidBmp(const std::string& path, int width, int height, uint32_t rgb);

// An 8-bit bottom-up BMP file of one colour that is no grey: a colour table
// of `colorsUsed` entries (0: all 256), greys and last `rgb`, the entry that
// every pixel holds.
std::string SolidBmp8(int width, int height, uint32_t rgb, uint32_t colorsUsed = 0);

// platform.ini with drive C: mapped to a host directory.
void MapDriveC(const std::string& windir, const std::string& hostDirectory);

// control.ini with the program's section; empty values leave keys out.
struct Settings {
    std::string path = "C:\\";
    std::string speed;
    std::string pwProtected;
    std::string password;  // stored form, as written
    std::string allFormats;
    std::string fitToScreen;
};
void WriteControlIni(const std::string& windir, const Settings& settings);

// The program started as the shell starts it, with that command line.
int RunProgram(const std::string& commandLine);
// The picture blits traced so far: one for each round that drew a picture.
std::vector<platform::gdi::BlitRecord> PictureBlits();

}  // namespace fixtures
