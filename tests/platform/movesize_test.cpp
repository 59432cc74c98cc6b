// Moving and sizing a window by its frame: the caption and the sizing
// border under the mouse, "Verschieben" and "Größe ändern" with the arrow
// keys, the outline that shows where the window goes, and the ways out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/counters.h"
#include "gdi/sixteen.h"
#include "support/testenv.h"
#include "support/testframe.h"
#include "win16.h"

namespace {

using testenv::TestFrame;
using testenv::WindowsOfClass;

// The outline is made of windows of this class, so the tests find it by listing them; no such
// window means no outline.
constexpr char OutlineClass[] = "DragOutline";

// The rectangle comes in by value, so OffsetRect shifts a copy and the caller's start rectangle
// stays good for later comparisons.
RECT Moved(RECT r, int dx, int dy) {
    OffsetRect(&r, dx, dy);
    return r;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// Written as left,top-right,bottom, for the message of a failed comparison.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The rectangle the outline's bands enclose, empty while none shows.
RECT OutlineRect() {
    RECT all{};
    for (HWND band : WindowsOfClass(OutlineClass)) {
        RECT r;
        GetWindowRect(band, &r);
        // The first band replaces the empty start outright. Merged with it instead, a band at (50,
        // 120) would give min(0, 50) = 0 and pull the result to the screen's origin.
        if (IsRectEmpty(&all)) all = r;
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    return all;
}

// Opens the system menu with Alt+Space and picks an entry by its letter: 'v' for Verschieben, 'g'
// for Größe ändern. Space has to come while Alt is down, and Alt has to be up again before the
// letter.
void MenuThen(char letter) {
    headless::KeyDown(VK_MENU);
    headless::Key(VK_SPACE);
    headless::KeyUp(VK_MENU);
    headless::Char(BYTE(letter));
}

class MoveSize : public ::testing::Test {
protected:
    testenv::Environment env;
};

TEST_F(MoveSize, DraggingTheCaptionMovesTheWindowWhereTheOutlineEnds) {
    TestFrame frame(100, 80, 300, 150);
    frame.passSysCommands = true;
    RECT start = frame.Rect();
    POINT grip = frame.Caption();
    RECT outlineMidway{}, windowMidway{};
    size_t bands = 0;
    platform::Surface screen;
    headless::ButtonDown(0, grip.x, grip.y);
    // Two moves, so that the outline must follow the pointer's latest place. It ends at (-50, 40)
    // from the start, not at the sum of both moves, (-80, 50).
    headless::MouseMove(grip.x - 30, grip.y + 10);
    headless::MouseMove(grip.x - 50, grip.y + 40);
    // The look at the screen belongs between the last mouse move and the release. The button
    // therefore goes up only at the end of this step, after everything has been noted.
    headless::Step([&] {
        outlineMidway = OutlineRect();
        windowMidway = frame.Rect();
        bands = WindowsOfClass(OutlineClass).size();
        screen = headless::Screen();
        headless::ButtonUp(0, grip.x - 50, grip.y + 40);
    });
    TestFrame::Run();

    EXPECT_EQ(bands, 4u);
    EXPECT_TRUE(Same(outlineMidway, Moved(start, -50, 40))) << Text(outlineMidway);
    EXPECT_TRUE(Same(windowMidway, start)) << "the window waits for the end";
    EXPECT_TRUE(Same(frame.Rect(), Moved(start, -50, 40))) << Text(frame.Rect());
    ASSERT_FALSE(frame.Got(WM_MOVE).empty());
    // WM_MOVE reports where the client area's corner lies on the screen, not the window's corner,
    // so the expected value is client point (0, 0) mapped to the screen. The WORD casts cut each
    // coordinate to 16 bits before packing.
    POINT client{0, 0};
    ClientToScreen(frame.hwnd(), &client);
    EXPECT_EQ(frame.Got(WM_MOVE).back().lParam, MAKELPARAM(WORD(client.x), WORD(client.y)));
    // A finished move leaves nothing behind: no band is left and the mouse is free again, while
    // the press on the caption has made the window active.
    EXPECT_TRUE(WindowsOfClass(OutlineClass).empty());
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetActiveWindow(), frame.hwnd());

    // The outline inverts every other pixel of what lies below: over the
    // black desktop it is white and black, over the window's grey face
    // dark grey and grey.
    auto at = [&](int x, int y) { return screen.at(x, y); };
    // With the start at (100, 80)-(400, 230) the outline is (50, 120)-(350, 270). Right and bottom
    // lie just outside a rectangle, so its last row is 269, and its lower left corner is clear of
    // the window. Two neighbours there must be each other's inverse, which makes their XOR all
    // ones.
    int left = outlineMidway.left, bottom = outlineMidway.bottom - 1;
    EXPECT_EQ(at(left, bottom) ^ at(left + 1, bottom), 0xFFFFFFu) << "over the desktop";
    // Row 210 and column 349 lie on the outline's right edge and still inside the window, which
    // has not moved yet.
    int y = start.bottom - 20;  // down the outline's right edge, over the window
    int x = outlineMidway.right - 1;
    uint32_t a = at(x, y), b = at(x, y + 1);
    // Either order will do, since which pixel of a pair is inverted depends on where the pattern
    // falls.
    EXPECT_TRUE((a == 0x808080 && b == 0xC0C0C0) || (a == 0xC0C0C0 && b == 0x808080)) << std::hex << a << " " << b;
}

TEST_F(MoveSize, WaysOutOfAMoveLeaveTheWindowOrPutItThere) {
    // Each case gets the caption point to press and queues its input; the loop below runs it and
    // compares where the window ended.
    struct Case {
        const char* name;
        std::function<void(POINT grip)> act;
        int dx, dy;  // where the window ends, from where it was
    };
    const Case cases[] = {
        {"a click without moving", [](POINT g) { headless::Click(0, g.x, g.y); }, 0, 0},
        {"Esc while dragging",
         [](POINT g) {
             headless::ButtonDown(0, g.x, g.y);
             headless::MouseMove(g.x + 40, g.y + 40);
             headless::Key(VK_ESCAPE);
             // The release after Esc must not put the window at the pointer after all.
             headless::ButtonUp(0, g.x + 40, g.y + 40);
         },
         0, 0},
        {"Enter while dragging",
         [](POINT g) {
             headless::ButtonDown(0, g.x, g.y);
             headless::MouseMove(g.x + 40, g.y - 20);
             // Enter ends the move by itself, with the button still down, and keeps the place
             // reached.
             headless::Key(VK_RETURN);
         },
         40, -20},
        {"the pointer past the screen's edge",
         [](POINT g) {
             headless::ButtonDown(0, g.x, g.y);
             headless::MouseMove(-500, 900);
             headless::ButtonUp(0, -500, 900);
         },
         -1, -1},
        {"Verschieben, arrows and Enter",
         [](POINT) {
             MenuThen('v');
             // One step is 8 pixels. Two Left and one Right leave one step to the left, three Up
             // and one Down leave two steps up: (-8, -16).
             for (WPARAM vk : {VK_LEFT, VK_LEFT, VK_DOWN, VK_RIGHT, VK_UP, VK_UP, VK_UP}) headless::Key(vk);
             headless::Key(VK_RETURN);
         },
         -8, -16},
        {"Verschieben, arrows and Esc",
         [](POINT) {
             MenuThen('v');
             headless::Key(VK_RIGHT);
             headless::Key(VK_ESCAPE);
         },
         0, 0},
        {"Verschieben, the mouse and a click",
         [](POINT) {
             MenuThen('v');
             // The pointer's place is read inside the step, after the menu keys, and the offsets
             // count from there. The window so ends 25 right and 5 down wherever the pointer was.
             headless::Step([] {
                 POINT p;
                 GetCursorPos(&p);
                 headless::MouseMove(p.x + 25, p.y + 5);
                 headless::Click(0, p.x + 25, p.y + 5);
             });
         },
         25, 5},
    };
    for (const Case& c : cases) {
        // A new frame for every case, so that each starts from the same place and with no messages
        // recorded from the case before.
        TestFrame frame(100, 80, 300, 150);
        frame.passSysCommands = true;
        RECT start = frame.Rect();
        c.act(frame.Caption());
        TestFrame::Run();
        RECT expected = Moved(start, c.dx, c.dy);
        // A dx of -1 only marks this case. The grip is the middle of the caption, 12 below the
        // top: (250, 92) here. A pointer held at (0, 479) therefore shifts the window by (-250,
        // 387).
        if (c.dx == -1) {
            // The pointer stopped at the screen's corner (0, 479).
            expected = Moved(start, 0 - (start.left + start.right) / 2, 479 - (start.top + 12));
        }
        EXPECT_TRUE(Same(frame.Rect(), expected)) << c.name << ": " << Text(frame.Rect());
        // WM_MOVE has to come exactly when the window ends elsewhere; a move given up must not
        // send one.
        EXPECT_EQ(frame.Got(WM_MOVE).empty(), c.dx == 0 && c.dy == 0) << c.name;
        EXPECT_TRUE(WindowsOfClass(OutlineClass).empty()) << c.name;
        EXPECT_EQ(GetCapture(), 0) << c.name;
    }
}

TEST_F(MoveSize, TheBorderOfASizableWindowSizesItWithinItsLimits) {
    const DWORD sizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    {
        // Where a press lands on the frame.
        TestFrame frame(100, 80, 300, 200, sizable, 0);
        RECT r = frame.Rect();
        // The casts are needed because sums of coordinates are int, which braces will not narrow
        // to the 16-bit members of POINT. A corner reaches some way along both edges, but only on
        // the border: (1, 10) from the top left still sizes, while (12, 12) is already the system
        // menu. Column right - 1 is the last one inside, right + 1 is outside.
        const std::pair<POINT, int> hits[] = {
            {{int16_t(r.left + 1), int16_t(r.top + 100)}, HTLEFT},
            {{int16_t(r.right - 1), int16_t(r.top + 100)}, HTRIGHT},
            {{int16_t(r.left + 150), int16_t(r.top + 1)}, HTTOP},
            {{int16_t(r.left + 150), int16_t(r.bottom - 2)}, HTBOTTOM},
            {{int16_t(r.left + 1), int16_t(r.top + 10)}, HTTOPLEFT},
            {{int16_t(r.left + 10), int16_t(r.top + 2)}, HTTOPLEFT},
            {{int16_t(r.right - 3), int16_t(r.bottom - 15)}, HTBOTTOMRIGHT},
            {{int16_t(r.right - 15), int16_t(r.top + 3)}, HTTOPRIGHT},
            {{int16_t(r.left + 2), int16_t(r.bottom - 5)}, HTBOTTOMLEFT},
            {{int16_t(r.left + 12), int16_t(r.top + 12)}, HTSYSMENU},
            {{int16_t(r.left + 150), int16_t(r.top + 12)}, HTCAPTION},
            {{int16_t(r.left + 150), int16_t(r.top + 100)}, HTCLIENT},
            {{int16_t(r.right + 1), int16_t(r.top + 100)}, HTNOWHERE},
        };
        for (const auto& [p, hit] : hits)
            EXPECT_EQ(SendMessage(frame.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(WORD(p.x), WORD(p.y))), hit)
                << p.x << "," << p.y;
        // The same spot that gave HTLEFT on the sizable frame is plain border here.
        TestFrame dialog(100, 80, 300, 200);
        RECT d = dialog.Rect();
        EXPECT_EQ(SendMessage(dialog.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(WORD(d.left + 1), WORD(d.top + 100))),
                  HTBORDER)
            << "a dialog frame does not size";
    }

    struct Case {
        const char* name;
        std::function<void(const RECT& r)> act;
        RECT expected;  // from the start (100, 80)-(400, 280)
    };
    const Case cases[] = {
        {"the bottom-right corner dragged out",
         [](const RECT& r) {
             // The press is 2 pixels inside the corner and that distance is kept: the pointer goes
             // from right - 2 to right + 38, so the window grows by 40, and likewise by 20 in
             // height.
             headless::ButtonDown(0, r.right - 2, r.bottom - 2);
             headless::MouseMove(r.right + 38, r.bottom + 18);
             headless::ButtonUp(0, r.right + 38, r.bottom + 18);
         },
         {100, 80, 440, 300}},
        {"the left edge pushed past the smallest width",
         [](const RECT& r) {
             headless::ButtonDown(0, r.left + 1, r.top + 100);
             // The pointer goes right across to the other edge. The right edge stays at 400 and
             // the smallest width of 150 stops the left one at 250.
             headless::MouseMove(r.right, r.top + 100);
             headless::ButtonUp(0, r.right, r.top + 100);
         },
         {250, 80, 400, 280}},
        {"the top edge, then Esc",
         [](const RECT& r) {
             headless::ButtonDown(0, r.left + 150, r.top + 1);
             headless::MouseMove(r.left + 150, r.top - 30);
             headless::Key(VK_ESCAPE);
             headless::ButtonUp(0, r.left + 150, r.top - 30);
         },
         {100, 80, 400, 280}},
        {"Größe ändern: Right picks the right edge, Right and Down then size",
         [](const RECT&) {
             MenuThen('g');
             // The first Right only picks the right edge, the next two add 8 each: 416. The first
             // Down then takes in the bottom edge, and the second adds 8: 288.
             for (WPARAM vk : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN}) headless::Key(vk);
             headless::Key(VK_RETURN);
         },
         {100, 80, 416, 288}},
    };
    for (const Case& c : cases) {
        TestFrame frame(100, 80, 300, 200, sizable, 0);
        frame.passSysCommands = true;
        // The smallest size this frame allows; the case of the left edge runs into its width.
        frame.minTrack = POINT{150, 100};
        c.act(frame.Rect());
        TestFrame::Run();
        EXPECT_TRUE(Same(frame.Rect(), c.expected)) << c.name << ": " << Text(frame.Rect());
        // Taken from the expected rectangle, so the case ended by Esc also checks that no WM_SIZE
        // was sent.
        bool resized = !Same(c.expected, RECT{100, 80, 400, 280});
        EXPECT_EQ(frame.Got(WM_SIZE).empty(), !resized) << c.name;
        EXPECT_TRUE(WindowsOfClass(OutlineClass).empty()) << c.name;
        EXPECT_EQ(GetCapture(), 0) << c.name;
    }

    // A dialog frame neither sizes by the keyboard nor by a command sent.
    TestFrame dialog(100, 80, 300, 200);
    dialog.passSysCommands = true;
    // SendMessage comes back once the command is dealt with, so the checks can follow without
    // running the loop.
    SendMessage(dialog.hwnd(), WM_SYSCOMMAND, SC_SIZE, 0);
    EXPECT_TRUE(Same(dialog.Rect(), RECT{100, 80, 400, 280}));
    EXPECT_EQ(GetCapture(), 0);
}

// A timer that fires while the window is held; it may destroy the window.
std::function<void()> onTick;
// SetTimer takes a plain function, which cannot capture a test's variables, so it passes the call
// on to onTick. Calling an empty std::function would throw, hence the test.
void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    if (onTick) onTick();
}

TEST_F(MoveSize, TheProgramGoesOnDuringAMoveAndItsEndFreesWhatItTook) {
    // Counted before the frame exists, and again once the block below has destroyed it.
    platform::LiveCounts before = platform::GetLiveCounts();
    int ticks = 0;
    {
        TestFrame frame(100, 80, 300, 150);
        frame.passSysCommands = true;
        HWND hwnd = frame.hwnd();
        POINT grip = frame.Caption();
        // The timer belongs to no window, so destroying the frame does not end it and KillTimer
        // needs the number returned here.
        UINT timer = SetTimer(0, 0, 100, Tick);
        onTick = [&] {
            // The third tick comes while the button is held, so the window goes away in the middle
            // of its own move.
            if (++ticks == 3) DestroyWindow(hwnd);
        };
        headless::ButtonDown(0, grip.x, grip.y);
        headless::MouseMove(grip.x + 20, grip.y + 20);
        // Nothing is done in this step; it keeps the input waiting long enough for the ticks. The
        // button is not released here, so it is the window's end that has to end the move.
        headless::StepAfter(1000, [] {});
        TestFrame::Run();
        KillTimer(0, timer);
        // The function refers to local variables of this block and must not outlive them.
        onTick = nullptr;
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_TRUE(WindowsOfClass(OutlineClass).empty());
        EXPECT_EQ(GetCapture(), 0);
    }
    // More than three are fine, since the timer can go on after the window is gone.
    EXPECT_GE(ticks, 3);
    platform::LiveCounts after = platform::GetLiveCounts();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.menus, before.menus);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);

    // Losing the keyboard to another program ends a move where it began.
    TestFrame frame(100, 80, 300, 150);
    frame.passSysCommands = true;
    RECT start = frame.Rect();
    POINT grip = frame.Caption();
    headless::ButtonDown(0, grip.x, grip.y);
    headless::MouseMove(grip.x + 20, grip.y + 20);
    // The release that follows comes at a new place, yet must find no move left to finish.
    headless::LoseActivation();
    headless::ButtonUp(0, grip.x + 20, grip.y + 20);
    TestFrame::Run();
    EXPECT_TRUE(Same(frame.Rect(), start));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(WindowsOfClass(OutlineClass).empty());
}

}  // namespace
