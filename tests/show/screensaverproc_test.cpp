// The picture show on the virtual clock: when rounds run, where pictures
// land, what an empty or damaged directory does, and that rounds give back
// everything they take.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/counters.h"
#include "core/timer.h"
#include "gdi/trace.h"
#include "kernel/filetrace.h"
#include "shell/shell.h"
#include "show/show.h"
#include "support/fixtures.h"
#include "support/testenv.h"

namespace {

using platform::gdi::BlitRecord;

// Tests queue steps at virtual times, then call Run(), which carries them out while the saver
// works. Variables that a step captures by reference must therefore live until Run() has returned.
class Show : public ::testing::Test {
protected:
    explicit Show(int width = 640, int height = 480) : env(width, height) {}

    void SetUp() override {
        fixtures::MapDriveC(env.windir(), pictures.path());
        // PictureBlits() and Rounds() count from these two traces, so they have to be on before
        // the saver starts.
        platform::gdi::EnableBlitTrace(true);
        platform::TraceFileReads(true);
    }

    void Settings(const std::string& speed) {
        fixtures::Settings s;
        s.speed = speed;
        fixtures::WriteControlIni(env.windir(), s);
    }

    int Run() { return fixtures::RunProgram("/s"); }
    static std::vector<BlitRecord> PictureBlits() { return fixtures::PictureBlits(); }

    // Every round that finds its file reads the 14-byte file header first.
    static size_t Rounds() {
        size_t rounds = 0;
        for (UINT n : platform::FileReadSizes()) rounds += n == 14;
        return rounds;
    }

    testenv::Environment env;
    testenv::TempDir pictures;
};

TEST_F(Show, FirstPictureSoonThenOneEverySpeedSecondsFromCreation) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 101, 51, 0xFF0000);
    Settings("");  // default 10 s
    std::vector<size_t> seen;
    // The first picture comes at 10 ms, the next at 10 000 and 20 000 ms. The interval counts from
    // the creation of the window: counted from the first picture, the second would come at 10 010
    // ms and the sample at 10 001 would still see one.
    for (uint64_t t : {5u, 15u, 9'999u, 10'001u, 19'999u, 20'001u})
        headless::StepAt(t, [&seen] { seen.push_back(PictureBlits().size()); });
    // Without a password the key ends the saver, which lets Run() return.
    headless::StepAt(20'002, [] { headless::Key('A'); });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
}

TEST_F(Show, AStoredSpeedOfThreeShowsEveryEightSeconds) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 10, 10, 0xFF0000);
    Settings("3");
    std::vector<size_t> seen;
    // The stored 3 is raised to 8, so the samples just before and after 8 000 and 16 000 ms see 1,
    // 2, 2 and 3 pictures.
    for (uint64_t t : {7'999u, 8'001u, 15'999u, 16'001u})
        headless::StepAt(t, [&seen] { seen.push_back(PictureBlits().size()); });
    headless::StepAt(16'002, [] { headless::Key('A'); });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 2, 3}));
}

TEST_F(Show, ASpeedOfAHundredShowsEveryHundredSeconds) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 10, 10, 0xFF0000);
    Settings("100");
    std::vector<size_t> seen;
    // 100 000 ms does not fit in 16 bits. Cut to 34 464 ms, the interval would already have shown
    // more pictures by the first sample.
    for (uint64_t t : {99'999u, 100'001u}) headless::StepAt(t, [&seen] { seen.push_back(PictureBlits().size()); });
    headless::StepAt(100'002, [] { headless::Key('A'); });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2}));
}

TEST_F(Show, APictureIsCentredAtItsOwnSize) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 101, 51, 0x00FF00);
    Settings("");
    // The start values differ from the expected ones, so a step that never ran fails the test.
    uint32_t centre = 0, corner = 1;
    headless::StepAt(50, [&] {
        platform::Surface screen = headless::Screen();
        centre = screen.at(320, 240);
        // One pixel up and left of the picture's origin, so it must still be black.
        corner = screen.at(269, 214);
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(PictureBlits().size(), 1u);
    BlitRecord r = PictureBlits()[0];
    // Half the screen less half the picture, the latter rounded down: 320 - 50 = 270 and 240 - 25
    // = 215.
    EXPECT_EQ(std::pair(r.x, r.y), std::pair(270, 215));
    EXPECT_EQ(std::pair(r.width, r.height), std::pair(101, 51));
    EXPECT_EQ(centre, 0x00FF00u);
    EXPECT_EQ(corner, 0u);
}

TEST_F(Show, ALargerPictureIsCutOnBothSides) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 800, 600, 0x0000FF);
    Settings("");
    uint32_t topLeft = 0;
    headless::StepAt(50, [&] {
        topLeft = headless::Screen().at(0, 0);
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(PictureBlits().size(), 1u);
    // The same centring gives 320 - 400 = -80 and 240 - 300 = -60, so the origin lies off the
    // screen and the overhang is equal on both sides.
    EXPECT_EQ(std::pair(PictureBlits()[0].x, PictureBlits()[0].y), std::pair(-80, -60));
    EXPECT_EQ(topLeft, 0x0000FFu);
}

TEST_F(Show, TheFirstWipeGoesOverWhatTheScreenShowed) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 10, 10, 0xFF0000);
    Settings("");
    uint32_t before = 0;
    // 5 ms lies before the first picture at 10 ms, when the screen must still show the desktop and
    // no black.
    headless::StepAt(5, [&] {
        before = headless::Screen().at(5, 5);
        headless::Key('A');
    });
    // Run() creates the window over the desktop the backend reports.
    platform::Surface desktop(640, 480, 0x008080);
    // The desktop must be set before Run(), though after the step is queued is early enough.
    headless::SetDesktop(desktop);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(before, 0x008080u);
}

TEST_F(Show, AnEmptyDirectoryWarnsWithoutOwnerAndEnds) {
    Settings("");
    std::string text, caption;
    // Starts as a value other than 0, so that the 0 expected below can only come from GetWindow.
    HWND owner = 0xFFFF;
    headless::Step([&] {
        HWND box = GetActiveWindow();
        char buffer[300] = "";
        GetWindowText(box, buffer, sizeof buffer);
        caption = buffer;
        owner = GetWindow(box, GW_OWNER);
        // The message is a child window of the box. The children are walked in order until none is
        // left, and the one with the word "Verzeichnis" is kept.
        HWND child = GetWindow(box, GW_CHILD);
        while (child) {
            GetWindowText(child, buffer, sizeof buffer);
            if (std::string(buffer).find("Verzeichnis") != std::string::npos) text = buffer;
            child = GetWindow(child, GW_HWNDNEXT);
        }
        // Return closes the box. Without it the program would go on waiting for an answer.
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(caption, "Lumarix Tessaline - Warnung");
    EXPECT_EQ(text,
              "In dem ausgew\xE4hlten Verzeichnis befinden sich keine Bitmap-Dateien (*.BMP). Richten Sie diesen "
              "Bildschirmschoner erneut ein und w\xE4hlen Sie ein anderes Verzeichnis!");
    EXPECT_EQ(owner, 0);
    // No blit at all, so the saver gave up before it drew anything, and no timer is left behind
    // either.
    EXPECT_TRUE(platform::gdi::BlitTrace().empty());
    EXPECT_EQ(platform::LiveTimerCount(), 0);
}

TEST_F(Show, ADamagedOnlyFileKeepsTheSaverRunningOnBlack) {
    // The 27 bytes are enough for the 14-byte file header, so each round gets as far as the read
    // that Rounds() counts.
    testenv::WriteFile(pictures.path() + "/KAPUTT.BMP", "BM this is no bitmap at all");
    Settings("9");
    bool alive = false;
    uint32_t centre = 1;
    headless::StepAt(30'000, [&] {
        alive = IsWindow(SaverWindow);
        centre = headless::Screen().at(320, 240);
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(alive);
    EXPECT_EQ(centre, 0u);
    EXPECT_EQ(Rounds(), 4u);  // at 10 ms, 9 s, 18 s and 27 s
    EXPECT_TRUE(PictureBlits().empty());
}

TEST_F(Show, AThousandRoundsGiveBackEverythingTheyTake) {
    // This test compares only live counts, so it needs no records of the blits and reads of a
    // thousand rounds.
    platform::gdi::EnableBlitTrace(false);
    platform::TraceFileReads(false);
    fixtures::WriteSolidBmp(pictures.path() + "/GUT.BMP", 64, 48, 0x123456);
    testenv::WriteFile(pictures.path() + "/KAPUTT.BMP", "BM\x10\x00\x00\x00 damaged");
    fixtures::WriteSolidBmp(pictures.path() + "/WEG.BMP", 8, 8, 0x654321);
    fixtures::WriteSolidBmp(pictures.path() + "/ACHT.BMP", 16, 16, 0xABCDEF);
    Settings("9");
    platform::LiveCounts during{};
    headless::StepAt(100, [&] {
        // Gone after the list was made: its rounds fail to open it.
        std::filesystem::remove(pictures.path() + "/WEG.BMP");
        // Taken after the first round, when the list exists, so that whatever the show keeps for
        // its whole run is part of the baseline.
        during = platform::GetLiveCounts();
    });
    platform::LiveCounts later{};
    // 999 intervals after the first sample, at the same point between two rounds. An object lost
    // in each round would show here as a difference of 999.
    headless::StepAt(999 * 9'000 + 100, [&] {
        later = platform::GetLiveCounts();
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(later.deviceContexts, during.deviceContexts);
    EXPECT_EQ(later.gdiObjects, during.gdiObjects);
    EXPECT_EQ(later.globalBlocks, during.globalBlocks);
    EXPECT_EQ(later.files, during.files);
    EXPECT_EQ(later.searches, during.searches);
    // Once the program has ended the counts must be zero, not merely equal to the baseline.
    platform::LiveCounts after = platform::GetLiveCounts();
    EXPECT_EQ(after.deviceContexts, 0);
    EXPECT_EQ(after.gdiObjects, 0);
    EXPECT_EQ(after.globalBlocks, 0);
    EXPECT_EQ(after.files, 0);
}

TEST_F(Show, AThousandRoundsOfPalettePicturesFreeEveryPalette) {
    platform::gdi::EnableBlitTrace(false);
    platform::TraceFileReads(false);
    testenv::WriteFile(pictures.path() + "/ALLE.BMP", fixtures::SolidBmp8(40, 30, 0x3366CC));
    testenv::WriteFile(pictures.path() + "/ZWANZIG.BMP", fixtures::SolidBmp8(21, 13, 0xCC6633, 20));
    Settings("9");
    // Every picture of the directory makes a palette: each round has one
    // to give back.
    for (const char* name : {"C:\\ALLE.BMP", "C:\\ZWANZIG.BMP"}) {
        // The loader's functions are called here outside the show. A handle of 0 means failure, so
        // each one is given back only if it exists, and the probe leaves nothing that would shift
        // the counts.
        HFILE file = OpenPictureFile(name);
        HGLOBAL dib = ReadDibFile(file);
        HPALETTE pal = CreateDibPalette(dib);
        EXPECT_NE(pal, 0) << name;
        if (pal) DeleteObject(pal);
        if (dib) GlobalFree(dib);
        if (file) _close(file);
    }
    platform::LiveCounts during{}, later{};
    headless::StepAt(100, [&] { during = platform::GetLiveCounts(); });
    uint32_t shown = 0;
    headless::StepAt(999 * 9'000 + 100, [&] {
        later = platform::GetLiveCounts();
        // Both pictures cover the centre, being 40 by 30 and 21 by 13, so either colour may be
        // found, depending on the last choice.
        shown = headless::Screen().at(320, 240);
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(shown == 0x3366CC || shown == 0xCC6633) << std::hex << shown;
    EXPECT_EQ(later.deviceContexts, during.deviceContexts);
    EXPECT_EQ(later.gdiObjects, during.gdiObjects);
    EXPECT_EQ(later.globalBlocks, during.globalBlocks);
    EXPECT_EQ(later.files, during.files);
    EXPECT_EQ(platform::GetLiveCounts().gdiObjects, 0);
}

TEST_F(Show, EraseIsNotPassedOnAndTheFirstTickKillsTheStartTimer) {
    fixtures::WriteSolidBmp(pictures.path() + "/A.BMP", 10, 10, 0xFF0000);
    Settings("");
    LRESULT erase = -1;
    int timersBefore = -1, timersAfter = -1;
    headless::StepAt(1, [&] {
        // At 1 ms both the start timer and the interval timer are alive. The start timer fires at
        // 10 ms and is killed then, so one is left at 20 ms.
        timersBefore = platform::LiveTimerCount();
        erase = SendMessage(SaverWindow, WM_ERASEBKGND, 0, 0);
    });
    headless::StepAt(20, [&] {
        timersAfter = platform::LiveTimerCount();
        headless::Key('A');
    });
    EXPECT_EQ(Run(), 0);
    // Zero tells that the background was not erased; the default handling would have painted over
    // the desktop.
    EXPECT_EQ(erase, 0);
    EXPECT_EQ(timersBefore, 2);
    EXPECT_EQ(timersAfter, 1);
}

}  // namespace
