// The dialog manager: templates turned into windows, the modal loop, the
// dialog keyboard, DefDlgProc's defaults and the calls on dialog items.
//
// Most cases use tiny control classes of their own, so that what they see
// is the dialog manager's doing; the look is checked with the real ones.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "controls/dialog.h"
#include "support/png.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

using platform::controls::CreateDialogFromTemplate;
using platform::controls::DialogBoxFromTemplate;

// The test classes are registered under this handle and the dialogs are made with it, so the class
// names in the templates can be looked up in one place.
constexpr HINSTANCE Instance = 1;

// ---- tiny controls ------------------------------------------------------

struct ControlLog {
    std::vector<std::string> events;  // "<id>:<what>"
    // An edit with id 10 that gets the Tab key gives "10:key 9". The id is taken from the window,
    // so entries from controls of one class can be told apart.
    void Add(HWND hwnd, const std::string& what) { events.push_back(std::to_string(GetDlgCtrlID(hwnd)) + ":" + what); }
    bool Has(const std::string& e) const {
        for (const auto& x : events)
            if (x == e) return true;
        return false;
    }
};
// Global because a window procedure has no other way to reach the state of the running test. SetUp
// replaces it, so no test sees the events of an earlier one.
ControlLog Log;

// A push button or check box that answers as the real one does to what the
// dialog manager sends it, and clicks on the space bar.
LRESULT CALLBACK TestButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The low four bits of the style hold the button type. They are read anew at each message,
    // since BM_SETSTYLE may have changed them in between.
    DWORD type = DWORD(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
    switch (msg) {
    // From this answer the dialog manager learns which buttons may take the default look. A check
    // box answers with DLGC_BUTTON alone, so it is never treated as a push button.
    case WM_GETDLGCODE:
        if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case BM_SETSTYLE:
        // Only the type bits are exchanged, so WS_TABSTOP, WS_GROUP and WS_DISABLED survive. The
        // new type can be read back from the style, which is how the test of the default look sees
        // it.
        SetWindowLong(hwnd, GWL_STYLE, LONG((DWORD(GetWindowLong(hwnd, GWL_STYLE)) & ~0x0Fu) | wParam));
        return 0;
    case BM_GETCHECK:
        // The window's extra bytes hold two words: the check state at 0 and the font at 2.
        return GetWindowWord(hwnd, 0);
    case BM_SETCHECK:
        SetWindowWord(hwnd, 0, wParam);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            // The state flips before the parent is told, so a handler of the WM_COMMAND already
            // reads the new one. The exclusive or turns 0 into 1 and 1 into 0.
            if (type == BS_AUTOCHECKBOX) SetWindowWord(hwnd, 0, GetWindowWord(hwnd, 0) ^ 1);
            SendMessage(GetParent(hwnd), WM_COMMAND, GetDlgCtrlID(hwnd), MAKELPARAM(hwnd, BN_CLICKED));
        }
        return 0;
    case WM_SETFONT:
        SetWindowWord(hwnd, 2, wParam);
        return 0;
    case WM_GETFONT:
        return GetWindowWord(hwnd, 2);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// An edit that keeps the characters typed at it and notes keys and
// selections.
LRESULT CALLBACK TestEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        // DLGC_WANTCHARS makes a plain letter text rather than a mnemonic, DLGC_WANTARROWS keeps
        // the arrow keys from moving the focus, and DLGC_HASSETSEL asks for EM_SETSEL when the
        // dialog manager moves the focus here.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_CHAR: {
        char text[64];
        GetWindowText(hwnd, text, sizeof text);
        std::string s = text;
        // The character goes to the end, wherever a selection might be, as this edit keeps no
        // caret.
        s += char(wParam);
        SetWindowText(hwnd, s.c_str());
        return 0;
    }
    case WM_KEYDOWN:
        // The virtual key is noted as a decimal number: VK_F2 gives "key 113", VK_DOWN gives "key
        // 40".
        Log.Add(hwnd, "key " + std::to_string(wParam));
        return 0;
    case EM_SETSEL:
        Log.Add(hwnd, "selectall");
        return 0;
    case WM_SETFONT:
        SetWindowWord(hwnd, 2, wParam);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TestLabelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // DLGC_STATIC marks a control that takes no focus, so a mnemonic found on it passes on to the
    // control that follows.
    if (msg == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterTestClasses() {
    struct {
        const char* name;
        WNDPROC proc;
    } classes[] = {{"TButton", TestButtonProc}, {"TEdit", TestEditProc}, {"TLabel", TestLabelProc}};
    for (auto& c : classes) {
        WNDCLASS wc{};
        wc.lpfnWndProc = c.proc;
        // Room for the two words that the procedures keep at offsets 0 and 2.
        wc.cbWndExtra = 4;
        wc.hInstance = Instance;
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

// ---- the dialog procedure ----------------------------------------------

struct Procedure {
    // The result goes back as the answer to WM_INITDIALOG: TRUE lets the dialog manager place the
    // focus, FALSE leaves it where the function put it.
    std::function<BOOL(HWND, WPARAM)> init = [](HWND, WPARAM) { return TRUE; };
    // Left empty, WM_CTLCOLOR is answered with FALSE and the default colours apply.
    std::function<LRESULT(HWND, WORD ctlType)> color;
    // The wParam and lParam of each WM_COMMAND in order of arrival, that is the control's id and
    // the packed handle and notification code.
    std::vector<std::pair<int, LPARAM>> commands;
    // A command with one of these ids ends the dialog with that id as the result. Tests that go on
    // after a button press empty the list.
    std::vector<int> endOn = {IDOK, IDCANCEL};
    // Must be set before RunUser is sent or posted, for calling an empty function throws.
    std::function<void(HWND)> onUser;
    // Set at WM_INITDIALOG and not cleared at the end. A nested dialog with the same procedure
    // overwrites it.
    HWND dialog = 0;
};
Procedure Proc;

// The wParam is the id of the control to focus. Both numbers keep clear of DM_GETDEFID and
// DM_SETDEFID, which lie at the very start of the WM_USER range.
constexpr UINT FocusLater = WM_USER + 50;
constexpr UINT RunUser = WM_USER + 51;

BOOL CALLBACK TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // Stored before init is called. As long as it is 0, no dialog of this test has got as far
        // as WM_INITDIALOG.
        Proc.dialog = dialog;
        return Proc.init(dialog, wParam);
    case WM_CTLCOLOR:
        // The low word of lParam is the window to be coloured, the high word its CTLCOLOR type.
        // The answer is a brush handle passed back as a BOOL.
        return Proc.color ? BOOL(Proc.color(HWND(LOWORD(DWORD(lParam))), HIWORD(DWORD(lParam)))) : FALSE;
    case FocusLater:
        // The focus moves while a message is handled, as when a program
        // moves it itself.
        SetFocus(GetDlgItem(dialog, int(wParam)));
        return TRUE;
    case RunUser:
        Proc.onUser(dialog);
        return TRUE;
    case WM_COMMAND:
        // Noted before the ids are compared, so the command that ends the dialog is in the list
        // too.
        Proc.commands.emplace_back(int(wParam), lParam);
        for (int id : Proc.endOn)
            if (int(wParam) == id) EndDialog(dialog, id);
        return TRUE;
    }
    return FALSE;
}

std::vector<int> CommandIds() {
    std::vector<int> ids;
    for (auto& c : Proc.commands) ids.push_back(c.first);
    return ids;
}

int FocusId() { return GetDlgCtrlID(GetFocus()); }

// A form of the keyboard cases: a label and its edit, a check box, then
// the row of buttons as one group, the last of them disabled.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// The order is the tab order, and places and sizes are in dialog units. WS_GROUP opens a group
// that lasts until the next one: 100, 10 and 11 form the first, IDOK, 12, IDCANCEL and 13 the
// second.
const RcControl FormControls[] = {
    {100, "TLabel", Child | WS_GROUP, 4, 4, 40, 10, "&Name"},
    {10, "TEdit", Child | WS_TABSTOP | WS_BORDER, 50, 4, 80, 12, ""},
    {11, "TButton", Child | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 20, 80, 10, "&Check"},
    {IDOK, "TButton", Child | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 4, 40, 40, 14, "OK"},
    {12, "TButton", Child | WS_TABSTOP | BS_PUSHBUTTON, 50, 40, 40, 14, "&Apply"},
    {IDCANCEL, "TButton", Child | WS_TABSTOP | BS_PUSHBUTTON, 96, 40, 40, 14, "Cancel"},
    {13, "TButton", Child | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 142, 40, 40, 14, "&Zulu"},
};
constexpr DWORD DialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Number 900 at (10, 20), 190 by 60 units, in an 8 point font. The last number is the count of
// entries in FormControls and has to follow when a control is added.
const RcDialog Form{nullptr, 900, DialogStyle, 10, 20, 190, 60, "Form", "MS Sans Serif", 8, FormControls, 7};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is a member and so already exists here; the classes are registered
        // inside it.
        RegisterTestClasses();
        Proc = Procedure{};
        Log = ControlLog{};
    }
    // Does not return until the dialog has ended, or gives -1 if it could not be made. Whatever is
    // to happen meanwhile has to be queued with Keys or Then beforehand, and one of those steps
    // must end the dialog, unless init does.
    int Run(const RcDialog& t = Form, HWND owner = 0) {
        return DialogBoxFromTemplate(Instance, &t, owner, TestDialogProc, 0);
    }
    testenv::Environment env;
};

// Keys and Then do the same and differ only in what they tell the reader. A check gets a step of
// its own after the keys, so that the dialog's loop can handle the input in between.
void Keys(std::function<void()> press) { headless::Step(std::move(press)); }
void Then(std::function<void()> check) { headless::Step(std::move(check)); }
void ShiftTab() {
    // Shift is down before Tab arrives and is released after it, so that a later plain Tab goes
    // forward again.
    headless::KeyDown(VK_SHIFT);
    headless::Key(VK_TAB);
    headless::KeyUp(VK_SHIFT);
}
void Alt(char letter) {
    headless::KeyDown(VK_MENU);
    headless::Type(std::string(1, letter));
    headless::KeyUp(VK_MENU);
}

// ---- geometry and creation ----------------------------------------------

TEST_F(DialogTest, TemplateUnitsBecomePixelsOfTheDialogFont) {
    HWND hwnd = 0;
    RECT window{}, client{}, edit{};
    HFONT font = 0, editFont = 0;
    TEXTMETRIC tm{};
    // Everything is measured in here, because the windows and the font are gone once Run returns.
    Proc.init = [&](HWND d, WPARAM) {
        hwnd = d;
        GetWindowRect(d, &window);
        GetClientRect(d, &client);
        GetWindowRect(GetDlgItem(d, 10), &edit);
        font = HFONT(SendMessage(d, WM_GETFONT, 0, 0));
        editFont = HFONT(GetWindowWord(GetDlgItem(d, 10), 2));
        // A device context in memory is enough to measure the font. It is deleted at once, since
        // the counts of live objects are compared at the end.
        HDC dc = CreateCompatibleDC(0);
        SelectObject(dc, font);
        GetTextMetrics(dc, &tm);
        DeleteDC(dc);
        // Ending the dialog during WM_INITDIALOG is allowed. No step has to be queued then, and
        // the 42 still comes out as the result.
        EndDialog(d, 42);
        return TRUE;
    };
    // Taken before the dialog exists. The same counts afterwards show that its windows, its font
    // and its device contexts were all given back.
    platform::LiveCounts before = platform::GetLiveCounts();
    EXPECT_EQ(Run(), 42);

    ASSERT_NE(font, 0);
    EXPECT_EQ(editFont, font);
    // "MS Sans Serif" at 8 points comes out bold, as large as the System font.
    TEXTMETRIC system{};
    HDC dc = CreateCompatibleDC(0);
    GetTextMetrics(dc, &system);
    DeleteDC(dc);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmHeight, system.tmHeight);
    EXPECT_EQ(tm.tmAscent, system.tmAscent);
    // The average width of a character is 4 horizontal units and its height 8 vertical ones. With
    // a font 8 wide and 16 high, 190 by 60 units would give 380 by 120 pixels.
    int bx = tm.tmAveCharWidth, by = tm.tmHeight;
    ASSERT_GT(bx, 0);
    EXPECT_EQ(client.right, 190 * bx / 4);
    EXPECT_EQ(client.bottom, 60 * by / 8);
    // The client area stands at the template's place; frame and caption
    // lie round it.
    POINT origin{0, 0};
    EXPECT_FALSE(IsWindow(hwnd));
    // The frame is 4 pixels wide and the caption takes 19 more at the top. With the same 8 by 16
    // font the client area would start at (20, 40) and the window at (16, 17).
    EXPECT_EQ(window.left, 10 * bx / 4 - 4);
    EXPECT_EQ(window.top, 20 * by / 8 - 4 - 19);
    EXPECT_EQ(window.right - window.left, client.right + 8);
    EXPECT_EQ(window.bottom - window.top, client.bottom + 8 + 19);
    // Back from the window's corner to that of the client area, from which the places of the
    // controls count.
    origin.x = int16_t(window.left + 4);
    origin.y = int16_t(window.top + 4 + 19);
    EXPECT_EQ(edit.left, origin.x + 50 * bx / 4);
    EXPECT_EQ(edit.top, origin.y + 4 * by / 8);
    EXPECT_EQ(edit.right - edit.left, 80 * bx / 4);

    platform::LiveCounts after = platform::GetLiveCounts();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);
}

TEST_F(DialogTest, PositionCountsFromTheOwnersClientArea) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = Instance;
    wc.lpszClassName = "Owner";
    RegisterClass(&wc);
    HWND owner =
        CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 30, 40, 400, 300, 0, 0, Instance, nullptr);
    RECT client{};
    Proc.init = [&](HWND d, WPARAM) {
        // The client area's corner in screen coordinates, so the expected values need no allowance
        // for the dialog's own frame and caption.
        POINT p{0, 0};
        ClientToScreen(d, &p);
        client.left = p.x;
        client.top = p.y;
        EndDialog(d, 0);
        return TRUE;
    };
    int bx = 0, by = 0;
    platform::controls::FontBaseUnits(0, &bx, &by);
    // A count of 1 takes just the label from the array. With no font named, the base units come
    // from FontBaseUnits with a null font.
    const RcDialog plain{nullptr,      901, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 8, 16, 100, 40, "x", nullptr, 0,
                         FormControls, 1};
    Run(plain, owner);
    // Without DS_SETFONT the units are the system font's; the owner's
    // client area starts inside its 1-pixel border.
    EXPECT_EQ(client.left, 31 + 8 * bx / 4);
    EXPECT_EQ(client.top, 41 + 16 * by / 8);
    DestroyWindow(owner);
}

TEST_F(DialogTest, DialogsThatCannotBeMadeGiveMinusOne) {
    EXPECT_EQ(DialogBox(Instance, MAKEINTRESOURCE(9999), 0, TestDialogProc), -1);
    EXPECT_EQ(DialogBox(Instance, "NoSuchDialog", 0, TestDialogProc), -1);
    EXPECT_EQ(DialogBoxFromTemplate(Instance, nullptr, 0, TestDialogProc, 0), -1);

    // The same form that opens elsewhere now has to fail, first at the making of the dialog, then
    // at that of a window. Both must come out as -1.
    platform::ArmFault(platform::Fault::CreateDialog);
    EXPECT_EQ(Run(), -1);
    platform::ArmFault(platform::Fault::CreateWindow);
    EXPECT_EQ(Run(), -1);
    // A control whose class does not exist fails the whole dialog.
    const RcControl unknown[] = {{5, "NoSuchClass", Child, 0, 0, 10, 10, ""}};
    const RcDialog broken{nullptr, 902, DialogStyle, 0, 0, 50, 50, "x", "MS Sans Serif", 8, unknown, 1};
    platform::LiveCounts before = platform::GetLiveCounts();
    EXPECT_EQ(Run(broken), -1);
    // By the time the unknown class is met, the dialog window and its font may exist already. A
    // failed start has to take them down again.
    EXPECT_EQ(platform::GetLiveCounts().windows, before.windows);
    EXPECT_EQ(platform::GetLiveCounts().gdiObjects, before.gdiObjects);
    // Still 0, so in none of these cases did the procedure see WM_INITDIALOG.
    EXPECT_TRUE(Proc.dialog == 0);
}

// ---- WM_INITDIALOG and the focus -----------------------------------------

TEST_F(DialogTest, InitDialogTrueFocusesTheFirstTabStop) {
    int offered = 0;
    Proc.init = [&](HWND d, WPARAM first) {
        // The wParam of WM_INITDIALOG is the control that will get the focus if the answer is
        // TRUE. The label comes first in the template but is no tab stop, so the edit is offered.
        offered = GetDlgCtrlID(HWND(first));
        EXPECT_FALSE(IsWindowVisible(d));  // shown after WM_INITDIALOG
        return TRUE;
    };
    int focus = 0;
    Then([&] {
        focus = FocusId();
        EXPECT_TRUE(IsWindowVisible(Proc.dialog));
        EXPECT_EQ(GetActiveWindow(), Proc.dialog);
        EndDialog(Proc.dialog, 0);
    });
    Run();
    EXPECT_EQ(offered, 10);
    EXPECT_EQ(focus, 10);
    // The edit answers with DLGC_HASSETSEL, so its text is selected when the focus is given to it.
    EXPECT_TRUE(Log.Has("10:selectall"));
}

TEST_F(DialogTest, InitDialogFalseKeepsTheFocusTheProcedureSet) {
    Proc.init = [](HWND d, WPARAM) {
        // Cancel is not the first tab stop, so the focus can be here only if the dialog manager
        // left it alone.
        SetFocus(GetDlgItem(d, IDCANCEL));
        return FALSE;
    };
    int focus = 0;
    Then([&] {
        focus = FocusId();
        EndDialog(Proc.dialog, 0);
    });
    Run();
    EXPECT_EQ(focus, IDCANCEL);
}

TEST_F(DialogTest, HiddenDialogIsShownOnceItsStartIsHandled) {
    // The copy shares the array of controls with Form; only its own style changes.
    RcDialog hidden = Form;
    hidden.style &= ~WS_VISIBLE;
    bool visible = false;
    Then([&] {
        visible = IsWindowVisible(Proc.dialog);
        EndDialog(Proc.dialog, 0);
    });
    Run(hidden);
    EXPECT_TRUE(visible);
}

// ---- the keyboard ---------------------------------------------------------

TEST_F(DialogTest, TabAndShiftTabWalkTheEnabledTabStops) {
    // One entry from the start, five after Tab and two after Shift+Tab. Forward from the edit it
    // goes 11, IDOK, 12, IDCANCEL and round to 10; backward from there to IDCANCEL and 12.
    std::vector<int> seen;
    auto note = [&] { seen.push_back(FocusId()); };
    Then(note);
    for (int i = 0; i < 5; ++i) {
        Keys([] { headless::Key(VK_TAB); });
        Then(note);
    }
    Keys(ShiftTab);
    Then(note);
    Keys(ShiftTab);
    Then(note);
    Keys([] { headless::Key(VK_ESCAPE); });
    Run();
    // 13 is disabled; the label and the group box are no tab stops.
    EXPECT_EQ(seen, (std::vector<int>{10, 11, IDOK, 12, IDCANCEL, 10, IDCANCEL, 12}));
    // The tab key itself reaches no control.
    EXPECT_FALSE(Log.Has("10:key 9"));
}

TEST_F(DialogTest, ArrowsGoRoundTheGroupUnlessTheControlWantsThem) {
    std::vector<int> seen;
    auto note = [&] { seen.push_back(FocusId()); };
    Proc.init = [](HWND d, WPARAM) {
        SetFocus(GetDlgItem(d, IDOK));
        return FALSE;
    };
    // From OK, Down and Right lead to 12 and Cancel. The next Down skips the disabled 13 and wraps
    // to OK, Up goes back over it to Cancel, and Left to 12. The group on the upper rows is never
    // entered.
    for (WORD key : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_UP, VK_LEFT}) {
        Keys([key] { headless::Key(key); });
        Then(note);
    }
    // In the edit the arrows are the edit's.
    Keys([] {
        SetFocus(GetDlgItem(Proc.dialog, 10));
        headless::Key(VK_DOWN);
    });
    Then(note);
    Keys([] { headless::Key(VK_ESCAPE); });
    Run();
    EXPECT_EQ(seen, (std::vector<int>{12, IDCANCEL, IDOK, IDCANCEL, 12, 10}));
    EXPECT_TRUE(Log.Has("10:key 40"));
}

struct EnterCase {
    const char* name;
    int setDefId;         // 0: leave the template's
    bool disableDefault;  // the default button disabled
    int focusId;          // where the focus is when Enter comes
    // The ids expected in WM_COMMAND, in order; empty when Enter is to do nothing.
    std::vector<int> commands;
};

class EnterTest : public DialogTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterPressesTheDefaultButton) {
    const EnterCase& c = GetParam();
    // With no id ending the dialog, a second command for the same key would show up in the list as
    // well.
    Proc.endOn = {};
    Proc.init = [&c](HWND d, WPARAM) {
        // The default is set first, then disabled, and the focus comes last, so that each case
        // meets Enter in its final state.
        if (c.setDefId) SendMessage(d, DM_SETDEFID, WPARAM(c.setDefId), 0);
        if (c.disableDefault) EnableWindow(GetDlgItem(d, c.setDefId ? c.setDefId : IDOK), FALSE);
        SetFocus(GetDlgItem(d, c.focusId));
        return FALSE;
    };
    Keys([] { headless::Key(VK_RETURN); });
    Then([] { EndDialog(Proc.dialog, 0); });
    Run();
    EXPECT_EQ(CommandIds(), c.commands);
    EXPECT_FALSE(Log.Has("10:key 13"));
}

// A focused push button wins over the default one. If the default button is disabled, Enter does
// nothing: in the last case 12 is the disabled default and OK, though enabled, does not step in
// for it.
INSTANTIATE_TEST_SUITE_P(Cases, EnterTest,
                         ::testing::Values(EnterCase{"TemplateDefault", 0, false, 10, {IDOK}},
                                           EnterCase{"SetDefId", 12, false, 10, {12}},
                                           EnterCase{"FocusedPushButton", 0, false, IDCANCEL, {IDCANCEL}},
                                           EnterCase{"DisabledDefault", 0, true, 10, {}},
                                           EnterCase{"DisabledSetDefId", 12, true, 11, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, EscapeMeansCancelWithTheCancelButtonsHandle) {
    Keys([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(), IDCANCEL);
    ASSERT_EQ(Proc.commands.size(), 1u);
    EXPECT_EQ(Proc.commands[0].first, IDCANCEL);
    // The low word is the handle of the Cancel button, so the key looks to the procedure like a
    // click on it.
    EXPECT_NE(LOWORD(DWORD(Proc.commands[0].second)), 0);
    EXPECT_EQ(HIWORD(DWORD(Proc.commands[0].second)), BN_CLICKED);
}

TEST_F(DialogTest, CloseBecomesCancel) {
    // TestDialogProc has no case for WM_CLOSE. It answers FALSE, and the default handling is what
    // turns the close into the Cancel command.
    Keys([] {
        headless::KeyDown(VK_MENU);
        headless::Key(VK_F4);
        headless::KeyUp(VK_MENU);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
}

// The window manager's close command or a destroyed X window: as the system
// menu's Close, whose Cancel comes at once, not at the next input.
TEST_F(DialogTest, ClosedFromOutsideBecomesCancel) {
    // The handle is read when the step runs; while the step is being queued there is no dialog
    // yet.
    Keys([] { headless::CloseFromOutside(Proc.dialog); });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
}

TEST_F(DialogTest, MnemonicsPressButtonsAndFocusTheRest) {
    Proc.endOn = {};
    std::vector<int> focus;
    Keys([] { Alt('a'); });  // a push button: pressed, the focus stays
    Then([&] { focus.push_back(FocusId()); });
    Keys([] { Alt('n'); });  // a label: the edit after it
    Then([&] { focus.push_back(FocusId()); });
    // The capital finds "&Check" as a small letter would. "Cancel" has no mnemonic, so nothing
    // competes for the C.
    Keys([] { Alt('C'); });  // a check box: focused and clicked
    Then([&] { focus.push_back(FocusId()); });
    Keys([] { Alt('z'); });  // disabled: nothing
    Then([&] { focus.push_back(FocusId()); });
    Keys([] { headless::Type("a"); });  // the letter alone outside an edit
    Then([&] { focus.push_back(FocusId()); });
    Keys([] {
        SetFocus(GetDlgItem(Proc.dialog, 10));
        headless::Type("a");  // in the edit it is text
    });
    char typed[8] = "";
    UINT checked = 0;
    // Text and check state are read before EndDialog, as long as the controls exist.
    Then([&] {
        GetDlgItemText(Proc.dialog, 10, typed, sizeof typed);
        checked = IsDlgButtonChecked(Proc.dialog, 11);
        EndDialog(Proc.dialog, 0);
    });
    Run();
    // 12 from Alt+A, 11 from the check box and 12 again from the plain letter. The label, the
    // disabled button and the letter typed into the edit send no command.
    EXPECT_EQ(CommandIds(), (std::vector<int>{12, 11, 12}));
    EXPECT_EQ(focus, (std::vector<int>{10, 10, 11, 11, 11}));
    EXPECT_STREQ(typed, "a");
    EXPECT_EQ(checked, 1u);
}

TEST_F(DialogTest, FocusedPushButtonLooksDefaultWhileItHasTheFocus) {
    auto isDefault = [](int id) {
        return (GetWindowLong(GetDlgItem(Proc.dialog, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    };
    std::vector<std::string> looks;
    auto note = [&] {
        std::string s;
        // One letter for each of OK, Apply and Cancel, "D" for the one that looks default. "-D-"
        // means that Apply has the look.
        for (int id : {IDOK, 12, IDCANCEL}) s += isDefault(id) ? "D" : "-";
        looks.push_back(s);
        // Only the look moves with the focus. The id on record stays that of OK, which is why OK
        // gets the look back once the focus leaves the buttons.
        EXPECT_EQ(SendMessage(Proc.dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    };
    Then(note);  // the edit has the focus
    Keys([] { PostMessage(Proc.dialog, FocusLater, 12, 0); });
    Then(note);
    Keys([] { headless::Key(VK_TAB); });  // onto Cancel
    Then(note);
    Keys([] { PostMessage(Proc.dialog, FocusLater, 10, 0); });  // off the buttons
    Then(note);
    // Now the default itself changes while the focus is in the edit, so the look passes from OK to
    // Cancel. The last entry has just two letters, for these two buttons.
    Keys([] { SendMessage(Proc.dialog, DM_SETDEFID, IDCANCEL, 0); });
    Then([&] {
        looks.push_back(std::string(isDefault(IDOK) ? "D" : "-") + (isDefault(IDCANCEL) ? "D" : "-"));
        EXPECT_EQ(SendMessage(Proc.dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
        EndDialog(Proc.dialog, 0);
    });
    Run();
    EXPECT_EQ(looks, (std::vector<std::string>{"D--", "-D-", "--D", "D--", "-D"}));
}

TEST_F(DialogTest, NextDlgCtlTakesAHandleOrADirection) {
    std::vector<int> seen;
    // A nonzero lParam says that wParam is the handle of the control to focus. With lParam 0,
    // wParam is a direction instead: 0 for the next tab stop, otherwise the previous one.
    Keys([] { SendMessage(Proc.dialog, WM_NEXTDLGCTL, GetDlgItem(Proc.dialog, 12), 1); });
    Then([&] { seen.push_back(FocusId()); });
    Keys([] { SendMessage(Proc.dialog, WM_NEXTDLGCTL, 0, 0); });
    Then([&] { seen.push_back(FocusId()); });
    Keys([] { SendMessage(Proc.dialog, WM_NEXTDLGCTL, 1, 0); });
    Then([&] {
        seen.push_back(FocusId());
        EndDialog(Proc.dialog, 0);
    });
    Run();
    EXPECT_EQ(seen, (std::vector<int>{12, IDCANCEL, 12}));
}

// ---- the loop ---------------------------------------------------------------

HHOOK FilterHook;
std::vector<std::pair<int, WPARAM>> Filtered;  // code, key of WM_KEYDOWN

LRESULT CALLBACK RecordingFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // A negative code has to be passed on without a look at the message. Key releases are not
    // noted, so each key pressed gives one entry.
    if (code >= 0 && msg->message == WM_KEYDOWN) {
        Filtered.emplace_back(code, msg->wParam);
        // A result other than 0 tells the loop that the message is dealt with, so F2 is noted here
        // but never reaches the edit.
        if (msg->wParam == VK_F2) return 1;
    }
    return DefHookProc(code, wParam, lParam, &FilterHook);
}

TEST_F(DialogTest, MessageFilterSeesTheKeysAndMayDropThem) {
    Filtered.clear();
    FilterHook = SetWindowsHook(WH_MSGFILTER, RecordingFilter);
    Keys([] {
        headless::Key(VK_F2);
        headless::Key(VK_F3);
    });
    Keys([] { headless::Key(VK_ESCAPE); });
    Run();
    UnhookWindowsHook(WH_MSGFILTER, RecordingFilter);
    EXPECT_EQ(Filtered, (std::vector<std::pair<int, WPARAM>>{
                            {MSGF_DIALOGBOX, VK_F2}, {MSGF_DIALOGBOX, VK_F3}, {MSGF_DIALOGBOX, VK_ESCAPE}}));
    EXPECT_FALSE(Log.Has("10:key 113"));
    EXPECT_TRUE(Log.Has("10:key 114"));
}

int Ticks;
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) ++Ticks;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeOwner() {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = Instance;
    wc.lpszClassName = "TickingOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("TickingOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, Instance, nullptr);
    // Made active now, so that the activation can be seen to come back to it after the dialog. The
    // caller destroys the window.
    SetActiveWindow(owner);
    return owner;
}

TEST_F(DialogTest, OwnerIsDisabledMeanwhileAndActiveAfter) {
    HWND owner = MakeOwner();
    Ticks = 0;
    SetTimer(owner, 1, 100, nullptr);
    bool ownerEnabled = true;
    HWND owned = 0;
    Then([&] {
        ownerEnabled = IsWindowEnabled(owner);
        owned = GetWindow(Proc.dialog, GW_OWNER);
    });
    // Over 1000 milliseconds a timer of 100 can tick ten times. Nine are asked for, which leaves
    // room for the one at the very end.
    headless::StepAfter(1000, [] { EndDialog(Proc.dialog, 7); });
    EXPECT_EQ(Run(Form, owner), 7);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(owned, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The owner's timer went on ticking while the dialog ran.
    EXPECT_GE(Ticks, 9);
    KillTimer(owner, 1);
    DestroyWindow(owner);
}

TEST_F(DialogTest, NestedDialogGivesTheFocusBackToTheControlThatHadIt) {
    int inner = -2, focusAfter = 0;
    bool outerEnabledDuring = true;
    HWND activeAfter = 0;
    Proc.init = [](HWND d, WPARAM) {
        // Applies to both dialogs. In the outer one, 11 is not the first tab stop, so finding the
        // focus there again shows that it was remembered.
        SetFocus(GetDlgItem(d, 11));
        return FALSE;
    };
    Proc.onUser = [&](HWND outer) {
        // Queued before the inner dialog starts, because the call that starts it does not return
        // until its own loop has ended.
        Then([&, outer] {
            outerEnabledDuring = IsWindowEnabled(outer);
            headless::Key(VK_ESCAPE);
        });
        inner = DialogBoxFromTemplate(Instance, &Form, outer, TestDialogProc, 0);
        // The inner dialog stored its own handle at WM_INITDIALOG; the steps that follow need the
        // outer one again.
        Proc.dialog = outer;
        focusAfter = FocusId();
        activeAfter = GetActiveWindow();
        // Queued only now, so that this Escape goes to the outer dialog and not to the inner one.
        Keys([] { headless::Key(VK_ESCAPE); });
    };
    HWND outer = 0;
    Keys([&] {
        outer = Proc.dialog;
        PostMessage(outer, RunUser, 0, 0);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_FALSE(outerEnabledDuring);
    EXPECT_EQ(focusAfter, 11);
    // Without this, two handles of 0 would pass as equal.
    EXPECT_NE(activeAfter, 0);
    EXPECT_EQ(activeAfter, outer);
}

TEST_F(DialogTest, QuitEndsTheLoopAndIsPostedAgain) {
    Keys([] { PostQuitMessage(3); });
    // Nobody called EndDialog, so the result is 0. The quit message with its exit code 3 is left
    // in the queue for the program's own loop.
    EXPECT_EQ(Run(), 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

// ---- calls on items -------------------------------------------------------

struct IntCase {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
};

TEST_F(DialogTest, GetDlgItemIntReadsSixteenBitNumbers) {
    // A dialog without a loop: the calls are made on it directly, and it has to be destroyed at
    // the end.
    HWND d = CreateDialogFromTemplate(Instance, &Form, 0, TestDialogProc, 0);
    ASSERT_NE(d, 0);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "12abc" gives 12. Signed numbers run from -32768, returned as 0x8000, to 32767, unsigned
    // ones from 0 to 65535. Beyond that the result is 0 with the flag FALSE.
    const IntCase cases[] = {
        {"123", FALSE, 123, TRUE},    {"  42", FALSE, 42, TRUE},     {"\t7", TRUE, 7, TRUE},
        {"-5", TRUE, UINT(-5), TRUE}, {"-5", FALSE, 0, FALSE},       {"", FALSE, 0, FALSE},
        {"abc", TRUE, 0, FALSE},      {"-", TRUE, 0, FALSE},         {"12abc", FALSE, 12, TRUE},
        {"32767", TRUE, 32767, TRUE}, {"32768", TRUE, 0, FALSE},     {"-32768", TRUE, 0x8000, TRUE},
        {"-32769", TRUE, 0, FALSE},   {"32768", FALSE, 32768, TRUE}, {"65535", FALSE, 65535, TRUE},
        {"65536", FALSE, 0, FALSE},   {"999999", FALSE, 0, FALSE},
    };
    for (const IntCase& c : cases) {
        SetDlgItemText(d, 10, c.text);
        // Neither TRUE nor FALSE, so a flag that was not written would be noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(d, 10, &translated, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
    // The edit still holds "999999" from the last case, hence the 0.
    EXPECT_EQ(GetDlgItemInt(d, 10, nullptr, FALSE), 0u);  // no flag to set

    char text[16];
    SetDlgItemInt(d, 10, 65535, FALSE);
    GetDlgItemText(d, 10, text, sizeof text);
    EXPECT_STREQ(text, "65535");
    // The same sixteen bits, 0xFFFF, are written as -1 when they are taken as signed.
    SetDlgItemInt(d, 10, 65535, TRUE);
    GetDlgItemText(d, 10, text, sizeof text);
    EXPECT_STREQ(text, "-1");
    DestroyWindow(d);
}

TEST_F(DialogTest, ItemCallsReachTheControlById) {
    HWND d = CreateDialogFromTemplate(Instance, &Form, 0, TestDialogProc, 0);
    ASSERT_NE(d, 0);
    HWND check = GetDlgItem(d, 11);
    EXPECT_EQ(GetDlgCtrlID(check), 11);
    // An id that no control has gives 0, and the calls below that name 999 give 0 as well.
    EXPECT_EQ(GetDlgItem(d, 999), 0);
    EXPECT_EQ(GetDlgCtrlID(d), 0);
    CheckDlgButton(d, 11, 1);
    EXPECT_EQ(IsDlgButtonChecked(d, 11), 1u);
    EXPECT_EQ(SendDlgItemMessage(d, 11, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(d, 999, BM_GETCHECK, 0, 0), 0);

    char text[8] = "x";
    EXPECT_EQ(GetDlgItemText(d, 999, text, sizeof text), 0);
    // The buffer held "x" before; for a control that does not exist it is emptied, not left as it
    // was.
    EXPECT_STREQ(text, "");
    SetDlgItemText(d, 12, "Anwenden");
    // Eight bytes hold seven characters and the closing zero.
    EXPECT_EQ(GetDlgItemText(d, 12, text, sizeof text), 7);  // cut to the buffer
    EXPECT_STREQ(text, "Anwende");

    // A start of 0 means from the outside: forward gives the first tab stop, backward the last.
    // That is Cancel, since 13 after it is disabled.
    EXPECT_EQ(GetNextDlgTabItem(d, 0, FALSE), GetDlgItem(d, 10));
    EXPECT_EQ(GetNextDlgTabItem(d, 0, TRUE), GetDlgItem(d, IDCANCEL));
    // Cancel is followed by the disabled 13, which is skipped, and the search goes back to the
    // start of the group.
    EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, IDCANCEL), FALSE), GetDlgItem(d, IDOK));
    // A group takes its labels along.
    EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 10), TRUE), GetDlgItem(d, 100));
    EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 11), FALSE), GetDlgItem(d, 100));

    LONG units = GetDialogBaseUnits();
    int bx = 0, by = 0;
    platform::controls::FontBaseUnits(0, &bx, &by);
    // The width is in the low word and the height in the high word, both those of the system font
    // and not of this dialog's font.
    EXPECT_EQ(units, MAKELONG(WORD(bx), WORD(by)));
    // Mapped with the dialog's own font. At 8 by 16 pixels this rectangle would become 8, 16, 80,
    // 32.
    RECT r{4, 8, 40, 16};
    MapDialogRect(d, &r);
    HFONT font = HFONT(SendMessage(d, WM_GETFONT, 0, 0));
    platform::controls::FontBaseUnits(font, &bx, &by);
    EXPECT_EQ(r.left, 4 * bx / 4);
    EXPECT_EQ(r.top, 8 * by / 8);
    EXPECT_EQ(r.right, 40 * bx / 4);
    EXPECT_EQ(r.bottom, 16 * by / 8);
    DestroyWindow(d);
}

}  // namespace

namespace {

// ---- the program's templates and the look ------------------------------

BOOL CALLBACK GreyLikeTheConfigurationDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        Proc.dialog = dialog;
        SetDlgItemInt(dialog, 2010, 10, FALSE);
        CheckDlgButton(dialog, 118, 1);
        return TRUE;
    case WM_CTLCOLOR: {
        WORD type = HIWORD(DWORD(lParam));
        bool white = type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX;
        // The background behind the text gets the same colour as the brush that fills the control,
        // or the letters would stand in boxes of another shade.
        SetBkColor(HDC(wParam), white ? RGB(255, 255, 255) : RGB(192, 192, 192));
        return BOOL(GetStockObject(white ? WHITE_BRUSH : LTGRAY_BRUSH));
    }
    case RunUser:
        // Has a loop of its own, so this case returns only after the box has been closed.
        MessageBox(dialog, "Hallo", "Titel", MB_OK);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

uint32_t ScreenAt(int x, int y) { return headless::Screen().at(x, y); }

TEST_F(DialogTest, ProgramTemplatesAreFoundByNumberAndByName) {
    Proc.init = [](HWND d, WPARAM) {
        EndDialog(d, 5);
        return TRUE;
    };
    // The case of a name does not matter, and "#2003" means the same as the number 2003. The
    // result 5 shows that the dialog really ran, for a template not found gives -1.
    EXPECT_EQ(DialogBox(Instance, "sDiR", 0, TestDialogProc), 5);
    EXPECT_EQ(DialogBox(Instance, "#2003", 0, TestDialogProc), 5);
    EXPECT_EQ(DialogBox(Instance, MAKEINTRESOURCE(2003), 0, TestDialogProc), 5);
}

TEST_F(DialogTest, ConfigurationDialogHasTheLookOfItsTime) {
    RECT window{};
    uint32_t captionActive = 0, captionInactive = 0, face = 0, frame = 0, band = 0, menuBox = 0;
    uint32_t menuBar = 0, menuBarGrayed = 0, bandInactive = 0;
    std::set<uint32_t> colours;
    // Offsets count from the window's corner. They hold only after the first step has filled in
    // window, which is captured by reference.
    auto at = [&](int dx, int dy) { return ScreenAt(window.left + dx, window.top + dy); };
    Then([&] {
        GetWindowRect(Proc.dialog, &window);
        EXPECT_TRUE(testpng::WriteScreen("dialog_configure.png"));
        // One picture serves for all the pixels below, instead of a new one for each.
        platform::Surface screen = headless::Screen();
        for (int y = window.top; y < window.bottom; ++y)
            for (int x = window.left; x < window.right; ++x) colours.insert(screen.at(x, y));
        captionActive = at(60, 8);
        frame = at(0, 40);
        band = at(1, 40);
        menuBox = at(5, 5);
        menuBar = at(8, 12);
        // Right of the OK button, half-way down: only the face.
        RECT client;
        GetClientRect(Proc.dialog, &client);
        // Four pixels in from the right edge of the client area. The casts are there because a
        // POINT holds sixteen-bit numbers.
        POINT p{int16_t(client.right - 4), int16_t(client.bottom / 2)};
        ClientToScreen(Proc.dialog, &p);
        face = ScreenAt(p.x, p.y);
        // With Close greyed, the same point of the menu box must no longer be white. The reset
        // just below brings the standard menu back before the dialog goes on.
        EnableMenuItem(GetSystemMenu(Proc.dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        menuBarGrayed = at(8, 12);
        GetSystemMenu(Proc.dialog, TRUE);
        // A message box over it takes the activation and the active look.
        PostMessage(Proc.dialog, RunUser, 0, 0);
    });
    Then([&] {
        captionInactive = at(60, 8);
        bandInactive = at(1, 40);
        // Return closes the message box, whose loop is running at this point. The Escape queued
        // next then ends the dialog underneath.
        headless::Key(VK_RETURN);
    });
    Keys([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(DialogBox(Instance, MAKEINTRESOURCE(2003), 0, GreyLikeTheConfigurationDialog), IDCANCEL);
    // Text, frames and faces in the few colours of the scheme: no glyph
    // has a blended edge, and the focus rectangle inverts within them.
    std::set<uint32_t> scheme{0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000080};
    for (uint32_t c : colours) EXPECT_TRUE(scheme.count(c)) << std::hex << c;
    // Each colour found is in the scheme, and as the numbers are equal, each colour of the scheme
    // also occurs.
    EXPECT_EQ(colours.size(), scheme.size());
    EXPECT_EQ(captionActive, 0x000080u);
    EXPECT_EQ(captionInactive, 0xFFFFFFu);
    EXPECT_EQ(frame, 0x000000u);
    EXPECT_EQ(band, 0x000080u);
    EXPECT_EQ(bandInactive, 0xC0C0C0u);
    EXPECT_EQ(menuBox, 0xC0C0C0u);
    EXPECT_EQ(menuBar, 0xFFFFFFu);
    EXPECT_NE(menuBarGrayed, 0xFFFFFFu);
    EXPECT_EQ(face, 0xC0C0C0u);
}

TEST_F(DialogTest, FaceIsWhiteUnlessTheProcedureColoursIt) {
    for (bool coloured : {false, true}) {
        // Clears the handle and the colour function left from the round before.
        Proc = Procedure{};
        if (coloured)
            Proc.color = [](HWND, WORD type) {
                // Only the dialog's own face gets a brush. For the controls the 0 means that the
                // defaults stay.
                return type == CTLCOLOR_DLG ? LRESULT(GetStockObject(LTGRAY_BRUSH)) : 0;
            };
        uint32_t face = 0;
        Then([&] {
            // Client coordinates in pixels, nearer to the corner than the label, which begins 4
            // units in.
            POINT p{2, 2};  // no control there
            ClientToScreen(Proc.dialog, &p);
            face = ScreenAt(p.x, p.y);
            EndDialog(Proc.dialog, 0);
        });
        Run();
        EXPECT_EQ(face, coloured ? 0xC0C0C0u : 0xFFFFFFu);
    }
}

}  // namespace
