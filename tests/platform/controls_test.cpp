// The control classes STATIC, BUTTON, EDIT and LISTBOX, driven as a user
// drives them: keys, characters and clicks through the message loop, with
// what they tell their parent and what they draw.
#include "win16.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/controlhost.h"
#include "support/testenv.h"

namespace {

using testenv::ControlHost;

// Puts real controls into a host window, feeds them input and checks their replies, the
// notifications the host has recorded and the pixels on the headless screen. Keys and clicks from
// headless are queued and take effect in host.Run(), which also lets the controls paint, while
// SendMessage and SetFocus act at once. Tests therefore call Run before they look at the screen or
// at the effect of input. Positions are given in the host's coordinates, which match those of the
// screen here. Pictures are compared with each other or sampled at chosen points, so few checks
// depend on the exact shape of a letter.
constexpr DWORD Edit = WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;

std::string TextOf(HWND hwnd) {
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// EM_GETSEL packs the start into the low word and the end into the high word. A bare caret has
// both equal, so a caret at 2 reads as MAKELONG(2, 2).
DWORD Selection(HWND edit) { return DWORD(SendMessage(edit, EM_GETSEL, 0, 0)); }

// Pixels of a screen rectangle that differ from a background pixel.
struct Ink {
    int count = 0;
    // The limits start inside out, so the first pixel found sets all four. Without any ink they
    // stay that way, and a width taken from them is meaningless unless count is checked.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    int darkest = 0xFF;  // the smallest channel value among them
};

// Compares each pixel of the rectangle with the background; the right and bottom edges are
// exclusive. The limits in the result are screen coordinates, not offsets into the rectangle.
Ink InkIn(const platform::Surface& screen, const RECT& r, uint32_t background) {
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = screen.at(x, y);
            if (p == background) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            // Takes the smallest of the three channels, so a pure colour such as 0x000080 counts
            // as 0 just like black does.
            ink.darkest = std::min<int>({ink.darkest, int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
        }
    return ink;
}

// The pixels of a rectangle, row by row.
std::vector<uint32_t> PixelsOf(const platform::Surface& screen, const RECT& r) {
    std::vector<uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(screen.at(x, y));
    return out;
}

// The control's screen rectangle, shrunk by the given number of pixels on each side to leave a
// border out; 0 gives the whole control.
RECT Inside(HWND hwnd, int by) {
    RECT r = testenv::ScreenRectOf(hwnd);
    InflateRect(&r, -by, -by);
    return r;
}

// Shift is pressed and released around the key in the same queue, so the control sees it held just
// for this key.
void ShiftKey(WORD vk) {
    headless::KeyDown(VK_SHIFT);
    headless::Key(vk);
    headless::KeyUp(VK_SHIFT);
}

class Controls : public ::testing::Test {
protected:
    // Declared ahead of the host, so it is set up first and outlives the host's windows when the
    // fixture is torn down.
    testenv::Environment env;
    ControlHost host;
};

// --- Every control ---------------------------------------------------------

TEST_F(Controls, EachClassAnswersItsDialogCode) {
    struct Case {
        const char* cls;
        DWORD style;
        LRESULT code;
    } cases[] = {
        {"STATIC", SS_LEFT, DLGC_STATIC},
        {"STATIC", SS_ICON, DLGC_STATIC},
        {"BUTTON", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"BUTTON", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"BUTTON", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"BUTTON", BS_GROUPBOX, DLGC_STATIC},
        {"EDIT", Edit, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
        {"LISTBOX", LBS_NOTIFY, DLGC_WANTARROWS | DLGC_WANTCHARS},
    };
    for (const Case& c : cases) {
        HWND hwnd = host.Create(c.cls, "", c.style, 0, 0, 50, 20, 10);
        ASSERT_TRUE(hwnd) << c.cls;
        // The whole code is compared, so a surplus flag fails as well. A group box answers as a
        // static although its class is BUTTON.
        EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), c.code) << c.cls << " " << c.style;
        DestroyWindow(hwnd);
    }
}

// Each control asks its parent for colours with its own type and paints
// with the brush and background colour it gets.
TEST_F(Controls, ParentBrushAndBackgroundColourAreHonoured) {
    struct Case {
        const char* cls;
        DWORD style;
        WORD type;
    } cases[] = {
        {"STATIC", SS_LEFT, CTLCOLOR_STATIC},
        {"EDIT", Edit, CTLCOLOR_EDIT},
        {"LISTBOX", 0, CTLCOLOR_LISTBOX},
        {"BUTTON", BS_AUTOCHECKBOX, CTLCOLOR_BTN},
    };
    for (bool answered : {false, true}) {
        for (const Case& c : cases) {
            // Cleared for each control, so that a request left by the previous one cannot satisfy
            // the search.
            host.colorRequests.clear();
            // With a brush of 0 the parent declines, and the control has to fall back on its
            // default colours.
            host.brush = answered ? GetStockObject(LTGRAY_BRUSH) : 0;
            host.background = RGB(0xC0, 0xC0, 0xC0);
            HWND hwnd = host.Create(c.cls, "", c.style, 20, 20, 120, 40, 10);
            host.Run();
            EXPECT_NE(std::find(host.colorRequests.begin(), host.colorRequests.end(), c.type), host.colorRequests.end())
                << c.cls;
            // The far right of the control holds no text, caret or box.
            RECT r = testenv::ScreenRectOf(hwnd);
            // A parent's brush gives grey everywhere. Without one the check box is grey by
            // default, and the other three are white.
            uint32_t expected = answered ? 0xC0C0C0 : c.type == CTLCOLOR_BTN ? 0xC0C0C0 : 0xFFFFFF;
            EXPECT_EQ(headless::Screen().at(r.right - 6, r.top + 10), expected) << c.cls << " answered " << answered;
            DestroyWindow(hwnd);
        }
    }
}

TEST_F(Controls, TextBackgroundFollowsSetBkColor) {
    // A brush without the matching background colour shows as white cells
    // behind the text, as it did for a parent that forgot SetBkColor.
    host.brush = GetStockObject(LTGRAY_BRUSH);
    host.background = RGB(0xFF, 0xFF, 0xFF);
    HWND label = host.Create("STATIC", "MMMM", SS_LEFT, 10, 10, 200, 30, 10);
    host.Run();
    platform::Surface screen = headless::Screen();
    // Grey counts as background here, so the ink includes the white cells behind the letters, and
    // its top left corner lies in such a cell.
    Ink ink = InkIn(screen, testenv::ScreenRectOf(label), 0xC0C0C0);
    ASSERT_GT(ink.count, 0);
    EXPECT_EQ(screen.at(ink.left, ink.top), 0xFFFFFFu);
    // Far to the right of the four letters but still inside the label, where just the brush has
    // painted.
    EXPECT_EQ(screen.at(200, 20), 0xC0C0C0u);
}

TEST_F(Controls, NotificationsCarryIdHandleAndCode) {
    HWND edit = host.Create("EDIT", "", Edit, 10, 10, 200, 24, 107);
    // The notification is sent during SetFocus itself, so it is already recorded without a Run.
    SetFocus(edit);
    ASSERT_FALSE(host.notifications.empty());
    const testenv::Notification& n = host.notifications.back();
    EXPECT_EQ(n.id, 107);
    EXPECT_EQ(n.control, edit);
    EXPECT_EQ(n.code, EN_SETFOCUS);
}

TEST_F(Controls, FontFromWmSetFontIsUsedAndAnswered) {
    HWND list = host.Create("LISTBOX", "", LBS_NOTIFY, 10, 10, 200, 200, 301);
    for (const char* item : {"eins", "zwei", "drei", "vier"})
        SendMessage(list, LB_INSERTSTRING, WPARAM(-1), (LPARAM)item);
    // A control that was not given a font answers 0, although it does draw with one.
    EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), 0);
    HFONT big = CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
    SendMessage(list, WM_SETFONT, big, TRUE);
    EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), big);
    // The height is measured with the new font selected, since the rows are expected to follow
    // that font.
    TEXTMETRIC tm{};
    HDC dc = GetDC(list);
    SelectObject(dc, big);
    GetTextMetrics(dc, &tm);
    ReleaseDC(list, dc);
    // The second item's row starts one line of that font down.
    headless::Click(0, 20, 10 + tm.tmHeight + 2);
    host.Run();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // The list goes before the font, which must not be deleted while a control still uses it.
    DestroyWindow(list);
    DeleteObject(big);
}

// --- STATIC ----------------------------------------------------------------

TEST_F(Controls, StaticAlignsAndWrapsItsText) {
    struct Case {
        DWORD style;
        const char* text;
    } cases[] = {{SS_LEFT, "Ab"}, {SS_CENTER, "Ab"}, {SS_RIGHT, "Ab"}};
    std::vector<Ink> inks;
    for (const Case& c : cases) {
        HWND label = host.Create("STATIC", c.text, c.style, 0, 0, 300, 30, -1);
        host.Run();
        inks.push_back(InkIn(headless::Screen(), testenv::ScreenRectOf(label), 0xFFFFFF));
        DestroyWindow(label);
    }
    ASSERT_GT(inks[0].count, 0);
    EXPECT_LT(inks[0].left, 10);
    // The label is 300 wide, so centred ink has its middle near 150. The tolerance allows for
    // blank columns at the sides of the letters.
    EXPECT_NEAR((inks[1].left + inks[1].right) / 2, 150, 10);
    EXPECT_GT(inks[2].right, 285);
    // Alignment may move the text but not change its width.
    EXPECT_EQ(inks[0].right - inks[0].left, inks[2].right - inks[2].left);

    // A text longer than the line breaks at blanks onto the next lines.
    HWND wrapped = host.Create("STATIC", "eins zwei drei vier", SS_LEFT, 0, 0, 60, 200, -1);
    host.Run();
    Ink ink = InkIn(headless::Screen(), testenv::ScreenRectOf(wrapped), 0xFFFFFF);
    // The four words do not fit into 60 pixels side by side. Ink more than three times as high as
    // one line of text proves that they were broken.
    EXPECT_GT(ink.bottom - ink.top, 3 * (inks[0].bottom - inks[0].top));
    EXPECT_LT(ink.right, 60);
}

TEST_F(Controls, StaticMnemonicIsUnderlinedUnlessNoPrefix) {
    // The three labels stand 40 pixels apart, so each rectangle holds the ink of its own label and
    // no other.
    HWND plain = host.Create("STATIC", "K", SS_LEFT, 0, 0, 100, 30, -1);
    HWND prefixed = host.Create("STATIC", "&K", SS_LEFT, 0, 40, 100, 30, -1);
    HWND literal = host.Create("STATIC", "&K", SS_LEFT | SS_NOPREFIX, 0, 80, 100, 30, -1);
    host.Run();
    platform::Surface screen = headless::Screen();
    Ink k = InkIn(screen, testenv::ScreenRectOf(plain), 0xFFFFFF);
    Ink underlined = InkIn(screen, testenv::ScreenRectOf(prefixed), 0xFFFFFF);
    Ink ampersand = InkIn(screen, testenv::ScreenRectOf(literal), 0xFFFFFF);
    EXPECT_GT(underlined.count, k.count);
    EXPECT_GT(underlined.bottom - 40, k.bottom);  // the line lies below the letter
    // With SS_NOPREFIX the ampersand is drawn as a character, which makes the ink clearly wider
    // than a K alone.
    EXPECT_GT(ampersand.right - ampersand.left, k.right - k.left + 3);
}

TEST_F(Controls, DisabledStaticIsGrey) {
    HWND label = host.Create("STATIC", "MMMM", SS_LEFT, 0, 0, 200, 30, -1);
    host.Run();
    EXPECT_LT(InkIn(headless::Screen(), testenv::ScreenRectOf(label), 0xFFFFFF).darkest, 0x40);
    EnableWindow(label, FALSE);
    host.Run();
    Ink grey = InkIn(headless::Screen(), testenv::ScreenRectOf(label), 0xFFFFFF);
    // Needed before the next check: without any ink darkest would still be 0xFF, and a vanished
    // text would pass for a grey one.
    EXPECT_GT(grey.count, 0);
    EXPECT_GE(grey.darkest, 0x70);
}

TEST_F(Controls, IconStaticTakesTheIconsSize) {
    // Created with no width or height; the size checked below comes from the icon.
    HWND icon = host.Create("STATIC", "", SS_ICON, 12, 14, 0, 0, 108);
    HICON exclamation = LoadIcon(0, IDI_EXCLAMATION);
    ASSERT_TRUE(exclamation);
    // The message returns the icon set before, which is 0 the first time and the exclamation mark
    // at the end of the test.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, exclamation, 0), 0);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), exclamation);
    RECT r = testenv::ScreenRectOf(icon);
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.top, 14);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 32);
    host.Run();
    Ink ink = InkIn(headless::Screen(), r, 0xFFFFFF);
    EXPECT_GT(ink.count, 100);
    EXPECT_EQ(SendMessage(icon, STM_SETICON, LoadIcon(0, IDI_HAND), 0), exclamation);
}

// --- BUTTON ----------------------------------------------------------------

TEST_F(Controls, PushButtonClicksOnReleaseInside) {
    HWND ok = host.Create("BUTTON", "OK", BS_PUSHBUTTON, 20, 20, 80, 24, IDOK);
    headless::Click(0, 50, 30);
    host.Run();
    EXPECT_EQ(host.CodesFrom(ok), std::vector<WORD>{BN_CLICKED});
    // The click has also moved the focus to the button, which is why the space bar further down
    // reaches it.
    EXPECT_EQ(GetFocus(), ok);

    // Pressed inside, let go outside: no click.
    host.notifications.clear();
    headless::ButtonDown(0, 50, 30);
    // The button has to keep following the mouse beyond its edge, or it would miss the release and
    // stay pressed.
    headless::MouseMove(200, 200);
    headless::ButtonUp(0, 200, 200);
    host.Run();
    EXPECT_TRUE(host.CodesFrom(ok).empty());

    // Space clicks when it is let go.
    headless::KeyDown(VK_SPACE);
    host.Run();
    EXPECT_TRUE(host.CodesFrom(ok).empty());
    // The state bit is set while the space bar is down, although no click has been reported yet.
    EXPECT_TRUE(SendMessage(ok, BM_GETSTATE, 0, 0) & 0x0004);
    headless::KeyUp(VK_SPACE);
    host.Run();
    EXPECT_EQ(host.CodesFrom(ok), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Controls, PushButtonLooksPressedWhileHeld) {
    HWND ok = host.Create("BUTTON", "OK", BS_PUSHBUTTON, 20, 20, 80, 24, IDOK);
    host.Run();
    RECT face = Inside(ok, 0);
    // The picture before the press is the reference; the whole face is compared because both the
    // edge and the caption may change.
    std::vector<uint32_t> up = PixelsOf(headless::Screen(), face);
    headless::ButtonDown(0, 50, 30);
    host.Run();
    std::vector<uint32_t> held = PixelsOf(headless::Screen(), face);
    EXPECT_TRUE(SendMessage(ok, BM_GETSTATE, 0, 0) & 0x0004);
    EXPECT_NE(held, up);
    // The sunk face has its shadow at the top-left, just inside the border.
    EXPECT_EQ(headless::Screen().at(face.left + 1, face.top + 5), 0x808080u);
    headless::ButtonUp(0, 50, 30);
    host.Run();
    EXPECT_FALSE(SendMessage(ok, BM_GETSTATE, 0, 0) & 0x0004);
}

TEST_F(Controls, DefaultPushButtonHasAThickerBorder) {
    HWND button = host.Create("BUTTON", "OK", BS_PUSHBUTTON, 20, 20, 80, 24, IDOK);
    host.Run();
    RECT r = testenv::ScreenRectOf(button);
    // One column inside the edge: a plain button has its light edge there, while the thicker
    // border of a default button covers the same column in black.
    EXPECT_EQ(headless::Screen().at(r.left + 1, r.top + 8), 0xFFFFFFu);  // the raised edge
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    host.Run();
    EXPECT_EQ(headless::Screen().at(r.left + 1, r.top + 8), 0x000000u);
    // Going back must restore the dialog code as well as the thin border, as happens when another
    // button becomes the default.
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    host.Run();
    EXPECT_EQ(headless::Screen().at(r.left + 1, r.top + 8), 0xFFFFFFu);
}

TEST_F(Controls, FocusedButtonShowsTheFocusRectangle) {
    HWND ok = host.Create("BUTTON", "OK", BS_PUSHBUTTON, 20, 20, 80, 24, IDOK);
    host.Run();
    std::vector<uint32_t> plain = PixelsOf(headless::Screen(), testenv::ScreenRectOf(ok));
    SetFocus(ok);
    host.Run();
    std::vector<uint32_t> focused = PixelsOf(headless::Screen(), testenv::ScreenRectOf(ok));
    EXPECT_NE(plain, focused);
    SetFocus(host.hwnd());
    host.Run();
    // Losing the focus must remove the rectangle without a trace, so the picture has to equal the
    // first one exactly.
    EXPECT_EQ(PixelsOf(headless::Screen(), testenv::ScreenRectOf(ok)), plain);
}

TEST_F(Controls, AutoCheckBoxFlipsBeforeItTellsItsParent) {
    HWND box = host.Create("BUTTON", "Kenn&wortschutz", BS_AUTOCHECKBOX, 20, 20, 150, 20, 118);
    std::vector<LRESULT> seen;
    // Runs while the control is still telling its parent, so it records the mark as the parent
    // sees it at that moment. Reading it after Run could not show the order.
    host.onCommand = [&](const testenv::Notification& n) { seen.push_back(SendMessage(n.control, BM_GETCHECK, 0, 0)); };
    host.Run();
    std::vector<uint32_t> clear = PixelsOf(headless::Screen(), testenv::ScreenRectOf(box));
    headless::Click(0, 25, 30);
    host.Run();
    EXPECT_EQ(seen, std::vector<LRESULT>{1});
    EXPECT_NE(PixelsOf(headless::Screen(), testenv::ScreenRectOf(box)), clear);
    headless::Key(VK_SPACE);  // the click gave it the focus
    host.Run();
    // The click set the mark and the space bar cleared it, and both times the parent saw the new
    // value.
    EXPECT_EQ(seen, (std::vector<LRESULT>{1, 0}));
    EXPECT_EQ(host.Count(box, BN_CLICKED), 2);
}

TEST_F(Controls, CheckBoxShowsWhatBmSetCheckSets) {
    HWND box = host.Create("BUTTON", "Kennwortschutz", BS_CHECKBOX, 20, 20, 150, 20, 118);
    host.Run();
    // The unmarked picture serves twice: it must differ once the mark is set and return exactly
    // when the mark is cleared.
    std::vector<uint32_t> clear = PixelsOf(headless::Screen(), testenv::ScreenRectOf(box));
    SendMessage(box, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    host.Run();
    EXPECT_NE(PixelsOf(headless::Screen(), testenv::ScreenRectOf(box)), clear);
    // A plain check box tells of the click but leaves its mark to the parent.
    headless::Click(0, 25, 30);
    host.Run();
    EXPECT_EQ(host.Count(box, BN_CLICKED), 1);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    SetFocus(host.hwnd());  // the click gave it the focus and its rectangle
    SendMessage(box, BM_SETCHECK, 0, 0);
    host.Run();
    EXPECT_EQ(PixelsOf(headless::Screen(), testenv::ScreenRectOf(box)), clear);
}

TEST_F(Controls, GroupBoxTakesNeitherClicksNorFocus) {
    HWND group = host.Create("BUTTON", "Info", BS_GROUPBOX, 10, 10, 200, 100, 2008);
    HWND inner = host.Create("STATIC", "Kategorie: Multimedia", SS_LEFT, 20, 40, 170, 20, 2004);
    host.Run();
    HWND before = GetFocus();
    // The point lies inside the frame but below the label, so the group box itself is what gets
    // hit.
    headless::Click(0, 100, 90);
    host.Run();
    EXPECT_TRUE(host.CodesFrom(group).empty());
    EXPECT_EQ(GetFocus(), before);
    // The frame does not paint over what it frames.
    Ink text = InkIn(headless::Screen(), testenv::ScreenRectOf(inner), 0xFFFFFF);
    EXPECT_GT(text.count, 0);
    EXPECT_LT(text.darkest, 0x40);
    // Its caption sits on the frame line at the top left.
    Ink caption = InkIn(headless::Screen(), RECT{15, 10, 100, 30}, ControlHost::Background);
    EXPECT_GT(caption.count, 0);
}

// --- EDIT ------------------------------------------------------------------

TEST_F(Controls, EditLimitRefusesMoreAndSaysSo) {
    HWND edit = host.Create("EDIT", "", WS_BORDER | ES_LEFT | ES_PASSWORD, 10, 10, 300, 24, 107);
    // The limit is posted, as a dialog may do while it is being set up, and has to take effect
    // before the letters that follow.
    PostMessage(edit, EM_LIMITTEXT, 20, 0);
    SetFocus(edit);
    headless::Type("abcdefghijklmnopqrstuvwxy");
    host.Run();
    EXPECT_EQ(TextOf(edit), "abcdefghijklmnopqrst");
    EXPECT_EQ(GetWindowTextLength(edit), 20);
    // Of the 25 letters 20 fit. Each of the other five is refused with a notice of its own and
    // without an EN_CHANGE.
    EXPECT_EQ(host.Count(edit, EN_MAXTEXT), 5);
    EXPECT_EQ(host.Count(edit, EN_CHANGE), 20);
}

TEST_F(Controls, EditDefaultLimitIs30000) {
    HWND edit = host.Create("EDIT", "", Edit, 10, 10, 300, 24, 2010);
    std::string full(30000, 'x');
    // Two characters too many: SetWindowText cuts the text at the limit instead of refusing it.
    SetWindowText(edit, (full + "yz").c_str());
    EXPECT_EQ(GetWindowTextLength(edit), 30000);
    SetFocus(edit);
    // A start of 0xFFFF drops any selection. With text selected, the q would replace it and fit.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0xFFFF));
    headless::Type("q");
    host.Run();
    EXPECT_EQ(GetWindowTextLength(edit), 30000);
    // The one notice belongs to the typed q; cutting the long text is not reported.
    EXPECT_EQ(host.Count(edit, EN_MAXTEXT), 1);
}

TEST_F(Controls, PasswordEditShowsStars) {
    HWND secret = host.Create("EDIT", "", ES_LEFT | ES_PASSWORD, 10, 10, 200, 24, 107);
    HWND stars = host.Create("EDIT", "", ES_LEFT, 10, 50, 200, 24, 108);
    HWND plain = host.Create("EDIT", "", ES_LEFT, 10, 90, 200, 24, 109);
    SetWindowText(secret, "geheim");
    // Six stars for the six letters of "geheim", in a field without ES_PASSWORD, give the picture
    // the masked field must match.
    SetWindowText(stars, "******");
    SetWindowText(plain, "geheim");
    host.Run();
    // Masking changes just the drawing; the text read from the control is the real one.
    EXPECT_EQ(TextOf(secret), "geheim");
    platform::Surface screen = headless::Screen();
    auto shown = PixelsOf(screen, testenv::ScreenRectOf(secret));
    EXPECT_EQ(shown, PixelsOf(screen, testenv::ScreenRectOf(stars)));
    EXPECT_NE(shown, PixelsOf(screen, testenv::ScreenRectOf(plain)));
}

struct EditingCase {
    const char* name;
    std::vector<WORD> keys;  // VK_SHIFT marks the next key as shifted
    const char* typed;       // typed after the keys
    const char* text;
    // The expected caret position, checked as an empty selection with start and end equal.
    WORD caret;
};

TEST_F(Controls, EditingKeys) {
    // Each case starts with "abcd" and the caret at 4. With Shift and Left twice, 2 to 4 is
    // selected, Delete leaves "ab" and the caret is at 2.
    const EditingCase cases[] = {
        {"backspace at the end", {VK_BACK}, "", "abc", 3},
        {"delete at home", {VK_HOME, VK_DELETE}, "", "bcd", 0},
        {"backspace inside", {VK_LEFT, VK_LEFT, VK_BACK}, "", "acd", 1},
        {"insert after right", {VK_HOME, VK_RIGHT}, "X", "aXbcd", 2},
        {"end after home", {VK_HOME, VK_END}, "X", "abcdX", 5},
        {"delete at the end does nothing", {VK_DELETE}, "", "abcd", 4},
        {"backspace at home does nothing", {VK_HOME, VK_BACK}, "", "abcd", 0},
        {"shift+left selects, delete removes", {VK_SHIFT, VK_LEFT, VK_SHIFT, VK_LEFT, VK_DELETE}, "", "ab", 2},
        {"typing replaces a selection", {VK_HOME, VK_SHIFT, VK_END}, "z", "z", 1},
        {"left ends a selection at its start", {VK_SHIFT, VK_HOME, VK_LEFT}, "X", "Xabcd", 1},
        {"right stops at the end", {VK_RIGHT, VK_RIGHT}, "!", "abcd!", 5},
    };
    for (const EditingCase& c : cases) {
        HWND edit = host.Create("EDIT", "", Edit, 10, 10, 300, 24, 2010);
        SetFocus(edit);
        headless::Type("abcd");
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i] == VK_SHIFT)
                ShiftKey(c.keys[++i]);
            else
                headless::Key(c.keys[i]);
        }
        headless::Type(c.typed);
        host.Run();
        EXPECT_EQ(TextOf(edit), c.text) << c.name;
        EXPECT_EQ(Selection(edit), DWORD(MAKELONG(c.caret, c.caret))) << c.name;
        // A fresh control for each case keeps text and caret from carrying over.
        DestroyWindow(edit);
    }
}

TEST_F(Controls, EditTakesCodePage1252AndIgnoresControlCharacters) {
    HWND edit = host.Create("EDIT", "", Edit, 10, 10, 300, 24, 2010);
    SetFocus(edit);
    headless::Type("Gr\xFC\xDF");
    // Ctrl+A, Tab, Enter and Escape all arrive as control characters, and none of them may leave a
    // trace between the two typed parts.
    headless::Char(0x01);  // Ctrl+A
    headless::Key(VK_TAB);
    headless::Key(VK_RETURN);
    headless::Key(VK_ESCAPE);
    headless::Type("e \x80");
    host.Run();
    EXPECT_EQ(TextOf(edit),
              "Gr\xFC\xDF"
              "e \x80");

    HWND upper = host.Create("EDIT", "", Edit | ES_UPPERCASE, 10, 50, 300, 24, 2011);
    HWND lower = host.Create("EDIT", "", Edit | ES_LOWERCASE, 10, 90, 300, 24, 2012);
    SetFocus(upper);
    headless::Type("\xE4x\xDF");
    // Typed keys go to the window that has the focus when they are handled, so this text must be
    // worked off before the focus moves on.
    host.Run();
    SetFocus(lower);
    headless::Type("\xC4X");
    host.Run();
    // The sharp s has no capital in this code page and stays as it is.
    EXPECT_EQ(TextOf(upper), "\xC4X\xDF");
    EXPECT_EQ(TextOf(lower), "\xE4x");
}

TEST_F(Controls, EditTellsOfEveryChange) {
    HWND edit = host.Create("EDIT", "", Edit, 10, 10, 300, 24, 104);
    SetFocus(edit);
    // Drops the EN_SETFOCUS, which is not part of the sequence checked here.
    host.notifications.clear();
    headless::Type("ab");
    headless::Key(VK_LEFT);  // no change
    headless::Key(VK_BACK);
    host.Run();
    // Three pairs, for a, b and the backspace. The Left key in between changes no text and adds
    // nothing.
    EXPECT_EQ(host.CodesFrom(edit),
              (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    host.notifications.clear();
    SetWindowText(edit, "neu");
    EXPECT_EQ(host.CodesFrom(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    host.notifications.clear();
    SetFocus(host.hwnd());
    EXPECT_EQ(host.CodesFrom(edit), std::vector<WORD>{EN_KILLFOCUS});
}

TEST_F(Controls, EditTextMessagesWorkOnItsOwnBuffer) {
    HWND edit = host.Create("EDIT", "Anfang", Edit, 10, 10, 300, 24, 2010);
    EXPECT_EQ(TextOf(edit), "Anfang");
    EXPECT_EQ(GetWindowTextLength(edit), 6);
    char small[4];
    // Four bytes hold three characters and the terminator, and the count returned leaves the
    // terminator out.
    EXPECT_EQ(GetWindowText(edit, small, sizeof small), 3);
    EXPECT_STREQ(small, "Anf");
    // A null text empties the control.
    SetWindowText(edit, nullptr);
    EXPECT_EQ(GetWindowTextLength(edit), 0);
}

TEST_F(Controls, EditSelectionMessages) {
    HWND edit = host.Create("EDIT", "abcdef", Edit, 10, 10, 300, 24, 2010);
    EXPECT_EQ(Selection(edit), DWORD(MAKELONG(0, 0)));
    // What the dialog manager sends when it moves the focus to an edit.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_EQ(Selection(edit), DWORD(MAKELONG(0, 6)));
    // The two ends may come in either order; the answer is sorted.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(4, 2));
    EXPECT_EQ(Selection(edit), DWORD(MAKELONG(2, 4)));
    // A start of 0xFFFF removes the selection and leaves a bare caret, here at 2.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
    EXPECT_EQ(Selection(edit), DWORD(MAKELONG(2, 2)));
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 99));
    EXPECT_EQ(Selection(edit), DWORD(MAKELONG(1, 6)));

    // Everything selected, the next character typed replaces it.
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    host.Run();
    // The border is left out, so the first pixel that is not white belongs to the highlight.
    Ink highlight = InkIn(headless::Screen(), Inside(edit, 1), 0xFFFFFF);
    EXPECT_EQ(headless::Screen().at(highlight.left, highlight.top), 0x000080u);
    headless::Type("7");
    host.Run();
    EXPECT_EQ(TextOf(edit), "7");
}

TEST_F(Controls, EditWithoutAutoScrollStopsAtTheRightEdge) {
    HWND fixed = host.Create("EDIT", "", ES_LEFT, 10, 10, 60, 24, 1);
    HWND scrolling = host.Create("EDIT", "", ES_LEFT | ES_AUTOHSCROLL, 10, 50, 60, 24, 2);
    for (HWND edit : {fixed, scrolling}) {
        SetFocus(edit);
        headless::Type("ABCDEFGHIJKLMNOPQRST");
        host.Run();
    }
    int kept = GetWindowTextLength(fixed);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    // Each letter that no longer fits is refused on its own, so the kept letters and the notices
    // add up to the 20 typed.
    EXPECT_EQ(host.Count(fixed, EN_MAXTEXT), 20 - kept);
    EXPECT_EQ(GetWindowTextLength(scrolling), 20);

    // The scrolling one shows its end, with the caret inside the control,
    // and its start again after Home.
    RECT r = testenv::ScreenRectOf(scrolling);
    std::vector<uint32_t> atEnd = PixelsOf(headless::Screen(), r);
    Ink ink = InkIn(headless::Screen(), r, 0xFFFFFF);
    // The end of the text has to reach into the right half of the control; had the view scrolled
    // too far, little of it would be left to see.
    EXPECT_GT(ink.right, r.left + 30);
    EXPECT_LT(ink.right, r.right - 1);
    headless::Key(VK_HOME);
    host.Run();
    EXPECT_NE(PixelsOf(headless::Screen(), r), atEnd);
    headless::Key(VK_END);
    host.Run();
    // Home and End must lead back to exactly the same scroll position.
    EXPECT_EQ(PixelsOf(headless::Screen(), r), atEnd);
}

TEST_F(Controls, ClickPlacesTheEditCaret) {
    HWND edit = host.Create("EDIT", "abcdef", ES_LEFT, 10, 10, 300, 24, 2010);
    // One pixel inside the control, so the caret belongs before the first letter.
    headless::Click(0, 11, 20);
    host.Run();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), DWORD(MAKELONG(0, 0)));
    // Far to the right of the text, where the caret goes to its end. The exclamation mark then
    // shows where it really stands.
    headless::Click(0, 300, 20);
    headless::Type("!");
    host.Run();
    EXPECT_EQ(TextOf(edit), "abcdef!");
}

// --- LISTBOX ---------------------------------------------------------------

void AddAll(HWND list, std::initializer_list<const char*> items) {
    for (const char* item : items) SendMessage(list, LB_ADDSTRING, 0, (LPARAM)item);
}

// The selected index, or LB_ERR when nothing is selected.
int CurSel(HWND list) { return int(SendMessage(list, LB_GETCURSEL, 0, 0)); }
int TopIndex(HWND list) { return int(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }

TEST_F(Controls, ListBoxSortsWithLstrcmpi) {
    HWND sorted = host.Create("LISTBOX", "", LBS_SORT, 10, 10, 100, 100, 1);
    HWND plain = host.Create("LISTBOX", "", 0, 120, 10, 100, 100, 2);
    for (HWND list : {sorted, plain}) AddAll(list, {"beta", "[..]", "Alpha", "gamma", "alpha", "[-c-]", "\xC4rger"});
    // The comparison behaves as if letters were capitals: "gamma" comes before "[", which would be
    // the other way round with small letters. "Alpha" and "alpha" compare equal and stay in the
    // order in which they were added.
    EXPECT_EQ(testenv::ListItems(sorted),
              (std::vector<std::string>{"Alpha", "alpha", "beta", "gamma", "[-c-]", "[..]", "\xC4rger"}));
    EXPECT_EQ(testenv::ListItems(plain),
              (std::vector<std::string>{"beta", "[..]", "Alpha", "gamma", "alpha", "[-c-]", "\xC4rger"}));
    // The return value is the place found, after "Alpha", "alpha" and "beta".
    EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, (LPARAM) "delta"), 3);
    // Insertion goes where it is told, sorted or not.
    EXPECT_EQ(SendMessage(sorted, LB_INSERTSTRING, 0, (LPARAM) "zz"), 0);
    EXPECT_EQ(testenv::ListItems(sorted).front(), "zz");
    EXPECT_EQ(SendMessage(sorted, LB_INSERTSTRING, 99, (LPARAM) "x"), LB_ERR);
}

TEST_F(Controls, ListBoxItemMessages) {
    HWND list = host.Create("LISTBOX", "", 0, 10, 10, 100, 100, 1);
    AddAll(list, {"Bilder", "bmp", "Datei", "dunkel"});
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
    // The length leaves out the terminator. Index 4 is one past the last item and is refused.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 5);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
    char buffer[32];
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 9, (LPARAM)buffer), LB_ERR);

    // Prefixes match without regard to case, after the start, wrapping round.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM) "b"), 0);
    // The search begins after the given index, so 0 skips "Bilder" and finds "bmp", while 1 runs
    // past the end and comes back to "Bilder".
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, (LPARAM) "B"), 1);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 1, (LPARAM) "b"), 0);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM) "DU"), 3);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM) "x"), LB_ERR);

    EXPECT_EQ(CurSel(list), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, WPARAM(-1), (LPARAM) "da"), 2);
    EXPECT_EQ(CurSel(list), 2);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), 3);
    // An index out of range is an error and also clears the selection.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(CurSel(list), LB_ERR);

    // Deleting before the selection moves it along; deleting it clears it.
    SendMessage(list, LB_SETCURSEL, 2, 0);
    // Returns the number of items left. "Datei" moves from 2 to 1 and the selection goes with it.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(CurSel(list), 1);
    SendMessage(list, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(CurSel(list), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(host.CodesFrom(list).empty());  // none of this came from the user
}

// Fixture with a list of 30 items and a scroll bar, more than fit into its height of 100, plus the
// measures needed to aim at its rows and its bar.
class ListBoxInput : public Controls {
protected:
    void SetUp() override {
        list = host.Create("LISTBOX", "", LBS_NOTIFY | WS_VSCROLL, 10, 10, 120, 100, 302);
        for (int i = 0; i < 30; ++i) {
            // The first letters repeat after 26 items, so a to d occur twice; d is found at 3 and
            // at 29, which the key search relies on.
            std::string item = std::string(1, char('a' + i % 26)) + "-" + std::to_string(i);
            SendMessage(list, LB_INSERTSTRING, WPARAM(-1), (LPARAM)item.c_str());
        }
        HDC dc = GetDC(list);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        ReleaseDC(list, dc);
        itemHeight = tm.tmHeight;
        // Counts just the rows that fit completely: a height of 16 would give 100 / 16 = 6.
        visible = 100 / itemHeight;
    }
    // The middle of a row on the screen, counted from the top of the list box. It equals the item
    // index as long as the list is not scrolled. With a height of 16, row 2 would give y = 10 + 32
    // + 8 = 50.
    POINT ItemPoint(int row) const { return POINT{30, int16_t(10 + row * itemHeight + itemHeight / 2)}; }
    // The bar is the last 16 columns of the list box.
    POINT BarPoint(int y) const { return POINT{10 + 120 - 8, int16_t(y)}; }

    HWND list = 0;
    int itemHeight = 16;
    int visible = 1;
};

TEST_F(ListBoxInput, ClickSelectsAndTwoQuickClicksAreADoubleClick) {
    POINT p = ItemPoint(2);
    headless::Click(0, p.x, p.y);
    host.Run();
    EXPECT_EQ(CurSel(list), 2);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(host.CodesFrom(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));

    host.notifications.clear();
    // 300 ms after the first click is still within the double-click time, so the second one is
    // reported as LBN_DBLCLK and not as a change.
    headless::StepAfter(300, [&] { headless::Click(0, p.x, p.y); });
    host.Run();
    EXPECT_EQ(host.CodesFrom(list), std::vector<WORD>{LBN_DBLCLK});

    // Two clicks too far apart in time are two clicks.
    host.notifications.clear();
    headless::StepAfter(600, [&] { headless::Click(0, p.x, p.y); });
    headless::StepAfter(600, [&] { headless::Click(0, p.x, p.y); });
    host.Run();
    // Nothing is reported, because these single clicks hit the item that is already selected.
    EXPECT_TRUE(host.CodesFrom(list).empty());
}

TEST_F(ListBoxInput, WithoutNotifyNothingIsTold) {
    HWND quiet = host.Create("LISTBOX", "", 0, 200, 10, 120, 100, 301);
    AddAll(quiet, {"eins", "zwei", "drei"});
    headless::Click(0, 220, 10 + itemHeight + 2);
    // The same spot again at once: this would be a double click, but without LBS_NOTIFY it is not
    // reported. The focus notice comes all the same.
    headless::Click(0, 220, 10 + itemHeight + 2);
    host.Run();
    EXPECT_EQ(CurSel(quiet), 1);
    EXPECT_EQ(host.CodesFrom(quiet), std::vector<WORD>{LBN_SETFOCUS});
}

TEST_F(ListBoxInput, KeysMoveTheSelection) {
    // The changes count the keys that really moved the selection: Home then Up gives 1, since Up
    // at the first item does nothing. From no selection, Down goes to item 0. With 6 visible rows,
    // Page Down from 0 would reach 5.
    struct Case {
        std::vector<WORD> keys;
        int selected;
        int changes;
    } cases[] = {
        {{VK_DOWN}, 0, 1},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 2, 3},
        {{VK_END}, 29, 1},
        {{VK_END, VK_HOME}, 0, 2},
        {{VK_HOME, VK_UP}, 0, 1},
        {{VK_HOME, VK_NEXT}, visible - 1, 2},
        {{VK_END, VK_PRIOR}, 29 - (visible - 1), 2},
        {{VK_HOME, 'C'}, 2, 2},        // the next item that begins with c
        {{VK_END, 'C'}, 2, 2},         // wrapping round
        {{VK_HOME, 'D', 'D'}, 29, 3},  // d-3, then d-29
    };
    for (const Case& c : cases) {
        SendMessage(list, LB_SETCURSEL, WPARAM(-1), 0);
        SetFocus(list);
        // Cleared after SetFocus, so the count starts with the first key.
        host.notifications.clear();
        for (WORD vk : c.keys) {
            // Letters are sent as small characters, 'C' + 0x20 being 'c', so that they arrive as
            // typed text and start the search.
            if (vk >= 'A' && vk <= 'Z')
                headless::Type(std::string(1, char(vk + 0x20)));
            else
                headless::Key(vk);
        }
        host.Run();
        EXPECT_EQ(CurSel(list), c.selected) << c.keys.size() << " keys ending " << c.keys.back();
        EXPECT_EQ(host.Count(list, LBN_SELCHANGE), c.changes) << c.keys.back();
        int top = TopIndex(list);
        EXPECT_TRUE(c.selected >= top && c.selected < top + visible) << "selection out of view";
    }
}

TEST_F(ListBoxInput, ScrollBarArrowsAndTrackScroll) {
    RECT r = testenv::ScreenRectOf(list);
    // Five pixels from either end of the bar lie within the arrow buttons.
    POINT down = BarPoint(r.bottom - 5), up = BarPoint(r.top + 5);
    headless::Click(0, down.x, down.y);
    host.Run();
    EXPECT_EQ(TopIndex(list), 1);
    // A mouse capture left over after the release would keep sending later clicks to the list.
    EXPECT_EQ(GetCapture(), 0);
    headless::Click(0, up.x, up.y);
    host.Run();
    EXPECT_EQ(TopIndex(list), 0);
    headless::Click(0, up.x, up.y);
    host.Run();
    // Another click on the upper arrow at the top must not push the index below 0.
    EXPECT_EQ(TopIndex(list), 0);

    // Below the thumb the track pages down, above it up.
    POINT below = BarPoint(r.bottom - 30);
    headless::Click(0, below.x, below.y);
    host.Run();
    // A page is one row less than what is visible, so the last row of the old view stays as the
    // first of the new one.
    EXPECT_EQ(TopIndex(list), visible - 1);
    POINT above = BarPoint(r.top + 17);  // between the arrow and the thumb
    headless::Click(0, above.x, above.y);
    host.Run();
    EXPECT_EQ(TopIndex(list), 0);

    // An arrow held down repeats until it is let go.
    headless::ButtonDown(0, down.x, down.y);
    headless::StepAfter(1000, [&] { headless::ButtonUp(0, down.x, down.y); });
    host.Run();
    int held = TopIndex(list);
    EXPECT_GT(held, 5);
    // A second Run shows that the repeating has stopped with the release; otherwise the top would
    // go on moving.
    host.Run();
    EXPECT_EQ(TopIndex(list), held);
    // The clicks scrolled; they did not select.
    EXPECT_EQ(CurSel(list), LB_ERR);
}

TEST_F(ListBoxInput, ThumbDragsToTheEnd) {
    RECT r = testenv::ScreenRectOf(list);
    // Skips the 16 pixels of the arrow and goes 8 further, into the thumb, which rests right below
    // the arrow while the list is at its top.
    POINT thumb = BarPoint(r.top + 16 + 8);
    headless::ButtonDown(0, thumb.x, thumb.y);
    // Drags 40 pixels beyond the list, where the position has to stop at the last full view. With
    // 6 visible rows that would be top index 24.
    headless::MouseMove(thumb.x, r.bottom + 40);
    headless::ButtonUp(0, thumb.x, r.bottom + 40);
    host.Run();
    EXPECT_EQ(TopIndex(list), 30 - visible);
}

TEST_F(ListBoxInput, SelectedItemInHighlightColours) {
    SendMessage(list, LB_SETCURSEL, 1, 0);
    host.Run();
    platform::Surface screen = headless::Screen();
    // Column 100 is to the right of the short texts and to the left of the bar, so it shows the
    // plain colour of the row.
    EXPECT_EQ(screen.at(100, ItemPoint(1).y), 0x000080u);
    EXPECT_EQ(screen.at(100, ItemPoint(0).y), 0xFFFFFFu);
    RECT row{10, int16_t(10 + itemHeight), 100, int16_t(10 + 2 * itemHeight)};
    auto pixels = PixelsOf(screen, row);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu), 5);  // white letters
    // Black pixels would mean that the letters kept their normal colour on the dark bar.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x000000u), 0);

    // Scrolled out of view, the selection keeps its item.
    SendMessage(list, WM_VSCROLL, 7 /* SB_BOTTOM */, 0);
    EXPECT_EQ(TopIndex(list), 30 - visible);
    EXPECT_EQ(CurSel(list), 1);
}

TEST_F(ListBoxInput, FocusIsTold) {
    SetFocus(list);
    // Moving the focus to the host makes the list report its loss at once, so no Run is needed
    // here.
    SetFocus(host.hwnd());
    EXPECT_EQ(host.CodesFrom(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_KILLFOCUS}));
}

}  // namespace
