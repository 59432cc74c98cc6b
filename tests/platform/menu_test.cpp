// Popup menus and the system menu: building and changing menus, what a
// window's system menu holds, opening it by the mouse and the keyboard, the
// commands it sends, and TrackPopupMenu.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/counters.h"
#include "gdi/sixteen.h"
#include "support/testenv.h"
#include "support/testframe.h"
#include "win16.h"

namespace {

using testenv::Received;
using testenv::TestFrame;
using testenv::WindowsOfClass;

// The system's window class for open menus; the tests find the menu on the screen by it.
constexpr char MenuClass[] = "#32768";

// A copy of what a menu reports for one item, so that a whole menu can be compared with a table.
struct Entry {
    std::string text;
    UINT id;
    UINT flags;
};

// Reads by position, because separators report id 0 and could not be told apart by command. A
// handle that is no menu has a count of -1, so the loop doesn't run and the list is empty.
std::vector<Entry> Entries(HMENU menu) {
    std::vector<Entry> out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Starts empty, so an item without text gives an empty string; longer texts are cut to 63
        // characters.
        char text[64] = "";
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        out.push_back(Entry{text, GetMenuItemID(menu, i), GetMenuState(menu, UINT(i), MF_BYPOSITION)});
    }
    return out;
}

// Space must go down and up while Alt is held, since it is the combination that asks for the
// system menu.
void AltSpace() {
    headless::KeyDown(VK_MENU);
    headless::Key(VK_SPACE);
    headless::KeyUp(VK_MENU);
}

void Click(POINT p) { headless::Click(0, p.x, p.y); }

// The rectangle of the open menu's window, or an empty one.
RECT OpenMenu() {
    RECT r{};
    // Looks the window up at each call, so it has to be called while the menu is open, in practice
    // from inside a Step.
    auto menus = WindowsOfClass(MenuClass);
    if (!menus.empty()) GetWindowRect(menus.front(), &r);
    return r;
}

class MenuTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so each one starts with its own environment.
    testenv::Environment env;
};

TEST_F(MenuTest, MenusHoldItemsByCommandAndByPosition) {
    // The base for the two count checks, here and at the end of the test.
    int menusBefore = platform::GetLiveCounts().menus;
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(platform::GetLiveCounts().menus, menusBefore + 1);
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 10, "&Eins"));
    // The 99 is not kept: the table below expects the separator to report id 0.
    EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 99, nullptr));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING | MF_GRAYED, 30, "&Drei\tStrg+D"));
    // By command, the new item goes in front of the one with id 30. The three items so far are 10,
    // separator, 30, and become 10, separator, 20, 30.
    EXPECT_TRUE(InsertMenu(menu, 30, MF_BYCOMMAND | MF_STRING, 20, "&Zwei"));
    EXPECT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, 5, "&Null"));
    // A position past the end appends, so 40 comes last, after 5 has gone to the front.
    EXPECT_TRUE(InsertMenu(menu, 0xFFFF, MF_BYPOSITION | MF_STRING, 40, "&Vier"));
    // The append is refused, but the submenu made for it still exists and nobody destroys it here.
    // The last count of this test allows for it.
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, CreatePopupMenu(), "Untermen\xFC")) << "no submenus";

    std::vector<Entry> got = Entries(menu);
    const std::vector<Entry> expected = {
        {"&Null", 5, MF_CHECKED},         {"&Eins", 10, 0}, {"", 0, MF_SEPARATOR}, {"&Zwei", 20, 0},
        {"&Drei\tStrg+D", 30, MF_GRAYED}, {"&Vier", 40, 0}};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << i;
        EXPECT_EQ(got[i].id, expected[i].id) << i;
        EXPECT_EQ(got[i].flags, expected[i].flags) << i;
    }

    // Changes answer with the state the item had.
    EXPECT_EQ(EnableMenuItem(menu, 30, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
    // Position 1 is "&Eins". It was enabled, so the old state returned is MF_ENABLED, and the next
    // line reads the new one.
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED | MF_DISABLED), BOOL(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(CheckMenuItem(menu, 5, MF_BYCOMMAND | MF_UNCHECKED), BOOL(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYCOMMAND), 0u);
    // Position 2 is the separator. With 40 gone too, four of the six items are left, at positions
    // 0 to 3, which is why position 4 fails further down.
    EXPECT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));
    EXPECT_TRUE(DeleteMenu(menu, 40, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(menu), 4);

    // What is not there.
    EXPECT_EQ(EnableMenuItem(menu, 77, MF_BYCOMMAND), -1);
    EXPECT_EQ(CheckMenuItem(menu, 9, MF_BYPOSITION), -1);
    EXPECT_EQ(GetMenuState(menu, 77, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(GetMenuItemID(menu, 4), UINT(-1));
    EXPECT_EQ(GetMenuItemID(menu, -1), UINT(-1));
    EXPECT_FALSE(DeleteMenu(menu, 77, MF_BYCOMMAND));
    char text[8] = "x";
    EXPECT_EQ(GetMenuString(menu, 77, text, sizeof text, MF_BYCOMMAND), 0);
    // The size counts the closing zero, so 4 leaves room for three characters, and the ampersand
    // is one of them.
    EXPECT_EQ(GetMenuString(menu, 0, text, 4, MF_BYPOSITION), 3) << "cut to the buffer";
    EXPECT_STREQ(text, "&Nu");

    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    // A handle that has been destroyed is refused like one that never was a menu, and so are the
    // calls after this one.
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(AppendMenu(menu, MF_STRING, 1, "x"));
    for (HMENU notMenu : {HMENU(0), HMENU(1), HMENU(0xFFFF)}) EXPECT_FALSE(IsMenu(notMenu));
    // The menu itself is gone from the count; the one left over is the submenu from the failed
    // MF_POPUP append.
    EXPECT_EQ(platform::GetLiveCounts().menus, menusBefore + 1) << "the submenu that was refused";
}

TEST_F(MenuTest, TheSystemMenuFollowsTheWindowsStyles) {
    // Window styles and the items they should give. An empty list means that GetSystemMenu returns
    // 0.
    struct Case {
        const char* name;
        DWORD style, exStyle;
        std::vector<Entry> entries;
    };
    const UINT grey = MF_GRAYED;
    // clang-format off
    const Case cases[] = {
        {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
         {{"&Verschieben", SC_MOVE, 0}, {"&Schlie\xDF" "en\tAlt+F4", SC_CLOSE, 0}}},
        {"sizing border", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0,
         {{"Wieder&herstellen", SC_RESTORE, grey},
          {"&Verschieben", SC_MOVE, 0},
          {"&Gr\xF6\xDF" "e \xE4ndern", SC_SIZE, 0},
          {"Sy&mbol", SC_MINIMIZE, grey},
          {"Vollb&ild", SC_MAXIMIZE, grey},
          {"", 0, MF_SEPARATOR},
          {"&Schlie\xDF" "en\tAlt+F4", SC_CLOSE, 0}}},
        {"thin border", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
         {{"Wieder&herstellen", SC_RESTORE, grey},
          {"&Verschieben", SC_MOVE, 0},
          {"&Gr\xF6\xDF" "e \xE4ndern", SC_SIZE, grey},
          {"Sy&mbol", SC_MINIMIZE, grey},
          {"Vollb&ild", SC_MAXIMIZE, grey},
          {"", 0, MF_SEPARATOR},
          {"&Schlie\xDF" "en\tAlt+F4", SC_CLOSE, 0}}},
        {"no system menu", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Taken before the inner block, whose end destroys the frame; the check after the block
        // then shows that the menu went with it.
        int menusBefore = platform::GetLiveCounts().menus;
        {
            TestFrame frame(20, 20, 200, 100, c.style, c.exStyle);
            HMENU menu = GetSystemMenu(frame.hwnd(), FALSE);
            if (c.entries.empty()) {
                EXPECT_EQ(menu, 0) << c.name;
                continue;
            }
            EXPECT_EQ(GetSystemMenu(frame.hwnd(), FALSE), menu) << c.name << ": the same menu each time";
            std::vector<Entry> got = Entries(menu);
            ASSERT_EQ(got.size(), c.entries.size()) << c.name;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].text, c.entries[i].text) << c.name << " " << i;
                EXPECT_EQ(got[i].id, c.entries[i].id) << c.name << " " << i;
                EXPECT_EQ(got[i].flags, c.entries[i].flags) << c.name << " " << i;
            }
            // The window owns this menu, so the program can't destroy it, and it must still work
            // for the steps below.
            EXPECT_FALSE(DestroyMenu(menu)) << c.name << ": the window's own";

            // The program's changes go when it asks for the default back.
            DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
            // Close is the last item in each of these lists, so a flag of 0 on back() after the
            // reset shows that the greying is undone. The equal size shows that Move has returned.
            EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            // Asking for the reset returns 0 rather than a menu, so the handle is fetched again
            // before the items are read.
            EXPECT_EQ(GetSystemMenu(frame.hwnd(), TRUE), 0) << c.name;
            std::vector<Entry> back = Entries(GetSystemMenu(frame.hwnd(), FALSE));
            ASSERT_EQ(back.size(), c.entries.size()) << c.name;
            EXPECT_EQ(back.back().flags, 0u) << c.name;
        }
        EXPECT_EQ(platform::GetLiveCounts().menus, menusBefore) << c.name << ": the menu goes with its window";
    }
}

// One way of choosing from the system menu and what it should bring.
struct Way {
    const char* name;
    // Queues input and steps; nothing is handled until TestFrame::Run is called after it.
    std::function<void(const TestFrame&)> act;  // while the menu is closed
    std::vector<WPARAM> commands;               // the system commands that arrive
};

TEST_F(MenuTest, TheSystemMenuOpensByClickAndByAltSpaceAndSendsItsCommands) {
    const Way ways[] = {
        {"Alt+Space, V",
         [](const TestFrame&) {
             // The letters are those after the ampersand in the item texts: V for "&Verschieben",
             // S for "&Schlie\xDFen". One row sends a small letter and another a capital, and both
             // must match.
             AltSpace();
             headless::Char('v');
         },
         {SC_KEYMENU, SC_MOVE}},
        {"Alt+Space, S with Alt held",
         [](const TestFrame&) {
             headless::KeyDown(VK_MENU);
             headless::Key(VK_SPACE);
             headless::Char('S');
             // Alt is let go only after the letter, and this must neither add a command nor
             // disturb the choice already made.
             headless::KeyUp(VK_MENU);
         },
         {SC_KEYMENU, SC_CLOSE}},
        {"Alt+Space, Down, Enter",
         [](const TestFrame&) {
             AltSpace();
             // Opened by the keyboard, the menu starts with its first item chosen, so one Down
             // moves from Move to Close.
             headless::Key(VK_DOWN);
             headless::Key(VK_RETURN);
         },
         {SC_KEYMENU, SC_CLOSE}},
        {"Alt+Space, Up wraps round, Enter",
         [](const TestFrame&) {
             AltSpace();
             // From Move, the first Up wraps round to Close and the second goes back to Move.
             headless::Key(VK_UP);
             headless::Key(VK_UP);
             headless::Key(VK_RETURN);
         },
         {SC_KEYMENU, SC_MOVE}},
        {"a click on the box, a click on the second item",
         [](const TestFrame& f) {
             Click(f.Box());
             // The place of the item is known only once the menu is up, so the second click is
             // worked out inside a step. Twelve pixels above the bottom edge lies in the last row,
             // Close.
             headless::Step([] {
                 RECT m = OpenMenu();
                 Click(POINT{int16_t(m.left + 30), int16_t(m.bottom - 12)});
             });
         },
         {SC_MOUSEMENU, SC_CLOSE}},
        {"pressed on the box, let go over the first item",
         [](const TestFrame& f) {
             POINT box = f.Box();
             // The button stays down while the menu opens, so one press, drag and release makes
             // the choice without a second click.
             headless::ButtonDown(0, box.x, box.y);
             headless::Step([] {
                 RECT m = OpenMenu();
                 headless::MouseMove(m.left + 30, m.top + 10);
                 headless::ButtonUp(0, m.left + 30, m.top + 10);
             });
         },
         {SC_MOUSEMENU, SC_MOVE}},
    };
    for (const Way& way : ways) {
        // A new frame for each way, so the recorded messages hold only what this way brought.
        TestFrame frame(100, 100, 300, 150);
        way.act(frame);
        TestFrame::Run();
        // Compares order as well as content: first the command that opened the menu, then the one
        // chosen.
        EXPECT_EQ(frame.SysCommands(), way.commands) << way.name;
        EXPECT_TRUE(WindowsOfClass(MenuClass).empty()) << way.name;
        // The open menu holds the mouse capture, so it has to be given up however the menu was
        // closed.
        EXPECT_EQ(GetCapture(), 0) << way.name;
        EXPECT_EQ(GetActiveWindow(), frame.hwnd()) << way.name;
        EXPECT_EQ(frame.Got(WM_INITMENU).size(), 1u) << way.name;
    }
}

TEST_F(MenuTest, WhileOpenTheMenuIsBelowTheBoxAndTheWindowStaysActive) {
    TestFrame frame(100, 100, 300, 150);
    // Filled in while the menu is open and checked after Run, when the window and the capture are
    // gone.
    RECT menu{};
    HWND active = 0, capture = 0;
    std::vector<HWND> menus;
    AltSpace();
    headless::Step([&] {
        menus = WindowsOfClass(MenuClass);
        menu = OpenMenu();
        active = GetActiveWindow();
        capture = GetCapture();
        // Comes last in the step: it closes the menu, and what was to be observed must have been
        // read by then.
        headless::Key(VK_ESCAPE);
    });
    TestFrame::Run();
    ASSERT_EQ(menus.size(), 1u);
    // The menu window takes the mouse but not the activation, which stays with the frame.
    EXPECT_EQ(capture, menus.front());
    EXPECT_EQ(active, frame.hwnd());
    RECT r = frame.Rect();
    EXPECT_EQ(menu.left, r.left + 4);
    EXPECT_EQ(menu.top, r.top + 4 + 19);
    // Leaving by Esc adds no second command to the one that opened the menu.
    EXPECT_EQ(frame.SysCommands(), std::vector<WPARAM>{SC_KEYMENU});
}

TEST_F(MenuTest, GreyCommandsAndWaysOutChooseNothing) {
    const Way ways[] = {
        {"S on a grey Close",
         [](const TestFrame&) {
             AltSpace();
             headless::Char('s');
             // Esc ends the row with the menu closed, even if the grey letter left it open. The
             // two grey rows that follow do the same.
             headless::Key(VK_ESCAPE);
         },
         {}},
        {"Enter on a grey Close",
         [](const TestFrame&) {
             AltSpace();
             // End goes to the last item, Close, so that Enter meets a grey item.
             headless::Key(VK_END);
             headless::Key(VK_RETURN);
             headless::Key(VK_ESCAPE);
         },
         {}},
        {"a click on a grey Close",
         [](const TestFrame& f) {
             Click(f.Box());
             headless::Step([] {
                 RECT m = OpenMenu();
                 Click(POINT{int16_t(m.left + 30), int16_t(m.bottom - 12)});
                 headless::Key(VK_ESCAPE);
             });
         },
         {}},
        {"Esc",
         [](const TestFrame&) {
             AltSpace();
             headless::Key(VK_ESCAPE);
         },
         {}},
        {"Alt",
         [](const TestFrame&) {
             AltSpace();
             headless::Key(VK_MENU);
         },
         {}},
        {"a click beside the menu",
         [](const TestFrame& f) {
             AltSpace();
             // Inside the window but near its lower right corner, away from the menu, which hangs
             // from the box at the upper left.
             headless::Step([&f] { Click(POINT{int16_t(f.Rect().right - 20), int16_t(f.Rect().bottom - 20)}); });
         },
         {}},
        {"a click on the box that opened it, a while later",
         [](const TestFrame& f) {
             Click(f.Box());
             // The wait must be longer than the double-click time. After a shorter one, such as
             // the 200 in the double-click test, the second click would be taken as a double click
             // and ask to close the window.
             headless::StepAfter(600, [&f] { Click(f.Box()); });
         },
         {}},
        {"Alt+F4",
         [](const TestFrame&) {
             // No menu is opened here. SC_CLOSE still reaches the window, but the system's
             // handling must not act on it while Close is grey.
             headless::KeyDown(VK_MENU);
             headless::Key(VK_F4);
             headless::KeyUp(VK_MENU);
         },
         {SC_CLOSE}},
    };
    for (const Way& way : ways) {
        TestFrame frame(100, 100, 300, 150);
        // Without this the window's survival would prove nothing, because SC_CLOSE would not get
        // as far as the system's own handling.
        frame.passSysCommands = true;  // as a program that leaves them to the system
        EnableMenuItem(GetSystemMenu(frame.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        way.act(frame);
        TestFrame::Run();
        std::vector<WPARAM> chosen;
        // Drops the commands that merely opened the menu, which differ between keyboard and mouse,
        // so the rows list only what was chosen.
        for (WPARAM c : frame.SysCommands())
            if (c != SC_KEYMENU && c != SC_MOUSEMENU) chosen.push_back(c);
        EXPECT_EQ(chosen, way.commands) << way.name;
        EXPECT_TRUE(IsWindow(frame.hwnd())) << way.name << ": a grey Close keeps the window";
        EXPECT_TRUE(WindowsOfClass(MenuClass).empty()) << way.name;
        EXPECT_EQ(GetCapture(), 0) << way.name;
    }
}

TEST_F(MenuTest, ADoubleClickOnTheBoxClosesTheWindow) {
    for (bool grey : {false, true}) {
        TestFrame frame(100, 100, 300, 150);
        frame.passSysCommands = true;
        if (grey) EnableMenuItem(GetSystemMenu(frame.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        Click(frame.Box());
        // Soon enough after the first click to count as a double click, although the first has
        // already opened the menu.
        headless::StepAfter(200, [&] { Click(frame.Box()); });
        TestFrame::Run();
        // The window should survive exactly when Close is grey: with `grey` false it is gone, with
        // `grey` true it is still there.
        EXPECT_EQ(IsWindow(frame.hwnd()), grey) << (grey ? "grey Close" : "");
        EXPECT_TRUE(WindowsOfClass(MenuClass).empty());
    }
}

// The three items have different first letters, and the grey one is in the middle, so letters and
// rows can be tried without doubt about which item is meant.
TEST_F(MenuTest, TrackPopupMenuPostsTheChosenCommandToItsOwner) {
    TestFrame frame(100, 100, 300, 150);
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 101, "&Kopieren");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 102, "&Einf\xFCgen");
    AppendMenu(menu, MF_STRING, 103, "&Alles markieren");

    struct Case {
        const char* name;
        UINT flags;
        int x, y;
        std::function<void()> act;
        WPARAM command;  // 0 for none
    };
    auto clickThird = [] {
        RECT m = OpenMenu();
        // Four pixels of the height are frame and shadow, the rest is three equal rows. In a menu
        // 58 high a row is 18, so the click lands at 1 + 36 + 8 = 45 from the top, inside the
        // third row (37 to 54).
        Click(POINT{int16_t(m.left + 20), int16_t(m.top + 1 + 2 * ((m.bottom - m.top - 4) / 3) + 8)});
    };
    // clang-format off
    const Case cases[] = {
        {"a click", TPM_LEFTALIGN, 200, 150, clickThird, 103},
        {"a letter", TPM_LEFTALIGN, 200, 150, [] { headless::Char('k'); }, 101},
        {"a letter of a grey item", TPM_LEFTALIGN, 200, 150,
         [] {
             headless::Char('e');
             headless::Key(VK_ESCAPE);
         },
         0},
        {"Esc", TPM_RIGHTALIGN, 200, 150, [] { headless::Key(VK_ESCAPE); }, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The frame is shared by all cases, so a WM_COMMAND from the one before would spoil the
        // count.
        frame.received.clear();
        RECT shown{};
        // Has to be queued before TrackPopupMenu, which returns only when the menu has closed; the
        // step runs during that call.
        headless::Step([&] {
            shown = OpenMenu();
            c.act();
        });
        // True means that the menu was shown, so it is expected even where nothing is chosen.
        EXPECT_TRUE(TrackPopupMenu(menu, c.flags, c.x, c.y, 0, frame.hwnd(), nullptr)) << c.name;
        // The command is posted, not sent, so it reaches the frame only when the messages are run.
        TestFrame::Run();
        std::vector<Received> commands = frame.Got(WM_COMMAND);
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u) << c.name;
            EXPECT_EQ(commands[0].wParam, c.command) << c.name;
        } else {
            EXPECT_TRUE(commands.empty()) << c.name;
        }
        // TPM_LEFTALIGN has no bit of its own, so the test is for TPM_RIGHTALIGN. With it, x = 200
        // is the right edge of the menu, otherwise the left.
        EXPECT_EQ(c.flags & TPM_RIGHTALIGN ? shown.right : shown.left, c.x) << c.name;
        EXPECT_EQ(shown.top, c.y) << c.name;
    }

    // Near the screen's corner the menu moves onto the screen.
    RECT shown{};
    headless::Step([&] {
        shown = OpenMenu();
        headless::Key(VK_ESCAPE);
    });
    // From 630, 470 the menu would run off the 640 by 480 screen, so it is moved until its right
    // and bottom edges meet the screen's.
    TrackPopupMenu(menu, TPM_LEFTALIGN, 630, 470, 0, frame.hwnd(), nullptr);
    EXPECT_EQ(shown.right, 640);
    EXPECT_EQ(shown.bottom, 480);

    // No menu, or no owner window, is refused at once; nothing opens, so no step is needed to
    // close it.
    EXPECT_FALSE(TrackPopupMenu(0, 0, 0, 0, 0, frame.hwnd(), nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, 0, nullptr));
    // This menu belongs to no window, so destroying the frame would not release it.
    DestroyMenu(menu);
}

TEST_F(MenuTest, TheMenuLooksAsItsTime) {
    TestFrame frame(100, 100, 300, 150);
    platform::Surface screen;
    RECT menu{};
    AltSpace();
    headless::Key(VK_DOWN);
    // Takes effect at once, while the keys above wait for Run, so Move is already grey when the
    // menu is first drawn.
    EnableMenuItem(GetSystemMenu(frame.hwnd(), FALSE), SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
    headless::Step([&] {
        // The picture must be taken while the menu is up, before the Esc below closes it.
        screen = headless::Screen();
        menu = OpenMenu();
        headless::Key(VK_ESCAPE);
    });
    TestFrame::Run();
    // Stops here if no menu was found, since the offsets below mean nothing for an empty
    // rectangle.
    ASSERT_GT(menu.right, menu.left);
    auto at = [&](int x, int y) { return screen.at(menu.left + x, menu.top + y); };
    int width = menu.right - menu.left, height = menu.bottom - menu.top;
    EXPECT_EQ(at(0, 0), 0x000000u) << "frame";
    // The last two columns and rows are shadow, so the frame's far corner is at width - 3, height
    // - 3.
    EXPECT_EQ(at(width - 3, height - 3), 0x000000u) << "frame";
    EXPECT_EQ(at(width - 1, height / 2), 0x000000u) << "shadow";
    EXPECT_EQ(at(width - 1, 0), 0xC0C0C0u) << "beside the shadow, the face of the window below";
    EXPECT_EQ(at(0, height - 1), 0xC0C0C0u) << "beside the shadow, the face of the window below";
    // The first item, grey on white; the second, chosen, dark blue.
    std::set<uint32_t> first, second;
    // Takes off two lines of frame and two of shadow. A height of 40 gives rows of 18: the first
    // is scanned from y = 2 to 18 and the second from 20 to 36, each without its top line.
    int rowH = (height - 4) / 2;
    for (int y = 2; y < 1 + rowH; ++y)
        for (int x = 2; x < width - 4; ++x) first.insert(at(x, y));
    for (int y = 2 + rowH; y < 1 + 2 * rowH; ++y)
        for (int x = 2; x < width - 4; ++x) second.insert(at(x, y));
    // The sets must match exactly, so one pixel of another colour fails the test, and so does a
    // row without any text.
    EXPECT_EQ(first, (std::set<uint32_t>{0xFFFFFF, 0x808080}));
    EXPECT_EQ(second, (std::set<uint32_t>{0x000080, 0xFFFFFF}));
}

}  // namespace
