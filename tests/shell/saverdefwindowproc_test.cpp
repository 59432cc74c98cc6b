// The wake-up watch of the saver window, driven as a user would: pointer
// movements, keys, clicks and loss of activation on the headless screen.
#include <string>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "saverfixture.h"
#include "shell/shell.h"

namespace {

// Wakes the saver through pointer, keyboard, activation and system commands and checks when it
// ends and what it leaves behind. Steps are queued on a virtual clock before Run starts: StepAt
// takes an absolute time, StepAfter a distance from the step before. Run returns when the saver
// has ended, so headless::Now() then tells which input ended it. A step due after that end does
// not run, and the variables it would have set keep their starting values.
struct Move {
    int dx, dy;
    bool wakes;
};

class MovementThreshold : public SaverRun, public ::testing::WithParamInterface<Move> {};

TEST_P(MovementThreshold, WakesOnlyBeyondThreePixelsFromTheFirstPosition) {
    Move m = GetParam();
    bool alive = false;
    headless::StepAt(100, [] { headless::MouseMove(200, 200); });  // only anchors
    headless::StepAfter(50, [&] { headless::MouseMove(200 + m.dx, 200 + m.dy); });
    // If the movement has ended the saver, this step does not run and alive stays false. Otherwise
    // it records that the window still exists, and the key ends the run.
    headless::StepAfter(50, [&] {
        alive = IsWindow(SaverWindow);
        headless::Key('A');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(alive, !m.wakes);
}

// The distances on both axes are added: 2 and -1 make 3 and do not wake, while 2 and 2 make 4 and
// do, although neither axis alone goes beyond 3.
INSTANTIATE_TEST_SUITE_P(Offsets, MovementThreshold,
                         ::testing::Values(Move{0, 0, false}, Move{2, -1, false}, Move{-3, 0, false}, Move{1, 2, false},
                                           Move{2, 2, true}, Move{-4, 0, true}, Move{0, 4, true}, Move{-2, -2, true}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so it is spelled out:
                             // Move{-3, 0} becomes "dxminus3_dy0".
                             auto n = [](int v) { return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v); };
                             return "dx" + n(info.param.dx) + "_dy" + n(info.param.dy);
                         });

TEST_F(SaverRun, SmallMovementsAddUpAgainstTheAnchor) {
    std::vector<bool> alive;
    headless::StepAt(100, [] { headless::MouseMove(50, 50); });
    // One pixel at a time: the anchor stays where the first movement was.
    for (int x : {51, 52, 53, 54}) {
        // x is captured by value, because the loop variable is gone when the step runs. The window
        // is looked at before the move, so the fourth entry is still true although the move to 54
        // ends the saver.
        headless::StepAfter(20, [&alive, x] {
            alive.push_back(IsWindow(SaverWindow));
            headless::MouseMove(x, 50);
        });
    }
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(alive, (std::vector<bool>{true, true, true, true}));
    // 100 ms for the first movement plus four steps of 20 ms. An anchor that followed the pointer
    // would see one pixel each time and not end the run here.
    EXPECT_EQ(headless::Now(), 180u);  // ended by the move to 54, four pixels away
}

TEST_F(SaverRun, LossOfActivationIsAMovementCheck) {
    bool aliveNear = false;
    headless::StepAt(100, [] {
        headless::MouseMove(300, 300);
        headless::LoseActivation();  // sets the anchor, no wake-up
    });
    headless::StepAfter(20, [] { headless::GainActivation(); });
    headless::StepAfter(20, [&] {
        aliveNear = IsWindow(SaverWindow);
        // 2 + 1 is 3, just not enough, so losing activation here must leave the window alive for
        // the next step.
        headless::MouseMove(302, 301);  // within 3 of the anchor
        headless::LoseActivation();
    });
    headless::StepAfter(20, [&] {
        EXPECT_TRUE(IsWindow(SaverWindow));
        headless::GainActivation();
        headless::MouseMove(310, 300);  // far away: wakes
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(aliveNear);
    // Shows that the saver lasted until the last step; an earlier wake-up would have left steps
    // over.
    EXPECT_EQ(StepsNotRun(), 0u);
}

class AnyKey : public SaverRun, public ::testing::WithParamInterface<WORD> {};

TEST_P(AnyKey, EndsTheSaverAtOnceWhenUnprotected) {
    // Only the key-down is sent, so the saver cannot be waiting for the release. The time checked
    // below shows that it ends without a pause.
    headless::StepAt(2000, [] { headless::KeyDown(GetParam()); });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(headless::Now(), 2000u);
}

// The test name holds the key's number, for example "vk81" for Q.
INSTANTIATE_TEST_SUITE_P(Keys, AnyKey, ::testing::Values(WORD('Q'), VK_F1, VK_ESCAPE, VK_SHIFT, VK_RETURN),
                         [](const auto& info) { return "vk" + std::to_string(info.param); });

TEST_F(SaverRun, AltKeysWakeTheSaverToo) {
    headless::StepAt(500, [] {
        // Alt and the keys pressed with it arrive as WM_SYSKEYDOWN, a different message from the
        // one the other keys send.
        headless::KeyDown(VK_MENU);
        headless::KeyDown('X');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(headless::Now(), 500u);
}

// A click position, the button number, and where the cursor is expected to be after the run.
struct Nudge {
    int x, y;
    int button;
    int expectX, expectY;
};

class ClickNudge : public SaverRun, public ::testing::WithParamInterface<Nudge> {};

TEST_P(ClickNudge, LeavesTheCursorOnePixelAwayAndWakes) {
    Nudge n = GetParam();
    headless::StepAt(100, [&] { headless::ButtonDown(n.button, n.x, n.y); });
    EXPECT_EQ(Run("/s"), 0);
    POINT p = headless::Cursor();
    EXPECT_EQ(p.x, n.expectX);
    EXPECT_EQ(p.y, n.expectY);
}

// From 100,100 the cursor goes one right and one up, to 101,99, for each of the three buttons. At
// 639,200 only y changes and at 0,0 only x, while the corner 639,479 goes the other way in x, to
// 638,478.
INSTANTIATE_TEST_SUITE_P(Buttons, ClickNudge,
                         ::testing::Values(Nudge{100, 100, 0, 101, 99}, Nudge{100, 100, 1, 101, 99},
                                           Nudge{100, 100, 2, 101, 99}, Nudge{639, 479, 0, 638, 478},
                                           Nudge{639, 200, 0, 639, 199}, Nudge{0, 0, 0, 1, 0}),
                         [](const auto& info) {
                             return "button" + std::to_string(info.param.button) + "_at" +
                                    std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(SaverRun, CloseAndScreenSaveCommandsAreIgnoredExactly) {
    LRESULT close = -1, screensave = -1;
    bool aliveAfterBoth = false;
    headless::StepAt(100, [&] {
        // Sent, so the answer and the state of the window can be read at once. Both results start
        // at -1, which keeps an answer of 0 apart from a message that was not sent.
        close = SendMessage(SaverWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
        screensave = SendMessage(SaverWindow, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
        aliveAfterBoth = IsWindow(SaverWindow);
        // Differs from SC_CLOSE in its low bits only: the default handling
        // closes the window.
        SendMessage(SaverWindow, WM_SYSCOMMAND, SC_CLOSE | 0x0001, 0);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(close, 0);
    EXPECT_EQ(screensave, 0);
    EXPECT_TRUE(aliveAfterBoth);
    EXPECT_EQ(headless::Now(), 100u);
}

TEST_F(SaverRun, KeepsItsActivationWhileNoWakeUpIsInTheGate) {
    LRESULT answer = -1;
    headless::StepAt(100, [&] {
        // Answering 0 to WM_NCACTIVATE with FALSE refuses the deactivation.
        answer = SendMessage(SaverWindow, WM_NCACTIVATE, FALSE, 0);
        headless::Key('A');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(answer, 0);
}

TEST_F(SaverRun, HidesTheCursor) {
    bool visible = true;
    headless::StepAt(100, [] { headless::MouseMove(10, 10); });
    headless::StepAfter(10, [&] {
        visible = headless::CursorVisible();
        headless::Key('A');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_FALSE(visible);
}

TEST_F(SaverRun, ProtectionIsReadAfreshAtEveryWakeUp) {
    settings.pwProtected = "1";
    // SetUp has already written the file with the default settings, so a change made in a test
    // needs this second write.
    WriteSettings();
    bool aliveAfterRefusal = false;
    // The prompt cannot be made: the gate refuses and the saver stays.
    headless::StepAt(100, [] {
        platform::ArmFault(platform::Fault::CreateDialog);
        headless::Key('A');
    });
    headless::StepAfter(100, [&] {
        // The focus is checked as well, because the next key has to reach the saver window.
        aliveAfterRefusal = IsWindow(SaverWindow) && GetFocus() == SaverWindow;
        settings.pwProtected = "0";
        WriteSettings();
        headless::Key('B');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(aliveAfterRefusal);
    EXPECT_EQ(StepsNotRun(), 0u);
}

TEST_F(SaverRun, AWholeRunReleasesEverythingItTook) {
    settings.speed = "9";
    WriteSettings();
    headless::StepAt(30'000, [] { headless::Key(VK_SPACE); });
    EXPECT_EQ(Run("/s"), 0);
    // Read after WinMain has returned, following 30 s of pictures on the virtual clock; a count
    // above 0 names the kind of object that was not given back.
    platform::LiveCounts c = platform::GetLiveCounts();
    EXPECT_EQ(c.windows, 0);
    EXPECT_EQ(c.deviceContexts, 0);
    EXPECT_EQ(c.gdiObjects, 0);
    EXPECT_EQ(c.globalBlocks, 0);
    EXPECT_EQ(c.files, 0);
    EXPECT_EQ(c.procInstances, 0);
    EXPECT_EQ(c.timers, 0);
    EXPECT_EQ(c.hooks, 0);
    EXPECT_EQ(c.searches, 0);
}

}  // namespace
