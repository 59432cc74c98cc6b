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
