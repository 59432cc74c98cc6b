#include "fixtures.h"

#include "testenv.h"

namespace fixtures {

namespace {

void Put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string SolidBmp(int width, int height, uint32_t rgb) {
    int stride = (width * 3 + 3) & ~3;
    uint32_t imageSize = uint32_t(stride * height);
    std::string s = "BM";
    Put32(s, 14 + 40 + imageSize);
    Put32(s, 0);
    Put32(s, 14 + 40);
    Put32(s, 40);
    Put32(s, uint32_t(width));
    Put32(s, uint32_t(height));
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, imageSize);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s += char(rgb & 0xFF);
            s += char((rgb >> 8) & 0xFF);
            s += char((rgb >> 16) & 0xFF);
        }
        for (int pad = width * 3; pad < stride; ++pad) s += char(0);
    }
    return s;
}

std::string SolidBmp8(int width, int height, uint32_t rgb, uint32_t colorsUsed) {
    const uint32_t entries = colorsUsed ? colorsUsed : 256;
    const int stride = (width + 3) & ~3;
    const uint32_t imageSize = uint32_t(stride * height);
    const uint32_t offBits = 14 + 40 + 4 * entries;
    std::string s = "BM";
    Put32(s, offBits + imageSize);
    Put32(s, 0);
    Put32(s, offBits);
    Put32(s, 40);
    Put32(s, uint32_t(width));
    Put32(s, uint32_t(height));
    Put16(s, 1);
    Put16(s, 8);
    Put32(s, 0);
    Put32(s, imageSize);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, colorsUsed);
    Put32(s, 0);
    for (uint32_t i = 0; i < entries; ++i) Put32(s, i + 1 == entries ? rgb : i * 0x010101);
    for (int y = 0; y < height; ++y) {
        s.append(size_t(width), char(entries - 1));
        s.append(size_t(stride - width), char(0));
    }
    return s;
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
    if (!settings.password.empty()) s += "[ScreenSaver]\nPassword=" + settings.password + "\n";
    testenv::WriteFile(windir + "/control.ini", s);
}

}  // namespace fixtures
