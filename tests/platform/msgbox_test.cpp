// MessageBox: what the box shows, which keys answer it, and its modal loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/png.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

constexpr HINSTANCE Instance = 1;

// One control of the box, copied out because the windows themselves are gone once MessageBox
// returns.
struct Child {
    std::string cls;
    std::string text;
    DWORD style = 0;
    // In screen coordinates, so controls can be compared with each other and with pixels of the
    // screen.
    RECT rect{};
    HICON icon = 0;
};

// What the box is made of, taken while it runs.
struct BoxView {
    // Kept after the box has closed, to check that the window no longer exists.
    HWND hwnd = 0;
    std::string caption;
    RECT rect{};
    // A button's ID is also the result it gives, so this can be compared with IDOK.
    int focusId = 0;
    std::vector<Child> children;

    // The first child with exactly this class and text, or null. The pointer leads into children
    // and is good only as long as this view is unchanged.
    const Child* Find(const std::string& cls, const std::string& text) const {
        for (const Child& c : children)
            if (c.cls == cls && c.text == text) return &c;
        return nullptr;
    }
    const Child* Icon() const {
        // The low four bits of a static control's style are a number for its kind, not flags, so
        // they are masked out and compared as a whole.
        for (const Child& c : children)
            if (c.cls == "STATIC" && (c.style & 0x0F) == SS_ICON) return &c;
        return nullptr;
    }
    // In the order in which Look met the children, so a test can check the sequence as well as the
    // labels.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> out;
        for (const Child& c : children)
            if (c.cls == "BUTTON") out.push_back(c.text);
        return out;
    }
};

// Has to run while the box is open and active, that is from a queued step: it takes the active
// window for the box.
BoxView Look() {
    BoxView v;
    v.hwnd = GetActiveWindow();
    // Longer texts would be cut to 255 characters and then not be found; the longest here has 200.
    char text[256];
    GetWindowText(v.hwnd, text, sizeof text);
    v.caption = text;
    GetWindowRect(v.hwnd, &v.rect);
    v.focusId = GetDlgCtrlID(GetFocus());
    for (HWND c = GetWindow(v.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        Child child;
        GetClassName(c, text, sizeof text);
        child.cls = text;
        GetWindowText(c, text, sizeof text);
        child.text = text;
        child.style = DWORD(GetWindowLong(c, GWL_STYLE));
        GetWindowRect(c, &child.rect);
        // STM_GETICON is a message of static controls, so other classes are not asked and keep an
        // icon of 0.
        if (child.cls == "STATIC") child.icon = HICON(SendMessage(c, STM_GETICON, 0, 0));
        v.children.push_back(child);
    }
    return v;
}

class MessageBoxTest : public ::testing::Test {
protected:
    testenv::Environment env;
};

// MessageBox returns only once the box is answered, so whatever is to happen inside it has to be
// queued before the call. A step must also lead to a key that closes the box, or the test waits
// on.
void Then(std::function<void()> step) { headless::Step(std::move(step)); }

TEST_F(MessageBoxTest, ShowsCaptionTextIconAndButtonsCentred) {
    BoxView v;
    Then([&] {
        v = Look();
        EXPECT_TRUE(testpng::WriteScreen("msgbox.png"));
        // Enter comes last, after the view and the screenshot have been taken from the open box.
        headless::Key(VK_RETURN);
    });
    int result = MessageBox(0, "Das Kennwort ist falsch.\nBitte noch einmal.", "Tessaline", MB_OKCANCEL | MB_ICONHAND);
    EXPECT_EQ(result, IDOK);

    EXPECT_EQ(v.caption, "Tessaline");
    const Child* text = v.Find("STATIC", "Das Kennwort ist falsch.\nBitte noch einmal.");
    // Stops the test here if the text was not found, since the lines below read through the
    // pointer.
    ASSERT_NE(text, nullptr);
    // With SS_NOPREFIX an ampersand in a message is shown as it is, instead of underlining the
    // next letter.
    EXPECT_TRUE(text->style & SS_NOPREFIX);
    ASSERT_NE(v.Icon(), nullptr);
    EXPECT_EQ(v.Icon()->icon, LoadIcon(0, IDI_HAND));
    // The icon stands left of the text, the buttons under both.
    EXPECT_LE(v.Icon()->rect.right, text->rect.left);
    EXPECT_EQ(v.Buttons(), (std::vector<std::string>{"OK", "Abbrechen"}));
    const Child* ok = v.Find("BUTTON", "OK");
    EXPECT_GE(ok->rect.top, text->rect.bottom);
    // The kind of a button is again a number in the low four bits: OK is the default button, and
    // it has the focus too.
    EXPECT_EQ(ok->style & 0x0F, DWORD(BS_DEFPUSHBUTTON));
    EXPECT_EQ(v.focusId, IDOK);
    // Two lines of text take two lines.
    TEXTMETRIC tm{};
    // A memory device context is enough to measure the system font. The text control must be
    // exactly two of its lines high, one for each side of the line break.
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc, &tm);
    DeleteDC(dc);
    EXPECT_EQ(text->rect.bottom - text->rect.top, 2 * tm.tmHeight);

    int width = v.rect.right - v.rect.left, height = v.rect.bottom - v.rect.top;
    // The screen is 640 x 480. The halves round down, so a box 301 wide would stand at (640 - 301)
    // / 2 = 169.
    EXPECT_EQ(v.rect.left, (640 - width) / 2);
    EXPECT_EQ(v.rect.top, (480 - height) / 2);
    EXPECT_FALSE(IsWindow(v.hwnd));
}

TEST_F(MessageBoxTest, LongTextIsWrappedWithinTheScreen) {
    std::string text;
    // 40 times 5 characters without a line break, so any second line comes from wrapping.
    for (int i = 0; i < 40; ++i) text += "Wort ";
    BoxView v;
    Then([&] {
        v = Look();
        headless::Key(VK_RETURN);
    });
    MessageBox(0, text.c_str(), "Lang", MB_OK);
    const Child* shown = v.Find("STATIC", text);
    ASSERT_NE(shown, nullptr);
    // At most five eighths of the screen's width, 400 pixels; the height must then be more than
    // two lines of 16. The text was found unchanged above, so wrapping puts no breaks into it.
    EXPECT_LE(shown->rect.right - shown->rect.left, 640 * 5 / 8);
    EXPECT_GT(shown->rect.bottom - shown->rect.top, 16 * 2);
    EXPECT_GE(v.rect.left, 0);
    EXPECT_LE(v.rect.right, 640);
    EXPECT_EQ(v.Icon(), nullptr);
}

TEST_F(MessageBoxTest, EachIconStyleShowsItsStockIcon) {
    // The question's text is split in two literals because a hex escape takes every hex digit that
    // follows, and would swallow the c after \xF6.
    const struct {
        UINT style;
        LPCSTR icon;
        uint32_t face;  // the sign's own colour, as it shows in the box
        const char* name;
        const char* text;
    } cases[] = {
        {MB_ICONHAND, IDI_HAND, 0xFF0000, "stop", "Die Einstellungen lassen sich nicht speichern."},
        {MB_ICONQUESTION | MB_YESNO, IDI_QUESTION, 0xFFFFFF, "question",
         "M\xF6"
         "chten Sie das Kennwort \xE4ndern?"},
        {MB_ICONEXCLAMATION, IDI_EXCLAMATION, 0xFFFF00, "exclamation",
         "Dieses Thema ist in der Hilfedatei nicht vorhanden."},
        {MB_ICONASTERISK, IDI_ASTERISK, 0x0000FF, "information", "Das Kennwort ist gespeichert."},
    };
    // TESSALINE_SCREENSHOTS=dir keeps each box there, as the documentation shows them.
    const char* keep = std::getenv("TESSALINE_SCREENSHOTS");
    for (const auto& c : cases) {
        // Both start at 0, so a box without an icon fails the checks after the loop's MessageBox
        // call instead of passing unseen.
        HICON shown = 0;
        int face = 0;
        Then([&] {
            BoxView v = Look();
            if (const Child* icon = v.Icon()) {
                shown = icon->icon;
                platform::Surface screen = headless::Screen();
                // Each comparison adds 1 or 0, which counts the pixels of the sign's colour within
                // the icon's rectangle.
                for (int y = icon->rect.top; y < icon->rect.bottom; ++y)
                    for (int x = icon->rect.left; x < icon->rect.right; ++x) face += screen.at(x, y) == c.face;
                if (keep) {
                    // Cuts the box out of the picture of the whole screen, so the file holds
                    // nothing of the desktop around it.
                    platform::Surface box(v.rect.right - v.rect.left, v.rect.bottom - v.rect.top);
                    for (int y = 0; y < box.height; ++y)
                        for (int x = 0; x < box.width; ++x) box.row(y)[x] = screen.at(v.rect.left + x, v.rect.top + y);
                    EXPECT_TRUE(testpng::Write(std::string(keep) + "/msgbox-" + c.name + ".png", box));
                }
            }
            headless::Key(VK_RETURN);
        });
        // Enter takes the default button, whichever it is; the answer does not matter here.
        MessageBox(0, c.text, "Tessaline", MB_OK | c.style);
        EXPECT_EQ(shown, LoadIcon(0, c.icon)) << c.name;
        EXPECT_GT(face, 200) << c.name << ": the sign in its colour";
    }
}

struct KeyCase {
    const char* name;
    UINT type;
    std::function<void()> keys;
    int result;
};

class MessageBoxKeyTest : public MessageBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeyTest, KeysAnswerTheBox) {
    const KeyCase& c = GetParam();
    // Queued first, as the next line does not return before the box is answered. The keys of each
    // case must therefore end with one that does answer.
    Then(c.keys);
    EXPECT_EQ(MessageBox(0, "Frage?", "Tessaline", c.type), c.result);
}

void Press(std::initializer_list<WORD> keys) {
    for (WORD k : keys) headless::Key(k);
}
// F4 has to be pressed while Alt is held, which makes it the command to close the window.
void AltF4() {
    headless::KeyDown(VK_MENU);
    headless::Key(VK_F4);
    headless::KeyUp(VK_MENU);
}

// A box with nothing but OK answers Esc and Close with IDOK. Each case's name becomes part of its
// test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxKeyTest,
                         ::testing::Values(KeyCase{"OkEnter", MB_OK, [] { Press({VK_RETURN}); }, IDOK},
                                           KeyCase{"OkEscape", MB_OK, [] { Press({VK_ESCAPE}); }, IDOK},
                                           KeyCase{"OkClose", MB_OK, AltF4, IDOK},
                                           KeyCase{"OkCancelEscape", MB_OKCANCEL, [] { Press({VK_ESCAPE}); }, IDCANCEL},
                                           KeyCase{"OkCancelTabEnter", MB_OKCANCEL,
                                                   [] {
                                                       // Tab takes the focus from OK to the second button,
                                                       // and Enter presses the button with the focus.
                                                       Press({VK_TAB, VK_RETURN});
                                                   },
                                                   IDCANCEL},
                                           KeyCase{"YesNoEnter", MB_YESNO, [] { Press({VK_RETURN}); }, IDYES},
                                           // Neither Esc nor Close answers a box without Cancel.
                                           KeyCase{"YesNoEscapeThenTab", MB_YESNO,
                                                   [] {
                                                       // Tab and Enter can only give IDNO if the box is
                                                       // still open after Esc.
                                                       Press({VK_ESCAPE, VK_TAB, VK_RETURN});
                                                   },
                                                   IDNO},
                                           KeyCase{"YesNoCloseThenEnter", MB_YESNO,
                                                   [] {
                                                       // Enter still finds the first button as the default,
                                                       // so the attempt to close changed neither the box
                                                       // nor its focus.
                                                       AltF4();
                                                       Press({VK_RETURN});
                                                   },
                                                   IDYES},
                                           KeyCase{"YesNoLetter", MB_YESNO, [] { headless::Type("n"); }, IDNO}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept outside the test because the filter is a plain function and DefHookProc needs the address
// of the hook's variable.
HHOOK FilterHook;
std::vector<int> FilterCodes;

LRESULT CALLBACK RecordingFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Only key presses are noted, so the single Enter gives a single entry, however many other
    // messages pass the filter.
    if (msg->message == WM_KEYDOWN) FilterCodes.push_back(code);
    return DefHookProc(code, wParam, lParam, &FilterHook);
}

TEST_F(MessageBoxTest, OwnerIsDisabledMeanwhileAndTheFilterSeesAMessageBox) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = Instance;
    wc.lpszClassName = "Owner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, Instance, nullptr);
    HWND other = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 300, 0, 200, 100, 0, 0, Instance, nullptr);
    SetActiveWindow(owner);
    // The list outlives a test, so it is emptied before the hook is set.
    FilterCodes.clear();
    FilterHook = SetWindowsHook(WH_MSGFILTER, RecordingFilter);

    // Each starts as the opposite of what is expected, so a step that never ran would fail the
    // checks.
    bool ownerEnabled = true, otherEnabled = false;
    Then([&] {
        // Only the box's owner is disabled; another window of the same program stays usable while
        // the box is up.
        ownerEnabled = IsWindowEnabled(owner);
        otherEnabled = IsWindowEnabled(other);
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(owner, "x", "y", MB_OK), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(otherEnabled);
    // By the time MessageBox returns, the owner has to be enabled and active again.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(FilterCodes, std::vector<int>{MSGF_MESSAGEBOX});

    // Without an owner no window is disabled.
    Then([&] {
        // The value is false from the first box, so a true one afterwards was read during this
        // second box.
        ownerEnabled = IsWindowEnabled(owner);
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(0, "x", "y", MB_OK), IDOK);
    EXPECT_TRUE(ownerEnabled);
    UnhookWindowsHook(WH_MSGFILTER, RecordingFilter);
    DestroyWindow(other);
    DestroyWindow(owner);
}

}  // namespace
