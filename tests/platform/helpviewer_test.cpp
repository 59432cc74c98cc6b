// The help viewer as the user goes through it: the buttons and the path
// they follow, jumps and pop-ups by the mouse and by Tab and Enter, the
// search by keywords, bad help files, and its size and place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/counters.h"
#include "controls/helpdialogs.h"
#include "controls/helppopup.h"
#include "controls/helptext.h"
#include "controls/helpviewer.h"
#include "support/helptest.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

using platform::controls::HelpButton;
using platform::controls::HelpPopupWindow;
using platform::controls::HelpViewerTopic;
using platform::controls::HelpViewerWindow;
using platform::controls::InspectHelpViewer;

// The first topic's links are hotspots 0 to 4, and the tests refer to them by these indexes: jumps
// to 2 and 3, the pop-up 9, then a jump to 77 and a pop-up of 78, which the file does not define.
// The word with "\xC3\xBC" is split into two literals because a hex escape takes in all hex digits
// that follow, and the "c" after it is one.
const char File[] =
    "@1 Inhalt\n"
    "!keywords Anfang\n"
    "Zu [[Zwei|2]], zu [[Drei|3]], ein [[Wort|?9]], dann [[nichts|77]] und [[leer|?78]].\n"
    "@2 Zwei\n"
    "!keywords Zahl; Kennwort\n"
    "Zur\xC3\xBC"
    "ck zum [[Inhalt|1]].\n"
    "@3 Drei\n"
    "!keywords Zahl\n"
    "Text drei.\n"
    "@9 Wort\n"
    "!popup\n"
    "Eine Erkl\xC3\xA4rung des Wortes, die etwas l\xC3\xA4nger ist als eine Zeile im kleinen Fenster.\n";

std::string Caption(HWND hwnd) {
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// Returns 0 when no topic is shown; no topic in these files has that number.
DWORD Shown() { return HelpViewerTopic() ? HelpViewerTopic()->context : 0; }

// Works off what the test has queued. The quit is itself a queued step, so steps queued earlier
// have their turn first; GetMessage then returns 0 at WM_QUIT and the loop ends. Without that step
// the loop would have no end of its own.
void Pump() {
    headless::Step([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Takes the middle of a rectangle in the viewer's client coordinates and turns it into a screen
// position, which is what the headless mouse expects. The viewer must be open.
POINT OnScreen(const RECT& client) {
    POINT p{int16_t((client.left + client.right) / 2), int16_t((client.top + client.bottom) / 2)};
    ClientToScreen(HelpViewerWindow(), &p);
    return p;
}

void Click(const RECT& client) {
    POINT p = OnScreen(client);
    headless::Click(0, p.x, p.y);
}

// The position is read when the click is queued, not when it is handled. Call this only after a
// Pump has brought the viewer to the state whose buttons are meant.
void ClickButton(HelpButton b) { Click(InspectHelpViewer().bar.buttons[size_t(b)]); }

// The first box of the topic's hotspot `i`.
RECT Hotspot(size_t i) { return InspectHelpViewer().boxes.at(i).front(); }

// The fixture writes the sample file before each test body, since GoogleTest builds a new fixture
// object for each test.
class HelpViewer : public testenv::HelpTest {
protected:
    // A failed ASSERT leaves only this function, not the test that called it. The test goes on,
    // and its later checks fail as well.
    void Open(DWORD context = 1) { ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_CONTEXT, context)); }

    std::string file = Write("TEST.HLP", File);
};

TEST_F(HelpViewer, TheButtonsFollowThePathTaken) {
    // Each step starts from the state the one before it left, so the rows cannot be reordered or
    // removed singly. `back` is the expected path after the step, oldest topic first.
    struct Step {
        const char* name;
        std::function<void()> act;
        DWORD shown;
        std::vector<DWORD> back;
    };
    // These helpers return closures, so that nothing is queued while the table is built; the loop
    // below runs one action at a time.
    auto key = [](char c) { return [c] { headless::Char(BYTE(c)); }; };
    auto alt = [](char c) {
        return [c] {
            headless::KeyDown(VK_MENU);
            headless::Char(BYTE(c));
            headless::KeyUp(VK_MENU);
        };
    };
    auto button = [](HelpButton b) { return [b] { ClickButton(b); }; };
    // Moving to another topic pushes the one being left, even when the move is "<<" or "Inhalt":
    // from 3 back to 2 the path grows from {1, 2} to {1, 2, 3}. Only "Zurueck" pops. A step that
    // has nowhere to go leaves both the topic and the path alone.
    const Step steps[] = {
        {">>", button(HelpButton::Next), 2, {1}},
        {">> again", key('>'), 3, {1, 2}},
        {">> at the last topic, past the definition", button(HelpButton::Next), 3, {1, 2}},
        {"<<", button(HelpButton::Previous), 2, {1, 2, 3}},
        {"Inhalt", alt('i'), 1, {1, 2, 3, 2}},
        {"Zurueck", button(HelpButton::Back), 2, {1, 2, 3}},
        {"Zurueck by its letter", key('z'), 3, {1, 2}},
        {"Zurueck with Alt", alt('Z'), 2, {1}},
        {"Zurueck to the start", button(HelpButton::Back), 1, {}},
        {"Zurueck with nowhere to go", button(HelpButton::Back), 1, {}},
        {"<< at the first topic", key('<'), 1, {}},
    };
    Open(1);
    for (const Step& s : steps) {
        s.act();
        Pump();
        EXPECT_EQ(Shown(), s.shown) << s.name;
        EXPECT_EQ(InspectHelpViewer().back, s.back) << s.name;
        EXPECT_EQ(Caption(HelpViewerWindow()), HelpViewerTopic()->title) << s.name;
    }
    // The steps end at topic 1 with an empty path, so there is nothing to go back to and no topic
    // before it, but there is one after it.
    auto state = InspectHelpViewer();
    EXPECT_FALSE(state.bar.enabled[size_t(HelpButton::Back)]);
    EXPECT_FALSE(state.bar.enabled[size_t(HelpButton::Previous)]);
    EXPECT_TRUE(state.bar.enabled[size_t(HelpButton::Next)]);
    // Unlike the path, the history is not shortened by going back. Each topic shown is appended,
    // which gives nine entries for the opening and the eight steps that changed the topic.
    EXPECT_EQ(state.history, (std::vector<DWORD>{1, 2, 3, 2, 1, 2, 3, 2, 1}));

    // "Bisher" lists the titles, the newest first, and goes to the one chosen.
    std::vector<std::string> listed;
    std::string caption;
    // Queued before the click that opens the dialog, because the dialog has to be read and
    // answered while it is up. What it shows is copied into locals and checked after Pump, when
    // the dialog is gone.
    headless::Step([&] {
        HWND dialog = GetActiveWindow();
        caption = Caption(dialog);
        HWND list = GetDlgItem(dialog, platform::controls::HistoryList);
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = "";
            SendMessage(list, LB_GETTEXT, WPARAM(i), (LPARAM)text);
            listed.push_back(text);
        }
        // The list starts at its newest entry, so two steps down lead from "Inhalt" over "Zwei" to
        // "Drei", which is topic 3.
        headless::Key(VK_DOWN);
        headless::Key(VK_DOWN);
        headless::Key(VK_RETURN);
    });
    ClickButton(HelpButton::History);
    Pump();
    EXPECT_EQ(caption, "Bisher");
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Inhalt", "Zwei", "Drei", "Zwei", "Inhalt", "Zwei", "Drei", "Zwei", "Inhalt"}));
    EXPECT_EQ(Shown(), 3u);
    // Choosing from the list is an ordinary move: topic 1, which was showing, is pushed onto the
    // path.
    EXPECT_EQ(InspectHelpViewer().back, std::vector<DWORD>{1});
    EXPECT_EQ(GetActiveWindow(), HelpViewerWindow());

    // A topic asked for by WinHelp is one more step on the path.
    Open(2);
    EXPECT_EQ(InspectHelpViewer().back, (std::vector<DWORD>{1, 3}));
}

TEST_F(HelpViewer, JumpsAndPopupsFollowTheMouseAndTabWithEnter) {
    Open(1);
    auto state = InspectHelpViewer();
    ASSERT_EQ(state.links.size(), 5u);
    // A hotspot can have several boxes. All of them must lie within the page's sides and not above
    // its top.
    for (const auto& boxes : state.boxes)
        for (const RECT& r : boxes) {
            EXPECT_GE(r.left, state.page.left);
            EXPECT_LE(r.right, state.page.right);
            EXPECT_GE(r.top, state.page.top);
        }

    // A jump by a click, and back.
    Click(Hotspot(0));
    Pump();
    EXPECT_EQ(Shown(), 2u);
    headless::Char('z');
    Pump();
    ASSERT_EQ(Shown(), 1u);

    // Tab and Shift+Tab choose, Enter follows.
    for (WPARAM vk : {VK_TAB, VK_TAB}) headless::Key(vk);
    Pump();
    EXPECT_EQ(InspectHelpViewer().focused, 1);
    // Shift is held down over both Tabs. They lead from 1 to 0 and then round to 4, the last of
    // the five.
    headless::KeyDown(VK_SHIFT);
    headless::Key(VK_TAB);
    headless::Key(VK_TAB);
    headless::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(InspectHelpViewer().focused, 4) << "back round from the first";
    // From 4 the first Tab wraps to 0 and the second reaches 1, the jump to topic 3.
    headless::Key(VK_TAB);
    headless::Key(VK_TAB);
    headless::Key(VK_RETURN);
    Pump();
    EXPECT_EQ(Shown(), 3u);
    EXPECT_EQ(InspectHelpViewer().focused, -1) << "a new topic starts with none chosen";
    headless::Char('z');
    Pump();

    // A pop-up, by a click and by Tab and Enter: a window under the word
    // with the definition's text, until the next click or key.
    struct Way {
        const char* name;
        std::function<void()> open, close;
    };
    // Three Tabs lead from no choice over 0 and 1 to hotspot 2, the pop-up. This relies on the
    // first way leaving no hotspot chosen.
    const Way ways[] = {
        {"click", [] { Click(Hotspot(2)); }, [] { headless::Click(0, 5, 5); }},
        {"Tab and Enter",
         [] {
             for (int i = 0; i < 3; ++i) headless::Key(VK_TAB);
             headless::Key(VK_RETURN);
         },
         [] { headless::Key(VK_SPACE); }},
    };
    for (const Way& w : ways) {
        HWND popup = 0;
        RECT popupRect{}, word{};
        int dark = 0;
        HWND active = 0;
        // Runs while the pop-up is on the screen, so everything that vanishes with it is measured
        // here and checked later. If no pop-up came, the handle stays 0 and the ASSERT after Pump
        // reports it.
        headless::Step([&] {
            popup = HelpPopupWindow();
            if (!popup) return;
            GetWindowRect(popup, &popupRect);
            word = Hotspot(2);
            // The hotspot is in client coordinates and the pop-up's rectangle in screen
            // coordinates, so the word is moved by the client area's origin before the two are
            // compared.
            POINT corner{0, 0};
            ClientToScreen(HelpViewerWindow(), &corner);
            OffsetRect(&word, corner.x, corner.y);
            platform::Surface screen = headless::Screen();
            // Counts the pixels of value 0 in the pop-up. The margins of 3 and 4 pixels keep its
            // edges out of the count, so that a border alone cannot pass for text.
            for (int y = popupRect.top + 3; y < popupRect.bottom - 4; ++y)
                for (int x = popupRect.left + 3; x < popupRect.right - 4; ++x)
                    if (screen.at(x, y) == 0) ++dark;
            active = GetActiveWindow();
            w.close();
        });
        w.open();
        Pump();
        ASSERT_NE(popup, 0) << w.name;
        // The handle was valid during the step; now the window must be destroyed, not just hidden.
        EXPECT_FALSE(IsWindow(popup)) << w.name;
        EXPECT_EQ(HelpPopupWindow(), 0) << w.name;
        EXPECT_GE(popupRect.top, word.bottom) << w.name << ": below the word";
        EXPECT_LT(popupRect.left, word.right) << w.name;
        EXPECT_GT(popupRect.right, word.left) << w.name;
        EXPECT_GT(dark, 100) << w.name << ": the definition's text";
        EXPECT_EQ(active, HelpViewerWindow()) << w.name << ": the viewer stays active";
        EXPECT_EQ(Shown(), 1u) << w.name << ": the click or key that closed it went no further";
        EXPECT_EQ(GetCapture(), 0) << w.name;
    }
}

// The three steps are queued first and the letter that opens the dialog last. Each step reads what
// the keys of the one before it brought about, so the typed letters and the reading of the
// selection cannot share a step.
TEST_F(HelpViewer, SearchFindsTopicsByTheirKeywords) {
    Open(1);
    std::vector<std::string> keywords, topics;
    std::string caption, chosenKeyword;
    auto items = [](HWND list) {
        std::vector<std::string> out;
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = "";
            SendMessage(list, LB_GETTEXT, WPARAM(i), (LPARAM)text);
            out.push_back(text);
        }
        return out;
    };
    headless::Step([&] {
        HWND dialog = GetActiveWindow();
        caption = Caption(dialog);
        keywords = items(GetDlgItem(dialog, platform::controls::SearchKeywords));
        headless::Type("za");
    });
    headless::Step([&] {
        HWND dialog = GetActiveWindow();
        HWND list = GetDlgItem(dialog, platform::controls::SearchKeywords);
        int i = int(SendMessage(list, LB_GETCURSEL, 0, 0));
        // LB_GETCURSEL gives a negative value when nothing is selected. That becomes an empty
        // string, which fails the comparison below without indexing the vector.
        chosenKeyword = i >= 0 ? items(list)[size_t(i)] : "";
        headless::Key(VK_RETURN);  // "Themen auflisten"
    });
    headless::Step([&] {
        topics = items(GetDlgItem(GetActiveWindow(), platform::controls::SearchTopics));
        // One step down goes from "Zwei" to "Drei"; both carry the keyword "Zahl". Hence topic 3
        // is expected afterwards.
        headless::Key(VK_DOWN);
        headless::Key(VK_RETURN);  // "Gehe zu"
    });
    headless::Char('s');
    Pump();
    EXPECT_EQ(caption, "Suchen");
    EXPECT_EQ(keywords, (std::vector<std::string>{"Anfang", "Kennwort", "Zahl"}));
    EXPECT_EQ(chosenKeyword, "Zahl");
    EXPECT_EQ(topics, (std::vector<std::string>{"Zwei", "Drei"}));
    EXPECT_EQ(Shown(), 3u);
    EXPECT_EQ(InspectHelpViewer().back, std::vector<DWORD>{1});
    EXPECT_EQ(GetActiveWindow(), HelpViewerWindow());

    // Closed without a topic, the search changes nothing.
    headless::Step([] { headless::Key(VK_ESCAPE); });
    ClickButton(HelpButton::Search);
    Pump();
    EXPECT_EQ(Shown(), 3u);
    EXPECT_TRUE(IsWindow(HelpViewerWindow()));

    // Help quit while the search runs over the viewer: both go.
    headless::Step([] { WinHelp(0, nullptr, HELP_QUIT, 0); });
    ClickButton(HelpButton::Search);
    Pump();
    EXPECT_EQ(HelpViewerWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);

    // A file without keywords has nothing to search.
    ASSERT_TRUE(WinHelp(0, Write("OHNE.HLP", "@1 Ohne\nText.\n").c_str(), HELP_CONTEXT, 1));
    EXPECT_FALSE(InspectHelpViewer().bar.enabled[size_t(HelpButton::Search)]);
    EXPECT_TRUE(InspectHelpViewer().back.empty()) << "another file starts a new path";
}

TEST_F(HelpViewer, BadHelpFilesAreToldOrShownAsFarAsTheyGo) {
    // A jump and a pop-up of topics the file lacks: the viewer says so.
    for (size_t hotspot : {size_t(3), size_t(4)}) {
        Open(1);
        std::string message, caption;
        headless::Step([&] {
            HWND box = GetActiveWindow();
            caption = Caption(box);
            // The message box has other children besides its text, such as the button, so the
            // child windows are searched for the one that contains "Thema".
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                char text[128] = "";
                GetWindowText(c, text, sizeof text);
                if (std::string(text).find("Thema") != std::string::npos) message = text;
            }
            headless::Key(VK_RETURN);
        });
        Click(Hotspot(hotspot));
        Pump();
        EXPECT_EQ(caption, "Hilfe") << hotspot;
        EXPECT_EQ(message, "Dieses Thema ist in der Hilfedatei nicht vorhanden.") << hotspot;
        // A failed jump must leave the old topic in place and give the activation back to the
        // viewer.
        EXPECT_EQ(Shown(), 1u) << hotspot;
        EXPECT_EQ(GetActiveWindow(), HelpViewerWindow()) << hotspot;
    }

    // Two topics that jump to each other, followed round and round: the
    // path back and the list of topics keep a bounded length.
    ASSERT_TRUE(
        WinHelp(0, Write("RUND.HLP", "@1 Eins\n[[weiter|2]]\n@2 Zwei\n[[weiter|1]]\n").c_str(), HELP_CONTEXT, 1));
    // A new topic starts with no hotspot chosen, so one Tab and Enter follow its only link each
    // time. After 300 jumps, an even number, topic 1 shows again.
    for (int i = 0; i < 300; ++i) {
        headless::Key(VK_TAB);
        headless::Key(VK_RETURN);
    }
    Pump();
    auto state = InspectHelpViewer();
    // Of 300 moves the path keeps 100 entries and the history 40.
    EXPECT_EQ(state.back.size(), 100u);
    EXPECT_EQ(state.history.size(), 40u);
    EXPECT_EQ(Shown(), 1u);
    // More presses than the 100 entries on the path; the extra 50 must do nothing once it is
    // empty.
    for (int i = 0; i < 150; ++i) headless::Char('z');
    Pump();
    EXPECT_TRUE(InspectHelpViewer().back.empty());
    WinHelp(0, nullptr, HELP_QUIT, 0);

    // Topics of megabytes, one long paragraph and one word of it: what fits
    // shows, ending with a line that says the rest is left out.
    const std::string paragraph = [] {
        std::string s;
        while (s.size() < (3u << 20)) s += "Ein Satz, der sich wiederholt. ";
        return s;
    }();
    // The first body has spaces at which lines can break; the second is a single word of 2097152
    // letters and has none.
    for (const std::string& body : {paragraph, std::string(2u << 20, 'W')}) {
        // Taken before the viewer opens and compared after it quits, so a font, brush or bitmap
        // that the long layout left behind shows up.
        platform::LiveCounts before = platform::GetLiveCounts();
        ASSERT_TRUE(WinHelp(0, Write("GROSS.HLP", "@1 Gross\n" + body + "\n").c_str(), HELP_CONTEXT, 1));
        headless::Key(VK_END);
        Pump();
        const auto* topic = HelpViewerTopic();
        ASSERT_NE(topic, nullptr);
        auto s = InspectHelpViewer();
        EXPECT_TRUE(s.cut);
        EXPECT_GT(s.height, 2000);
        // 32767 is the largest signed 16-bit value; the laid-out height has to stay below it,
        // which is why the text is cut.
        EXPECT_LT(s.height, 32767);
        EXPECT_GT(s.top, 0) << "End scrolled to the end";
        WinHelp(0, nullptr, HELP_QUIT, 0);
        EXPECT_EQ(platform::GetLiveCounts().gdiObjects, before.gdiObjects);
    }
    // A file larger than any help file is none.
    std::string huge = "@1 Zu gross\n" + std::string(9u << 20, 'x') + "\n";
    EXPECT_FALSE(WinHelp(0, Write("RIESIG.HLP", huge).c_str(), HELP_CONTEXT, 1));
}

TEST_F(HelpViewer, TheViewerIsSizableAndKeepsItsPlace) {
    Open(1);
    HWND viewer = HelpViewerWindow();
    EXPECT_TRUE(GetWindowLong(viewer, GWL_STYLE) & WS_THICKFRAME);
    RECT r;
    GetWindowRect(viewer, &r);
    // Its bottom-right corner dragged out, then in past its smallest size.
    headless::ButtonDown(0, r.right - 2, r.bottom - 2);
    headless::MouseMove(r.right + 48, r.bottom + 28);
    headless::ButtonUp(0, r.right + 48, r.bottom + 28);
    Pump();
    RECT grown;
    GetWindowRect(viewer, &grown);
    EXPECT_EQ(grown.right - grown.left, r.right - r.left + 50);
    EXPECT_EQ(grown.bottom - grown.top, r.bottom - r.top + 30);
    auto state = InspectHelpViewer();
    // The scroll bar is given in client coordinates and the width is that of the whole window; the
    // 8 pixels between them are taken up by the frame.
    EXPECT_EQ(state.scrollBar.right, grown.right - grown.left - 8) << "the page follows the size";
    headless::ButtonDown(0, grown.right - 2, grown.bottom - 2);
    // Followed to the letter, this drag would leave a window about 12 pixels wide. The viewer has
    // to stop at its smallest size, where the button bar still fits.
    headless::MouseMove(grown.left + 10, grown.top + 10);
    headless::ButtonUp(0, grown.left + 10, grown.top + 10);
    Pump();
    RECT small;
    GetWindowRect(viewer, &small);
    state = InspectHelpViewer();
    EXPECT_GE(small.right - small.left - 8, state.bar.buttons.back().right) << "every button still shows";
    EXPECT_GT(state.page.bottom - state.page.top, 40);

    // Moved and closed, it opens there again.
    MoveWindow(viewer, 30, 40, 500, 320, TRUE);
    // The viewer is closed before platform.ini is read. The entry holds left, top, width and
    // height, in the order MoveWindow takes them, not the right and bottom edges of a RECT.
    WinHelp(0, nullptr, HELP_QUIT, 0);
    std::string ini = testenv::ReadFile(env.path("platform.ini"));
    EXPECT_NE(ini.find("[Help]"), std::string::npos);
    EXPECT_NE(ini.find("Window=30,40,500,320"), std::string::npos);
    Open(1);
    GetWindowRect(HelpViewerWindow(), &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 320);
    WinHelp(0, nullptr, HELP_QUIT, 0);

    // A place that puts it off the screen or makes no sense: the default.
    for (const char* place : {"0,0,0,0", "-5,10,400,300", "10,10,99999,300", "300,300,400,300", "a,b,c,d", "10,10,400",
                              "10,10,400,300,7", "", "10,10,50,50"}) {
        // Written while no viewer is open, since quitting stores the viewer's own place in this
        // file; each round replaces what the last one left.
        testenv::WriteFile(env.path("platform.ini"), std::string("[Help]\nWindow=") + place + "\n");
        Open(1);
        GetWindowRect(HelpViewerWindow(), &r);
        EXPECT_EQ(r.right - r.left, 480) << place;
        EXPECT_EQ(r.bottom - r.top, 360) << place;
        // Left and right adding up to 640 means the window is centred at x = 320: with a width of
        // 480 it runs from 80 to 560.
        EXPECT_EQ(r.left + r.right, 640) << place;
        WinHelp(0, nullptr, HELP_QUIT, 0);
    }
}

}  // namespace
