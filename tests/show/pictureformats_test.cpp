// The show with AllFormats and FitToScreen: which files the list takes, how
// a picture is told by its content, where fitted pictures land, and that
// hostile files leave the show, and the lock, running. With both settings
// off the show is the BMP show of screensaverproc_test, which covers it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/counters.h"
#include "config/settings.h"
#include "gdi/trace.h"
#include "kernel/globalmem.h"
#include "password/password.h"
#include "shell/shell.h"
#include "show/show.h"
#include "support/fixtures.h"
#include "support/magick.h"
#include "support/testenv.h"

namespace {

using platform::gdi::BlitRecord;

class Formats : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::MapDriveC(env.windir(), pictures.path());
        platform::gdi::EnableBlitTrace(true);
    }

    void Write(const std::string& allFormats, const std::string& fitToScreen, const std::string& protect = "") {
        fixtures::Settings s;
        s.speed = "9";
        s.allFormats = allFormats;
        s.fitToScreen = fitToScreen;
        s.pwProtected = protect;
        if (!protect.empty()) {
            std::string password = "geheim";
            ScramblePassword(password.data());
            s.password = password;
        }
        fixtures::WriteControlIni(env.windir(), s);
    }

    void Picture(const std::string& name, const std::string& arguments) {
        ASSERT_TRUE(magick::Convert(arguments + " '" + pictures.path() + "/" + name + "'"));
    }

    int Run() { return fixtures::RunProgram("/s"); }
    static std::vector<BlitRecord> PictureBlits() { return fixtures::PictureBlits(); }

    // The text of the warning box, when one is open; closes it.
    static std::string CloseWarning() {
        std::string text;
        for (HWND c = GetWindow(GetActiveWindow(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char buffer[300] = "";
            GetWindowText(c, buffer, sizeof buffer);
            if (std::string(buffer).find("Verzeichnis") != std::string::npos) text = buffer;
        }
        headless::Key(VK_RETURN);
        return text;
    }

    testenv::Environment env;
    testenv::TempDir pictures;
};

TEST_F(Formats, ADirectoryOfJpegFilesWarnsWhenAllFormatsIsOff) {
    Picture("FOTO.JPG", "-size 101x51 xc:'#20C040'");
    Write("", "");
    std::string warning;
    headless::Step([&] { warning = CloseWarning(); });
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(warning.find("keine Bitmap-Dateien (*.BMP)"), std::string::npos);
    EXPECT_TRUE(PictureBlits().empty());
}

TEST_F(Formats, ADirectoryOfJpegFilesIsShownWhenAllFormatsIsOn) {
    Picture("FOTO.JPG", "-size 101x51 xc:'#20C040'");
    Write("1", "");
    uint32_t centre = 0;
    headless::StepAt(50, [&] {
        centre = headless::Screen().at(320, 240);
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(PictureBlits().size(), 1u);
    BlitRecord r = PictureBlits()[0];
    EXPECT_EQ(std::tuple(r.x, r.y, r.width, r.height), std::tuple(270, 215, 101, 51));
    EXPECT_NEAR(int(centre >> 8 & 0xFF), 0xC0, 3);
}

TEST_F(Formats, WithAllFormatsOnAnEmptyDirectoryNamesThemAll) {
    testenv::WriteFile(pictures.path() + "/NOTIZ.TXT", "x");
    Write("1", "");
    std::string warning;
    headless::Step([&] { warning = CloseWarning(); });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(warning,
              "In dem ausgew\xE4hlten Verzeichnis befinden sich keine Bilddateien (*.BMP, *.JPG, *.JPEG, *.PNG, "
              "*.WEBP, *.GIF). Richten Sie diesen Bildschirmschoner erneut ein und w\xE4hlen Sie ein anderes "
              "Verzeichnis!");
}

TEST_F(Formats, TheCapOfAHundredCountsEveryFormat) {
    for (int i = 0; i < 60; ++i) {
        testenv::WriteFile(pictures.path() + "/B" + std::to_string(i) + ".BMP", "BM");
        testenv::WriteFile(pictures.path() + "/P" + std::to_string(i) + ".png", "x");
    }
    testenv::WriteFile(pictures.path() + "/NOTIZ.TXT", "x");
    lstrcpy(SaverSettings.Path, "C:\\");
    SaverSettings.AllFormats = 1;
    BuildPictureList();
    EXPECT_EQ(PictureCount, 100);
    EXPECT_STREQ(SearchPattern, "C:\\*.*");
    for (int i = 0; i < PictureCount; ++i) {
        std::string entry = PictureList[i];
        std::string extension = entry.substr(entry.rfind('.') + 1);
        EXPECT_TRUE(extension == "BMP" || extension == "png") << entry;
    }
}

// One saver run for each case: a file, the two settings, and where the
// round draws it on a screen of 640 x 480 (nothing when it is not shown).
struct Case {
    const char* name;
    const char* arguments;
    const char* format;  // ImageMagick's prefix for the file written
    const char* allFormats;
    const char* fit;
    int x, y, width, height;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Drawn : public Formats, public ::testing::WithParamInterface<Case> {};

TEST_P(Drawn, WhereTheRoundDrawsIt) {
    const Case& c = GetParam();
    ASSERT_TRUE(
        magick::Convert(std::string(c.arguments) + " " + c.format + "'" + pictures.path() + "/" + c.name + "'"));
    Write(c.allFormats, c.fit);
    headless::StepAt(50, [] { headless::Key('A'); });
    EXPECT_EQ(Run(), 0);
    std::vector<BlitRecord> blits = PictureBlits();
    ASSERT_EQ(blits.size(), c.width > 0 ? 1u : 0u);
    if (c.width > 0) {
        EXPECT_EQ(std::tuple(blits[0].x, blits[0].y, blits[0].width, blits[0].height),
                  std::tuple(c.x, c.y, c.width, c.height));
    }
}

const Case Cases[] = {
    // Fitting: one side touches the screen, the picture stays centred.
    {"GROSS.BMP", "-size 800x600 xc:blue", "bmp3:", "", "1", 0, 0, 640, 480},
    {"GROSS.BMP", "-size 800x600 xc:blue", "bmp3:", "1", "", -80, -60, 800, 600},
    {"KLEIN.BMP", "-size 100x50 xc:blue", "bmp3:", "", "1", 270, 215, 100, 50},
    {"BREIT.JPG", "-size 1280x480 xc:blue", "", "1", "1", 0, 120, 640, 240},
    {"HOCH.PNG", "-size 300x960 xc:blue", "", "1", "1", 245, 0, 150, 480},
    {"HOCH.PNG", "-size 300x960 xc:blue", "", "1", "", 170, -240, 300, 960},
    {"ACHT.BMP", "-size 1280x960 xc:blue -colors 16", "bmp3:", "", "1", 0, 0, 640, 480},
    // Told by content: a PNG file named .BMP is a PNG picture, when the
    // other formats are on.
    {"BILD.BMP", "-size 40x30 xc:red", "png:", "1", "", 300, 225, 40, 30},
    {"BILD.BMP", "-size 40x30 xc:red", "png:", "", "", 0, 0, 0, 0},
    {"BILD.BMP", "-size 40x30 xc:red", "png:", "", "1", 0, 0, 0, 0},
    {"BILD.GIF", "-size 40x30 xc:red", "", "1", "1", 300, 225, 40, 30},
    {"BILD.WEBP", "-size 40x30 xc:red", "", "1", "1", 300, 225, 40, 30},
};

// Names that stay the same from run to run: the file, then what is on.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum((unsigned char)*p) ? *p : '_';
    if (info.param.allFormats[0]) name += "_AllFormats";
    if (info.param.fit[0]) name += "_FitToScreen";
    return name;
}

INSTANTIATE_TEST_SUITE_P(Formats, Drawn, ::testing::ValuesIn(Cases), CaseName);

// Hostile files beside a good one: their rounds stay black, the others show
// the good one, nothing is left behind, and with protection on a wake-up
// still brings the prompt and only the password ends the saver.
TEST_F(Formats, HostileFilesKeepTheShowAndTheLock) {
    Picture("GUT.PNG", "-size 64x48 xc:green");
    testenv::WriteFile(pictures.path() + "/RIESIG.PNG",
                       std::string("\x89PNG\r\n\x1a\n\0\0\0\x0DIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x02\0\0\0", 29));
    Picture("HALB.JPG", "-size 300x200 plasma:");
    std::string half = testenv::ReadFile(pictures.path() + "/HALB.JPG");
    testenv::WriteFile(pictures.path() + "/HALB.JPG", half.substr(0, half.size() / 2));
    testenv::WriteFile(
        pictures.path() + "/SCHIRM.GIF",
        std::string("GIF89a\xFF\xFF\xFF\xFF\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x02\x44\x01\0;",
                    35));
    testenv::WriteFile(pictures.path() + "/LEER.WEBP", "RIFF\x04\0\0\0WEBP");
    Write("1", "1", "1");
    platform::LiveCounts early{}, late{};
    headless::StepAt(100, [&] { early = platform::GetLiveCounts(); });
    headless::StepAt(200 * 9'000 + 100, [&] {
        late = platform::GetLiveCounts();
        headless::Key('A');
    });
    std::string prompt;
    headless::Step([&] {
        char title[64] = "";
        GetWindowText(GetActiveWindow(), title, sizeof title);
        prompt = title;
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(prompt, "Tessaline");
    size_t shown = PictureBlits().size();
    EXPECT_GT(shown, 10u);  // about a fifth of 201 rounds
    EXPECT_LT(shown, 100u);
    EXPECT_EQ(late.globalBlocks, early.globalBlocks);
    EXPECT_EQ(late.gdiObjects, early.gdiObjects);
    EXPECT_EQ(late.files, early.files);
    EXPECT_EQ(platform::LiveGlobalBlockCount(), 0);
}

}  // namespace
