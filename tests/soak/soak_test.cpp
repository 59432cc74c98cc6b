// Ten thousand display rounds on the virtual clock over a directory whose
// files change, vanish, are damaged or replaced while the saver runs, with
// wake-ups that the gate refuses and, at the end, one that it allows.
// Everything the run takes it gives back; the sanitizer build's leak check
// sees the whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/counters.h"
#include "password/password.h"
#include "shell/shell.h"
#include "support/fixtures.h"
#include "support/testenv.h"

namespace {

constexpr int Rounds = 10'000;
constexpr uint64_t Interval = 9'000;  // Speed 9

// All steps are queued first and run inside WinMain. Each falls half a second after a round, so
// files change between rounds and not during one.
TEST(Soak, TenThousandRoundsOverAChangingDirectory) {
    testenv::Environment env(320, 200);
    testenv::TempDir pictures;
    fixtures::MapDriveC(env.windir(), pictures.path());
    const std::string dir = pictures.path();
    for (int i = 0; i < 6; ++i)
        fixtures::WriteSolidBmp(dir + "/B" + std::to_string(i) + ".BMP", 40 + i, 30, 0x102030u * i);
    std::string password = "soak";
    // Scrambles the text in place into the form the settings file stores. The last step types the
    // plain word.
    ScramblePassword(password.data());
    fixtures::Settings settings;
    settings.speed = "9";
    settings.pwProtected = "1";
    settings.password = password;
    fixtures::WriteControlIni(env.windir(), settings);

    platform::LiveCounts start{};
    bool sawStart = false;
    int refusals = 0;
    headless::StepAt(5, [&] {
        // Sampled at 5 ms, before the first round, as the baseline for the end of the run.
        start = platform::GetLiveCounts();
        sawStart = true;
    });
    for (int round = 1; round < Rounds; ++round) {
        uint64_t t = uint64_t(round) * Interval + 500;
        // The steps capture this name by value, since they run long after the loop variable is
        // gone. Because 6 and 7 share no factor, each kind of change reaches every file within 42
        // rounds.
        std::string victim = dir + "/B" + std::to_string(round % 6) + ".BMP";
        switch (round % 7) {
        case 1:
            // The file may be gone already from an earlier round; remove() then returns false and
            // does not throw.
            headless::StepAt(t, [victim] { std::filesystem::remove(victim); });
            break;
        case 2:
            headless::StepAt(t, [victim] { testenv::WriteFile(victim, "BM damaged in the middle of the run"); });
            break;
        case 3:
            headless::StepAt(t, [victim, round] { fixtures::WriteSolidBmp(victim, 10 + round % 90, 7, 0xABCDEFu); });
            break;
        case 4:
            // The start of a valid bitmap cut off at 900 bytes, so the damage is in the length and
            // not in the header.
            headless::StepAt(
                t, [victim] { testenv::WriteFile(victim, fixtures::SolidBmp(64, 64, 0x445566).substr(0, 900)); });
            break;
        }
        if (round % 500 == 0) {
            // A wake-up that the gate refuses: the prompt is cancelled.
            headless::StepAt(t + 100, [] { headless::Key('W'); });
            // Wrong text and then Escape, so the prompt closes without letting the user out and
            // the show goes on.
            headless::Step([&refusals] {
                ++refusals;
                headless::Type("falsch");
                headless::Key(VK_ESCAPE);
            });
        }
    }
    platform::LiveCounts end{};
    // Counted before the key is sent, since the prompt it opens would add windows and other
    // objects to the counts.
    headless::StepAt(uint64_t(Rounds - 1) * Interval + 1000, [&] {
        end = platform::GetLiveCounts();
        headless::Key('X');
    });
    headless::Step([] {
        headless::Type("soak");
        headless::Key(VK_RETURN);
    });

    std::string line = "/s";
    EXPECT_EQ(WinMain(0x0100, 0, line.data(), SW_SHOWNORMAL), 0);
    ASSERT_TRUE(sawStart);
    // Multiples of 500 below 10 000 are 500 to 9 500, which makes 19.
    EXPECT_EQ(refusals, Rounds / 500 - 1);
    // No step may be left over: a saver that ended early would otherwise pass with most of its
    // rounds missing.
    EXPECT_EQ(headless::StepsLeft(), 0u);
    EXPECT_EQ(end.deviceContexts, start.deviceContexts);
    EXPECT_EQ(end.gdiObjects, start.gdiObjects);
    EXPECT_EQ(end.globalBlocks, start.globalBlocks);
    EXPECT_EQ(end.files, start.files);
    EXPECT_EQ(end.windows, start.windows);
    EXPECT_EQ(end.procInstances, start.procInstances);
    EXPECT_EQ(end.searches, start.searches);
    platform::LiveCounts after = platform::GetLiveCounts();
    EXPECT_EQ(after.windows, 0);
    EXPECT_EQ(after.deviceContexts, 0);
    EXPECT_EQ(after.gdiObjects, 0);
    EXPECT_EQ(after.globalBlocks, 0);
    EXPECT_EQ(after.files, 0);
    EXPECT_EQ(after.timers, 0);
}

}  // namespace
