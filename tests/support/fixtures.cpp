/*
 * Prepares what a program test starts from and runs the program on it: solid-colour BMP files, the
 * two ini files, and a direct call of WinMain. The BMP makers return the file's bytes, and the
 * writers put text on disk through testenv::WriteFile. That call replaces the whole file, so a
 * second ini write drops the keys of the first.
 */
#include "fixtures.h"

#include <vector>

#include "bmpwrite.h"
#include "testenv.h"
#include "win16.h"

namespace fixtures {

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::string SolidBmp(int width, int height, uint32_t rgb) {
    return Text(bmpwrite::Write(platform::Surface(width, height, rgb), {}));
}

std::string SolidBmp8(int width, int height, uint32_t rgb, uint32_t colorsUsed) {
    // The writer picks the nearest entry, the first on a tie: for a colour
    // that is no grey, the last.
    const uint32_t entries = colorsUsed ? colorsUsed : 256;
    bmpwrite::Options options{.bitCount = 8, .colorsUsed = colorsUsed};
    // The multiplication repeats i in all three channels, and the loop stops one short to leave
    // the last slot for `rgb`. With colorsUsed 4 the table is 0x000000, 0x010101, 0x020202, rgb;
    // with 1 it is `rgb` alone.
    for (uint32_t i = 0; i + 1 < entries; ++i) options.palette.push_back(i * 0x010101);
    options.palette.push_back(rgb);
    return Text(bmpwrite::Write(platform::Surface(width, height, rgb), options));
}

void WriteSolidBmp(const std::string& path, int width, int height, uint32_t rgb) {
    testenv::WriteFile(path, SolidBmp(width, height, rgb));
}

void MapDriveC(const std::string& windir, const std::string& hostDirectory) {
    testenv::WriteFile(windir + "/platform.ini", "[Drives]\nC=" + hostDirectory + "\n");
}

void WriteControlIni(const std::string& windir, const Settings& settings) {
    std::string s = "[ScreenSaver.Tessaline]\n";
    if (!settings.path.empty()) s += "Path=" + settings.path + "\n";
    if (!settings.speed.empty()) s += "Speed=" + settings.speed + "\n";
    if (!settings.pwProtected.empty()) s += "PWProtected=" + settings.pwProtected + "\n";
    if (!settings.allFormats.empty()) s += "AllFormats=" + settings.allFormats + "\n";
    if (!settings.fitToScreen.empty()) s += "FitToScreen=" + settings.fitToScreen + "\n";
    // The password belongs to a section of its own and so comes last: a key added after it would
    // land in [ScreenSaver] instead of the program's section.
    if (!settings.password.empty()) s += "[ScreenSaver]\nPassword=" + settings.password + "\n";
    testenv::WriteFile(windir + "/control.ini", s);
}

int RunProgram(const std::string& commandLine) {
    // WinMain takes a writable command line, so it gets a copy.
    std::string line = commandLine;
    return WinMain(0x0100, 0, line.data(), SW_SHOWNORMAL);
}

std::vector<platform::gdi::BlitRecord> PictureBlits() {
    std::vector<platform::gdi::BlitRecord> out;
    // A picture is recognised by its raster operation; blits with another one are left out.
    for (const platform::gdi::BlitRecord& r : platform::gdi::BlitTrace())
        if (r.rop == SRCCOPY) out.push_back(r);
    return out;
}

}  // namespace fixtures
