// WinHelp and the help viewer: which files and topics open it, what it
// shows, how the user moves through a topic and closes it, and that it
// leaves the dialog that asked for help alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "controls/helpviewer.h"
#include "core/window.h"
#include "gdi/gdiobj.h"
#include "res/sdir.h"
#include "shell/saverfixture.h"
#include "support/fixtures.h"
#include "support/helptest.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

using platform::controls::HelpParagraph;
using platform::controls::HelpViewerTopic;
using platform::controls::HelpViewerWindow;
using Kind = HelpParagraph::Kind;

// The program's own file, which the build puts beside the test programs.
constexpr char ProgramHelp[] = "TESSALINE.HLP";

// Holds up to 255 characters; longer captions come back cut. The buffer starts empty, so a window
// without text gives "".
std::string Caption(HWND hwnd) {
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// Gives "" when no topic is shown. The line feed after each paragraph keeps a searched phrase from
// matching across two of them.
std::string ShownText() {
    std::string all;
    if (const auto* topic = HelpViewerTopic())
        for (const HelpParagraph& p : topic->paragraphs) all += p.text + "\n";
    return all;
}

// The client area's pixels, row by row.
std::vector<COLORREF> Snapshot(HWND hwnd) {
    // A client rectangle starts at (0, 0), so right and bottom are its width and height, and the
    // pixel (x, y) lands at index y * right + x.
    RECT client;
    GetClientRect(hwnd, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(hwnd);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return pixels;
}

// The pixels of the topic's page and its scroll bar, below the buttons.
std::vector<COLORREF> PageSnapshot(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Starting at the top of the page keeps the button bar out of the comparison, so two snapshots
    // differ only if the page or the scroll bar does.
    int top = platform::controls::InspectHelpViewer().page.top;
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(hwnd);
    for (int y = top; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return pixels;
}

// The simulated mouse takes screen coordinates, while the tests reckon in the viewer's client
// area.
POINT OnScreen(HWND hwnd, int x, int y) {
    POINT p{int16_t(x), int16_t(y)};
    ClientToScreen(hwnd, &p);
    return p;
}

// Handles the input queued so far, as the program's message loop would.
void Pump() {
    // The step posts WM_QUIT, for which GetMessage returns 0. Without it the loop below would have
    // no end.
    headless::Step([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A topic far longer than the viewer is high, and a short one.
std::string LongTopics() {
    // Topic 5 has 40 paragraphs and topic 6 has one. The empty line after each sentence matters:
    // lines that follow each other directly are joined into one paragraph.
    std::string text = "@5 Lang\n";
    for (int i = 1; i <= 40; ++i)
        text += "Absatz " + std::to_string(i) + ": ein Satz, der hier steht, damit es etwas zu lesen gibt.\n\n";
    return text + "@6 Kurz\nNur ein Absatz.\n";
}

using Help = testenv::HelpTest;

TEST_F(Help, TopicNineThousandOpensAViewerOfItsOwn) {
    ASSERT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000));
    HWND viewer = GetActiveWindow();
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(viewer, HelpViewerWindow());
    EXPECT_EQ(Caption(viewer), "Kennwort einstellen und \xE4ndern");

    DWORD style = DWORD(GetWindowLong(viewer, GWL_STYLE));
    // Masking with both bits shows that WS_POPUP is set and WS_CHILD is not.
    EXPECT_EQ(style & (WS_POPUP | WS_CHILD), WS_POPUP);
    // WS_CAPTION consists of two bits, so the whole mask is compared; a plain truth test would
    // pass with a border alone.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_EQ(GetWindow(viewer, GW_OWNER), 0);
    RECT r;
    GetWindowRect(viewer, &r);
    EXPECT_EQ(r.right - r.left, 480);
    EXPECT_EQ(r.bottom - r.top, 360);
    // A width of 480 leaves 160 pixels, 80 on each side: 80 + 560 = 640. In the same way 60 + 420
    // = 480 for the height.
    EXPECT_EQ(r.left + r.right, 640);  // centred on the 640 x 480 screen
    EXPECT_EQ(r.top + r.bottom, 480);

    // What the topic has to tell: the rules of the dialog and the stored form.
    std::string text = ShownText();
    // The phrases are CP1252, the form in which the viewer holds its text, though help files are
    // read as UTF-8.
    for (const char* phrase : {"Altes Kennwort", "Kennwort check", "Gro\xDF- und Kleinschreibung", "20 Zeichen",
                               "verw\xFCrfelt", "nicht verschl\xFCsselt", "CONTROL.INI"})
        EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
}

TEST_F(Help, EveryTopicOfTheProgramsFileShowsInTheSameWindow) {
    // The count before the first request is the base: after each topic there must be exactly one
    // window more, however many were shown.
    int windows = platform::LiveWindowCount();
    HWND first = 0;
    for (DWORD context : {1u, 100u, 200u, 210u, 220u, 300u, 9000u}) {
        ASSERT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, context)) << context;
        HWND viewer = HelpViewerWindow();
        // Remembers the window of the first request; the later ones must reuse it.
        if (!first) first = viewer;
        EXPECT_EQ(viewer, first) << context;
        EXPECT_EQ(GetActiveWindow(), viewer) << context;
        EXPECT_FALSE(Caption(viewer).empty()) << context;
        EXPECT_EQ(Caption(viewer), HelpViewerTopic()->title) << context;
        EXPECT_FALSE(ShownText().empty()) << context;
        EXPECT_EQ(platform::LiveWindowCount(), windows + 1) << context;
    }
}

TEST_F(Help, TheViewerShowsDarkTextOnALightPage) {
    ASSERT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000));
    HWND viewer = HelpViewerWindow();
    RECT client;
    GetClientRect(viewer, &client);
    std::vector<COLORREF> pixels = Snapshot(viewer);
    int dark = 0, white = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right - 16; ++x) {  // the text, not the scroll bar
            // Snapshot stores full rows, so the index uses the full client width even though the
            // loop stops 16 pixels short.
            COLORREF c = pixels[size_t(y * client.right + x)];
            if (GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) ++dark;
            if (c == RGB(0xFF, 0xFF, 0xFF)) ++white;
        }
    // Leaves out the same 16-pixel strip, so that the white share is measured on the pixels
    // counted.
    int area = (client.right - 16) * client.bottom;
    EXPECT_GT(dark, 2000);
    EXPECT_GT(white, area / 2);
}

TEST_F(Help, RequestsWithoutATopicAnswerFalseAndOpenNothing) {
    // The arrow is well-formed UTF-8 but has no place in the ANSI code page. In the next file
    // \\xC3 opens a two-byte sequence and a blank follows, so that is not UTF-8 at all. The third
    // holds just a comment, which leaves HELP_INDEX no first topic to show.
    std::string notAnsi = Write("PFEIL.HLP", "@1 Pfeil\nEin \xE2\x86\x92 passt in keine ANSI-Seite.\n");
    std::string notUtf8 = Write("KAPUTT.HLP", "@1 Kaputt\nHalb \xC3 kaputt.\n");
    std::string empty = Write("LEER.HLP", "; nur ein Kommentar\n");
    struct Case {
        std::string file;
        UINT command;
        DWORD context;
    };
    const Case cases[] = {
        {"KEINE.HLP", HELP_CONTEXT, 9000},  // no such file beside the program
        {ProgramHelp, HELP_CONTEXT, 4711},  // no such topic
        {files.path() + "/FEHLT.HLP", HELP_CONTEXT, 1},
        {files.path(), HELP_CONTEXT, 1},  // a directory
        {notAnsi, HELP_CONTEXT, 1},
        {notUtf8, HELP_CONTEXT, 1},
        {empty, HELP_INDEX, 0},
        {"", HELP_CONTEXT, 9000},
        {ProgramHelp, 0x0105, 9000},  // a command the viewer does not know
    };
    int windows = platform::LiveWindowCount();
    // The window count is compared after each case, so a viewer that was opened by mistake is
    // reported with the file that caused it.
    for (const Case& c : cases) {
        EXPECT_FALSE(WinHelp(0, c.file.c_str(), c.command, c.context)) << c.file << " " << c.context;
        EXPECT_EQ(platform::LiveWindowCount(), windows) << c.file;
        EXPECT_EQ(HelpViewerWindow(), 0) << c.file;
    }
    EXPECT_FALSE(WinHelp(0, nullptr, HELP_CONTEXT, 9000));

    // An open viewer keeps its topic when a request finds none.
    ASSERT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 100));
    std::string caption = Caption(HelpViewerWindow());
    // First an unknown topic in a good file, then a known topic number in a file that does not
    // exist: neither may disturb the open viewer.
    EXPECT_FALSE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 4711));
    EXPECT_FALSE(WinHelp(0, "KEINE.HLP", HELP_CONTEXT, 100));
    EXPECT_EQ(Caption(HelpViewerWindow()), caption);
}

TEST_F(Help, AnArmedFaultRefusesTheRequestsItCounts) {
    // The first 1 lets one request through and the second refuses one. HELP_QUIT does not count:
    // the request for topic 1 passes, quitting succeeds, the next topic is refused, and the one
    // after that works again.
    platform::ArmFault(platform::Fault::WinHelp, 1, 1);
    EXPECT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 1));
    EXPECT_TRUE(WinHelp(0, ProgramHelp, HELP_QUIT, 0));
    EXPECT_FALSE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000));
    EXPECT_EQ(HelpViewerWindow(), 0);
    EXPECT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000));
}

TEST_F(Help, HelpQuitClosesTheViewerAndReleasesWhatItTook) {
    EXPECT_TRUE(WinHelp(0, ProgramHelp, HELP_QUIT, 0));  // nothing open: nothing to do
    // Taken with no viewer open, so the counts after quitting must come back to exactly these.
    platform::LiveCounts before = platform::GetLiveCounts();
    ASSERT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000));
    HWND viewer = HelpViewerWindow();
    EXPECT_GT(platform::LiveGdiObjectCount(), before.gdiObjects);  // its fonts

    EXPECT_TRUE(WinHelp(0, ProgramHelp, HELP_QUIT, 0));
    // The old handle must be dead, not merely forgotten by HelpViewerWindow().
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(HelpViewerWindow(), 0);
    platform::LiveCounts after = platform::GetLiveCounts();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);
    EXPECT_EQ(after.files, before.files);

    // Help can start again afterwards.
    EXPECT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000));
}

TEST_F(Help, EscAndTheCloseCommandCloseTheViewer) {
    // Esc goes in as keyboard input and so reaches the window that has the focus; the two messages
    // are posted to the viewer directly.
    const std::pair<const char*, std::function<void(HWND)>> ways[] = {
        {"Esc", [](HWND) { headless::Key(VK_ESCAPE); }},
        {"SC_CLOSE", [](HWND viewer) { PostMessage(viewer, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](HWND viewer) { PostMessage(viewer, WM_CLOSE, 0, 0); }},
    };
    for (const auto& [name, close] : ways) {
        platform::LiveCounts before = platform::GetLiveCounts();
        ASSERT_TRUE(WinHelp(0, ProgramHelp, HELP_CONTEXT, 9000)) << name;
        HWND viewer = HelpViewerWindow();
        // This only queues the key or message. The viewer closes while Pump() dispatches it.
        close(viewer);
        Pump();
        EXPECT_FALSE(IsWindow(viewer)) << name;
        EXPECT_EQ(HelpViewerWindow(), 0) << name;
        EXPECT_EQ(platform::GetLiveCounts().windows, before.windows) << name;
        EXPECT_EQ(platform::GetLiveCounts().gdiObjects, before.gdiObjects) << name;
    }
}

// Scrolling, judged by what the page shows: each name stands for one view
// of the topic, and a name seen again must show the same pixels.
class Scrolling : public Help {
protected:
    void SetUp() override {
        // The file stays in the test's directory under this name, so that a test can open it again
        // by its path.
        ASSERT_TRUE(WinHelp(0, Write("LANG.HLP", LongTopics()).c_str(), HELP_CONTEXT, 5));
        viewer = HelpViewerWindow();
        // The first known view: the long topic before any scrolling.
        views["top"] = PageSnapshot(viewer);
    }

    // A known name must show the recorded pixels again. A new name must differ from all views
    // recorded so far and is then recorded itself, so a key that does nothing cannot pass as
    // "line". The parameter after says which action came before, for the failure message.
    void Expect(const std::string& view, const std::string& after) {
        std::vector<COLORREF> now = PageSnapshot(viewer);
        auto known = views.find(view);
        if (known != views.end()) {
            EXPECT_TRUE(now == known->second) << after << ": expected the view " << view;
            return;
        }
        for (const auto& [name, pixels] : views) EXPECT_FALSE(now == pixels) << after << ": shows " << name;
        views[view] = now;
    }

    // Takes client coordinates of the viewer and returns once the click has been handled.
    void Click(int x, int y) {
        POINT p = OnScreen(viewer, x, y);
        headless::Click(0, p.x, p.y);
        Pump();
    }

    HWND viewer = 0;
    std::map<std::string, std::vector<COLORREF>> views;
};

TEST_F(Scrolling, KeysMoveThroughTheTopicAndStopAtItsEnds) {
    // Each step starts from the view the one before it left, so the order matters. Up and Home at
    // the top must change nothing, and neither may Page Down and Down at the end. "line", "page"
    // and "end" are recorded at their first appearance and so must all differ.
    const std::pair<WPARAM, const char*> steps[] = {
        {VK_UP, "top"},    {VK_HOME, "top"}, {VK_DOWN, "line"}, {VK_UP, "top"},   {VK_NEXT, "page"},
        {VK_PRIOR, "top"}, {VK_END, "end"},  {VK_NEXT, "end"},  {VK_DOWN, "end"}, {VK_HOME, "top"},
    };
    for (const auto& [vk, view] : steps) {
        headless::Key(vk);
        Pump();
        Expect(view, "key " + std::to_string(vk));
    }
}

TEST_F(Scrolling, ClicksInTheTextAndOnTheScrollBarScroll) {
    // The views the keys give, to compare the clicks with.
    for (WPARAM vk : {VK_DOWN, VK_HOME, VK_NEXT, VK_HOME, VK_END, VK_HOME}) {
        // Home after each key brings the page back to the top, so each view is recorded as one key
        // press from there.
        headless::Key(vk);
        Pump();
        // Stores the view without comparing it. Home is skipped because SetUp has already recorded
        // "top".
        if (vk != VK_HOME) views[vk == VK_DOWN ? "line" : vk == VK_NEXT ? "page" : "end"] = PageSnapshot(viewer);
    }
    // The page under the button bar, the scroll bar beside it.
    RECT page = platform::controls::InspectHelpViewer().page;
    RECT c = platform::controls::InspectHelpViewer().scrollBar;
    // 8 is half the 16 pixels the bar is wide, and middle divides the page into the half that
    // scrolls down and the half that scrolls up.
    int bar = c.left + 8, middle = (page.top + page.bottom) / 2;
    // In pairs, so that each downward click starts at the top and the next one goes back. Offsets
    // of 8 hit the middle of the 16-pixel arrows, and 24 hits the track just past them. At the top
    // the thumb itself covers c.top + 24; only after paging down is that point track above the
    // thumb.
    const std::tuple<int, int, const char*, const char*> clicks[] = {
        {page.right / 2, middle + 20, "page", "lower half of the text"},
        {page.right / 2, middle - 20, "top", "upper half of the text"},
        {bar, c.bottom - 8, "line", "down arrow"},
        {bar, c.top + 8, "top", "up arrow"},
        {bar, c.bottom - 24, "page", "track below the thumb"},
        {bar, c.top + 24, "top", "track above the thumb"},
    };
    for (const auto& [x, y, view, where] : clicks) {
        Click(x, y);
        Expect(view, where);
    }

    // The thumb dragged to the foot of the track and back.
    POINT thumb = OnScreen(viewer, bar, c.top + 16 + 8);
    // The middle of the last 16 pixels of track, just above the down arrow.
    POINT foot = OnScreen(viewer, bar, c.bottom - 16 - 8);
    // Press, move and release are all queued before Pump() handles them as one drag.
    headless::ButtonDown(0, thumb.x, thumb.y);
    headless::MouseMove(foot.x, foot.y);
    headless::ButtonUp(0, foot.x, foot.y);
    Pump();
    Expect("end", "thumb dragged down");
    headless::ButtonDown(0, foot.x, foot.y);
    // Goes 40 pixels past the starting point, above the bar itself; the page must stop at its top
    // all the same.
    headless::MouseMove(thumb.x, thumb.y - 40);
    headless::ButtonUp(0, thumb.x, thumb.y - 40);
    Pump();
    Expect("top", "thumb dragged up");
    // A drag captures the mouse; letting go of the button must release it.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Scrolling, AnotherRequestShowsItsTopicFromTheTop) {
    std::string file = files.path() + "/LANG.HLP";
    // Scrolls away first, since otherwise a view left unchanged would also pass as "top".
    headless::Key(VK_NEXT);
    Pump();
    ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_CONTEXT, 5));
    Expect("top", "the same topic asked for again");

    headless::Key(VK_NEXT);
    Pump();
    ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_CONTEXT, 6));
    EXPECT_EQ(HelpViewerWindow(), viewer);
    EXPECT_EQ(Caption(viewer), "Kurz");
    // A new name, so the short topic must look different from the long one; Page Down is then
    // compared with this view.
    Expect("short", "the short topic");
    headless::Key(VK_NEXT);  // nothing to scroll
    Pump();
    Expect("short", "page down in the short topic");
    ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_CONTEXT, 5));
    Expect("top", "the long topic again");
}

TEST_F(Help, TheFileFormatMakesParagraphsHeadingsAndItems) {
    // A UTF-8 file with a byte order mark and CRLF line ends. The literals are split after \\x9c
    // because the b that follows would be taken as another hex digit. The lines try the edges of
    // the format: text ahead of the first topic, blanks around a title, comments, continued lines,
    // an @ with no number after it, and a topic number used twice.
    std::string file = Write("FORMAT.HLP",
                             "\xEF\xBB\xBF; Kommentar vor allem\r\n"
                             "Was vor dem ersten Thema steht, zeigt niemand.\r\n"
                             "@42   Erstes Thema  \r\n"
                             "Zwei Zeilen\r\n"
                             "   ergeben einen Absatz.\r\n"
                             "; ein Kommentar mitten im Text\r\n"
                             "\r\n"
                             "# \xC3\x9c"
                             "berschrift\r\n"
                             "Neuer Absatz nach der \xC3\x9c"
                             "berschrift.\r\n"
                             "- Ein Punkt,\r\n"
                             "  der weitergeht.\r\n"
                             "- Zweiter Punkt\r\n"
                             "@zwei ist keine Zahl\r\n"
                             "@7 Zweites Thema\r\n"
                             "Text sieben.\r\n"
                             "@42 Doppelt\r\n"
                             "Wird nie gezeigt.\r\n");
    ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_CONTEXT, 42));
    const auto* topic = HelpViewerTopic();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->context, 42u);
    EXPECT_EQ(topic->title, "Erstes Thema");
    // Successive lines are joined by one blank, with their indentation removed. "@zwei" has no
    // number, so it starts no topic and continues the item before it. Umlauts arrive as CP1252.
    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Text, "Zwei Zeilen ergeben einen Absatz."},
        {Kind::Heading,
         "\xDC"
         "berschrift"},
        {Kind::Text,
         "Neuer Absatz nach der \xDC"
         "berschrift."},
        {Kind::Item, "Ein Punkt, der weitergeht."},
        {Kind::Item, "Zweiter Punkt @zwei ist keine Zahl"},
    };
    // Stops the test if the counts differ, because the loop reads both lists with the same index.
    ASSERT_EQ(topic->paragraphs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(topic->paragraphs[i].kind, expected[i].first) << i;
        EXPECT_EQ(topic->paragraphs[i].text, expected[i].second) << i;
    }

    ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_CONTEXT, 7));
    EXPECT_EQ(Caption(HelpViewerWindow()), "Zweites Thema");
    // The topic ends at the next @ line. The second @42 is a topic too, so its text must not run
    // on into this one; asking for 42 above gave the first.
    ASSERT_EQ(HelpViewerTopic()->paragraphs.size(), 1u);
    EXPECT_EQ(HelpViewerTopic()->paragraphs[0].text, "Text sieben.");
    // The index is the file's first topic.
    ASSERT_TRUE(WinHelp(0, file.c_str(), HELP_INDEX, 0));
    EXPECT_EQ(Caption(HelpViewerWindow()), "Erstes Thema");
}

TEST_F(Help, FileNamesAreDosPathsHostPathsOrNamesBesideTheProgram) {
    // Makes the test's directory drive C, so that C:\\HILFE\\TEST.HLP and the host path name the
    // same file.
    fixtures::MapDriveC(env.windir(), files.path());
    // The directory has to exist before the file is written into it. Both are in mixed case on
    // disk, while the DOS paths are in upper and lower case and must still find them.
    std::filesystem::create_directory(files.path() + "/Hilfe");
    std::string host = Write("Hilfe/Test.hlp", "@3 Gefunden\nJa.\n");
    for (const std::string& name :
         {std::string("tessaline.hlp"), std::string("C:\\HILFE\\TEST.HLP"), std::string("c:\\hilfe\\test.hlp"), host}) {
        // HELP_INDEX shows the first topic, so the files need no topic number in common.
        EXPECT_TRUE(WinHelp(0, name.c_str(), HELP_INDEX, 0)) << name;
        EXPECT_FALSE(Caption(HelpViewerWindow()).empty()) << name;
    }
    EXPECT_FALSE(WinHelp(0, "Q:\\TEST.HLP", HELP_INDEX, 0));  // no such drive
}

// Help asked for from the change-password dialog, over the configuration
// dialog, as the user does it: the viewer comes up beside the dialog, the
// dialog stays usable, and ending it quits help.
class HelpFromTheDialog : public SaverRun {};

TEST_F(HelpFromTheDialog, TheDialogKeepsWorkingAndQuitsHelpWhenItEnds) {
    settings.pwProtected = "1";
    // The settings have to be written before Run() starts the program that reads them.
    WriteSettings();
    int windowsAtStart = platform::LiveWindowCount();
    // The starting values are the opposite of what is expected at the end (owner 1, dialog
    // disabled, viewer still there), so a step that never ran cannot pass for a success.
    HWND dialog = 0, viewer = 0, viewerOwner = 1;
    bool dialogEnabled = false, viewerAfterCancel = true;
    std::string caption, typed;

    // The steps are only queued here. They run in order while Run() is under way, which is why
    // they may refer to the locals above. This first one clicks the middle of the password button
    // in the configuration dialog.
    headless::Step([] {
        RECT r;
        GetWindowRect(GetDlgItem(GetActiveWindow(), IDC_SETPASSWORD), &r);
        headless::Click(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    headless::Step([&] {
        // The active window is now the dialog that the click opened. Its handle is kept because
        // help takes the activation away from it.
        dialog = GetActiveWindow();
        headless::Key(VK_F1);
    });
    headless::Step([&] {
        viewer = GetActiveWindow();
        caption = Caption(viewer);
        viewerOwner = GetWindow(viewer, GW_OWNER);
        // A modal window would have disabled the dialog it was opened from.
        dialogEnabled = IsWindowEnabled(dialog);
        // Back to the dialog, which takes typing while help stays open.
        SetActiveWindow(dialog);
        headless::Type("neu");
    });
    // A step of its own, so that the typed characters have reached the edit field before it is
    // read.
    headless::Step([&] {
        char text[32] = "";
        GetDlgItemText(dialog, IDC_NEWPASSWORD, text, sizeof text);
        typed = text;
        headless::Key(VK_ESCAPE);  // "Abbrechen"
    });
    headless::Step([&] {
        // The password dialog has ended by now and should have taken the viewer along. The second
        // Esc then closes the dialog below it, which lets Run() return.
        viewerAfterCancel = IsWindow(viewer);
        headless::Key(VK_ESCAPE);  // ends the configuration dialog
    });

    EXPECT_EQ(Run(""), 1);
    // Steps left in the queue would mean that some of the values checked below were never set.
    EXPECT_EQ(StepsNotRun(), 0u);
    EXPECT_NE(viewer, dialog);
    EXPECT_EQ(caption, "Kennwort einstellen und \xE4ndern");
    EXPECT_EQ(viewerOwner, 0);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_EQ(typed, "neu");
    EXPECT_FALSE(viewerAfterCancel);
    // Both dialogs and the viewer are gone again.
    EXPECT_EQ(platform::LiveWindowCount(), windowsAtStart);
}

}  // namespace
