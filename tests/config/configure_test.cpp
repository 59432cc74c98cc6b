// The configuration dialog, as the program runs it with no switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/faults.h"
#include "password/password.h"
#include "res/sdir.h"
#include "shell/shell.h"
#include "support/testenv.h"

namespace {

// Runs the configuration dialog headlessly from WinMain to its close and checks what it shows and
// what it leaves in control.ini. A test writes a profile if it needs one, queues its steps and
// calls Run, inside which the steps work the dialog in order; what they see goes into locals that
// are compared once Run is back. The last step has to close the dialog, or Run would not return.
// When a step opens the chooser, the password dialog or a message, the step queued next acts on
// that window. The parameterized suites put tables of values through the same fixture.
class Configure : public ::testing::Test {
protected:
    void SetUp() override {
        // Drive C is a temporary directory, mapped by platform.ini, with Bilder as the one place
        // the chooser can walk into.
        std::filesystem::create_directories(c.path() + "/Bilder");
        testenv::WriteFile(env.path("platform.ini"), "[Drives]\nC=" + c.path() + "\n");
    }

    // Has to come before Run, as the dialog takes its first values from this file. A test that
    // leaves it out starts without a control.ini.
    void Profile(const std::string& text) { testenv::WriteFile(env.path("control.ini"), text); }
    std::string ProfileBytes() const { return testenv::ReadFile(env.path("control.ini")); }

    // The dialog is modal, so this returns only when it has closed. Steps queued after the call
    // would come too late.
    int Run() {
        // An empty string stands for no switch; data() gives WinMain a writable, terminated
        // buffer.
        std::string line;
        return WinMain(0x0100, 0, line.data(), SW_SHOWNORMAL);
    }

    // Asks anew at each call, so it means whichever window is active at that moment. While the
    // chooser or a message is up it is not the configuration dialog.
    static HWND Dialog() { return GetActiveWindow(); }
    static std::string Field(int id) {
        char text[64] = "";
        GetDlgItemText(Dialog(), id, text, sizeof text);
        return text;
    }
    // Types into the interval field, as the user does: the field gets the
    // focus with its text selected, and what is typed replaces it. The keys
    // arrive after the step, so nothing else may move the focus in it.
    static void TypeInterval(const std::string& text) {
        SetFocus(GetDlgItem(Dialog(), IDC_INTERVAL));
        // The range 0 to 0xFFFF takes in the whole text, however long it is.
        SendDlgItemMessage(Dialog(), IDC_INTERVAL, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        // Deleting first matters for the empty entry: typing nothing would leave the old number in
        // place.
        headless::Key(VK_DELETE);
        headless::Type(text);
    }
    // The space is handled after the step ends, so the new mark can be seen only from the next
    // step on.
    static void ToggleProtection() {
        SetFocus(GetDlgItem(Dialog(), IDC_PROTECTED));
        headless::Key(VK_SPACE);
    }
    // Sent, not typed, so OK acts at once and overtakes keys still waiting. After typing in the
    // same step, use the Return key instead, which queues behind the characters.
    static void PressOk() { SendMessage(Dialog(), WM_COMMAND, IDOK, 0); }
    // In the chooser: walk into Bilder, then OK.
    static void ChooseBilder() {
        HWND list = GetDlgItem(GetActiveWindow(), IDC_DIRLIST);
        // Starting at -1 searches the list from its top.
        int index = int(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM) "[Bilder]"));
        SendMessage(list, LB_SETCURSEL, WPARAM(index), 0);
        // Selecting by message notifies nobody, so the double-click is reported by hand: the
        // list's handle in the low word, the notification code in the high word.
        SendMessage(GetActiveWindow(), WM_COMMAND, IDC_DIRLIST, MAKELPARAM(list, LBN_DBLCLK));
        headless::Key(VK_RETURN);
    }

    testenv::Environment env;
    testenv::TempDir c;
};

// Reading does not correct the number, storing does: 5 is shown as 5, and OK without any edit
// turns it into 8.
TEST_F(Configure, AStoredIntervalIsShownAsReadAndStoredByTheRule) {
    Profile("[ScreenSaver.Tessaline]\nSpeed=5\n");
    std::string shown;
    headless::Step([&] {
        shown = Field(IDC_INTERVAL);
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(shown, "5");
    char speed[16];
    // The empty default keeps a missing key apart from a stored 8.
    GetPrivateProfileString("ScreenSaver.Tessaline", "Speed", "", speed, sizeof speed, "control.ini");
    EXPECT_STREQ(speed, "8");
}

struct Interval {
    const char* typed;
    const char* stored;
};

class IntervalEntry : public Configure, public ::testing::WithParamInterface<Interval> {};

TEST_P(IntervalEntry, IsStoredByTheSpeedRule) {
    headless::Step([] {
        // The Return goes into the queue behind the typed characters, so the field is complete
        // when OK reads it.
        TypeInterval(GetParam().typed);
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 1);
    char speed[16];
    GetPrivateProfileString("ScreenSaver.Tessaline", "Speed", "", speed, sizeof speed, "control.ini");
    EXPECT_STREQ(speed, GetParam().stored);
}

// From 8 to 32767 the number is stored as typed. Everything else in the table becomes 8, and so
// does 32768: it falls back to the smallest value and is not cut to the largest. The cases are
// named by index because the empty entry would give an empty test name.
INSTANTIATE_TEST_SUITE_P(Table, IntervalEntry,
                         ::testing::Values(Interval{"9", "9"}, Interval{"8", "8"}, Interval{"0", "8"},
                                           Interval{"32767", "32767"}, Interval{"32768", "8"}, Interval{"", "8"},
                                           Interval{"abc", "8"}),
                         [](const auto& info) { return "entry" + std::to_string(info.index); });

TEST_F(Configure, OkWritesThePathTheFlagAndTheSpeedInThatOrder) {
    // Typing and toggling need separate steps: the toggle moves the focus at once, and the waiting
    // digits would go to the check box.
    headless::Step([] { TypeInterval("12"); });
    headless::Step([] { ToggleProtection(); });
    headless::Step([] { PressOk(); });
    EXPECT_EQ(Run(), 1);
    // There was no file before, so the bytes show both the order of the writes and that nothing
    // else was written. Path is the default, as no directory was chosen.
    EXPECT_EQ(ProfileBytes(), "[ScreenSaver.Tessaline]\nPath=C:\\\nPWProtected=1\nSpeed=12\n");
}

TEST_F(Configure, TheFlagIsWrittenAsZeroWhenTheBoxIsClear) {
    Profile("[ScreenSaver.Tessaline]\nPWProtected=1\n");
    headless::Step([] { ToggleProtection(); });
    headless::Step([] { PressOk(); });
    EXPECT_EQ(Run(), 1);
    // The default 7 is neither of the two flag values, so a key that was removed instead of set to
    // 0 would show.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "PWProtected", 7, "control.ini"), 0u);
    // Reading as a number would also give 0 for text that is no number, so the line itself is
    // looked for.
    EXPECT_NE(ProfileBytes().find("PWProtected=0\n"), std::string::npos);
}

TEST_F(Configure, TheSetPasswordButtonFollowsTheMark) {
    std::vector<bool> enabled, checked;
    auto look = [&] {
        enabled.push_back(IsWindowEnabled(GetDlgItem(Dialog(), IDC_SETPASSWORD)));
        checked.push_back(IsDlgButtonChecked(Dialog(), IDC_PROTECTED) != 0);
    };
    headless::Step([&] {
        look();
        ToggleProtection();
    });
    headless::Step([&] {
        look();
        // The focus is still on the check box from the step before, so a space alone clears it
        // again.
        headless::Key(VK_SPACE);
    });
    headless::Step([&] {
        look();
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(checked, enabled);
}

// Whatever number is stored, the box shows it as on or off, and each click
// turns it over; the button and OK follow the mark.
struct StoredFlag {
    // The text as it stands in the profile, which need not be a number; it also forms part of the
    // test name.
    const char* stored;
    bool on;
};

// Found by GoogleTest when it prints the parameter, so that a failure names the stored text.
void PrintTo(const StoredFlag& f, std::ostream* os) { *os << "PWProtected=" << f.stored; }

class ProtectionFlag : public Configure, public ::testing::WithParamInterface<StoredFlag> {};

TEST_P(ProtectionFlag, ShowsAsStoredAndEveryClickTurnsItOver) {
    Profile(std::string("[ScreenSaver.Tessaline]\nPWProtected=") + GetParam().stored + "\n");
    std::vector<bool> checked, enabled;
    auto look = [&] {
        checked.push_back(IsDlgButtonChecked(Dialog(), IDC_PROTECTED) != 0);
        enabled.push_back(IsWindowEnabled(GetDlgItem(Dialog(), IDC_SETPASSWORD)) != 0);
    };
    // These steps run inside Run, when the loop is long over. They may refer to the vectors and to
    // look, which outlive Run, but not to the loop variable.
    for (int click = 0; click < 3; ++click) {
        headless::Step([&] {
            look();
            ToggleProtection();
        });
    }
    headless::Step([&] {
        look();
        PressOk();
    });
    EXPECT_EQ(Run(), 1);
    const bool on = GetParam().on;
    // Four looks with three clicks between them. For a stored 2 they give on, off, on, off.
    EXPECT_EQ(checked, (std::vector<bool>{on, !on, on, !on}));
    EXPECT_EQ(enabled, checked);
    // Three clicks leave the opposite of the stored state, and OK writes it as plain 0 or 1: a
    // stored 65535 ends as 0, "nein" as 1.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "PWProtected", 7, "control.ini"), on ? 0u : 1u);
}

// The numbers above 1 show that the mark is turned over as a whole: flipping only the lowest bit
// of 3 would give 2, which is still on. "nein" has no leading digits and reads as 0.
INSTANTIATE_TEST_SUITE_P(Table, ProtectionFlag,
                         ::testing::Values(StoredFlag{"0", false}, StoredFlag{"1", true}, StoredFlag{"2", true},
                                           StoredFlag{"3", true}, StoredFlag{"65535", true}, StoredFlag{"nein", false}),
                         [](const auto& info) { return std::string("stored_") + info.param.stored; });

TEST_F(Configure, CancelAfterChoosingOrTogglingLeavesTheFileAsItWas) {
    // PWProtected is missing and a comment stands on top, so an added key or a rewritten file
    // would show in the bytes.
    Profile("; von Hand\n[ScreenSaver.Tessaline]\nPath=C:\\\nSpeed=20\n");
    std::string before = ProfileBytes();
    headless::Step([] { ToggleProtection(); });
    // The chooser is modal and runs inside this SendMessage; the next step is carried out while
    // this one still waits.
    headless::Step([] { SendMessage(Dialog(), WM_COMMAND, IDC_CHOOSEDIR, 0); });
    headless::Step([] { ChooseBilder(); });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ProfileBytes(), before);
}

// The password dialog stores on its own OK, so the outer Escape takes back the mark but not the
// password.
TEST_F(Configure, APasswordSetInTheSubDialogStaysAfterCancel) {
    int focusAfter = 0;
    // The button is enabled only while the box is marked, so the mark comes first, as it must for
    // a user.
    headless::Step([] { ToggleProtection(); });
    headless::Step([] { SendMessage(Dialog(), WM_COMMAND, IDC_SETPASSWORD, 0); });
    headless::Step([] {
        headless::Type("sonne");
        headless::Key(VK_TAB);
        headless::Type("sonne");
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        focusAfter = GetDlgCtrlID(GetFocus());
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    std::string stored = "sonne";
    // Scrambles in place, to get the form in which the password is expected in the profile.
    ScramblePassword(stored.data());
    char value[32] = "";
    // The password is in the section ScreenSaver, not in the saver's own section where the other
    // settings are.
    GetPrivateProfileString("ScreenSaver", "Password", "", value, sizeof value, "control.ini");
    EXPECT_EQ(std::string(value), stored);
    EXPECT_EQ(focusAfter, IDOK);
    // Getting the default back means the key was never written.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "PWProtected", 7, "control.ini"), 7u);
}

TEST_F(Configure, TheFocusIsOnOkAfterTheChooser) {
    int focusAfter = 0;
    // Moves the focus away from OK first, so that finding it there later is the work of the
    // chooser's return.
    headless::Step([] { SetFocus(GetDlgItem(Dialog(), IDC_INTERVAL)); });
    headless::Step([] { SendMessage(Dialog(), WM_COMMAND, IDC_CHOOSEDIR, 0); });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    headless::Step([&] {
        focusAfter = GetDlgCtrlID(GetFocus());
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(focusAfter, IDOK);
}

TEST_F(Configure, SettingsThatCannotBeStoredAreToldAndTheDialogStays) {
    std::string caption;
    bool stillOpen = false;
    headless::Step([] {
        // Armed inside the step, right before OK, so that the writes of this OK are the ones it
        // meets.
        platform::ArmFault(platform::Fault::ProfileWrite, 3);
        PressOk();
    });
    headless::Step([&] {
        char text[64] = "";
        GetWindowText(GetActiveWindow(), text, sizeof text);
        caption = text;
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        // Only a window with the interval field counts as the dialog; had it closed behind the
        // message, the lookup would give 0.
        stillOpen = GetDlgItem(Dialog(), IDC_INTERVAL) != 0;
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(caption, "Tessaline");
    EXPECT_TRUE(stillOpen);
    // Not even an empty file may be left where none was.
    EXPECT_FALSE(testenv::FileExists(env.path("control.ini")));
}

// A failed OK leaves control.ini with all the old values, whichever of the
// three writes fails, and Abbrechen afterwards keeps them.
struct FailedWrite {
    const char* name;
    const char* before;  // control.ini when the dialog opens
    bool choose;         // walk into Bilder, so that Path changes too
    int after;           // writes that work before the one that fails
};

void PrintTo(const FailedWrite& f, std::ostream* os) { *os << f.name; }

// Holds none of the three keys, so after a failed OK they have to be absent again, not empty or
// zero.
constexpr char NoKeys[] = "[Andere]\nWert=1\n";
// Holds all three keys with values that differ from what the test enters: C:\Bilder, 1 and 12.
// Whichever new value stayed behind would show.
constexpr char AllKeys[] = "; von Hand\n[ScreenSaver.Tessaline]\nPath=C:\\\nPWProtected=0\nSpeed=20\n";

class FailedOk : public Configure, public ::testing::WithParamInterface<FailedWrite> {
protected:
    static std::string Stored(const char* key) {
        char value[300] = "";
        // The default "(none)" tells a missing key from one with an empty value.
        GetPrivateProfileString("ScreenSaver.Tessaline", key, "(none)", value, sizeof value, "control.ini");
        return value;
    }
    static std::vector<std::string> Values() { return {Stored("Path"), Stored("PWProtected"), Stored("Speed")}; }
};

TEST_P(FailedOk, LeavesAllTheOldValues) {
    const FailedWrite& f = GetParam();
    Profile(f.before);
    const std::vector<std::string> before = Values();
    if (f.choose) {
        headless::Step([] { SendMessage(Dialog(), WM_COMMAND, IDC_CHOOSEDIR, 0); });
        headless::Step([] { ChooseBilder(); });
    }
    headless::Step([] { TypeInterval("12"); });
    headless::Step([] { ToggleProtection(); });
    headless::Step([&] {
        platform::ArmFault(platform::Fault::ProfileWrite, 1, f.after);
        PressOk();
    });
    std::vector<std::string> afterFailure;
    headless::Step([&] {
        // Read while the message is still up, so the old values must be back before the user is
        // told.
        afterFailure = Values();
        headless::Key(VK_RETURN);  // the message
    });
    bool stillOpen = false;
    headless::Step([&] {
        stillOpen = GetDlgItem(Dialog(), IDC_INTERVAL) != 0;
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(afterFailure, before);
    EXPECT_EQ(Values(), before);
    // Compares addresses, which works because the table rows point at this very array.
    if (f.before == AllKeys) {
        EXPECT_EQ(ProfileBytes(), AllKeys);
    }
    // Wert belongs to the section Andere and must not turn up in the saver's own.
    EXPECT_EQ(Stored("Wert"), "(none)");
}

// By the order Path, PWProtected, Speed, the numbers 0, 1 and 2 let each key fail once. With 2,
// two values are already written and have to be taken back.
INSTANTIATE_TEST_SUITE_P(Table, FailedOk,
                         ::testing::Values(FailedWrite{"NewKeysFirstWrite", NoKeys, false, 0},
                                           FailedWrite{"NewKeysSecondWrite", NoKeys, false, 1},
                                           FailedWrite{"NewKeysThirdWrite", NoKeys, false, 2},
                                           FailedWrite{"ChangedKeysFirstWrite", AllKeys, true, 0},
                                           FailedWrite{"ChangedKeysSecondWrite", AllKeys, true, 1},
                                           FailedWrite{"ChangedKeysThirdWrite", AllKeys, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both dialogs colour their controls by one table: white for edits and
// lists, light grey for everything else; the text colour stays.
std::vector<std::string> WrongColours(HWND dialog) {
    struct Row {
        WORD type;
        COLORREF background;
        int brush;
    } rows[] = {
        {CTLCOLOR_MSGBOX, RGB(0xC0, 0xC0, 0xC0), LTGRAY_BRUSH},
        {CTLCOLOR_EDIT, RGB(0xFF, 0xFF, 0xFF), WHITE_BRUSH},
        {CTLCOLOR_LISTBOX, RGB(0xFF, 0xFF, 0xFF), WHITE_BRUSH},
        {CTLCOLOR_BTN, RGB(0xC0, 0xC0, 0xC0), LTGRAY_BRUSH},
        {CTLCOLOR_DLG, RGB(0xC0, 0xC0, 0xC0), LTGRAY_BRUSH},
        {CTLCOLOR_SCROLLBAR, RGB(0xC0, 0xC0, 0xC0), LTGRAY_BRUSH},
        {CTLCOLOR_STATIC, RGB(0xC0, 0xC0, 0xC0), LTGRAY_BRUSH},
    };
    std::vector<std::string> wrong;
    HDC dc = GetDC(dialog);
    for (const Row& r : rows) {
        // Two colours that are not in the table: a dialog that leaves the background alone is
        // caught, and the text colour has to come back untouched.
        SetBkColor(dc, RGB(1, 2, 3));
        SetTextColor(dc, RGB(4, 5, 6));
        // The device context goes in the first parameter, the window and the control type share
        // the second; the answer is the brush.
        LRESULT brush = SendMessage(dialog, WM_CTLCOLOR, (WPARAM)dc, MAKELPARAM(dialog, r.type));
        // Handles have 16 bits, so only the low word of the answer is compared.
        if (HGDIOBJ(brush & 0xFFFF) != GetStockObject(r.brush) || GetBkColor(dc) != r.background ||
            GetTextColor(dc) != RGB(4, 5, 6))
            wrong.push_back("type " + std::to_string(r.type));
    }
    ReleaseDC(dialog, dc);
    return wrong;
}

TEST_F(Configure, TheDialogAndTheChooserColourTheirControlsByTheTable) {
    // The "?" entries fail the comparison with an empty list if a step never runs.
    std::vector<std::string> dialog = {"?"}, chooser = {"?"};
    headless::Step([&] {
        dialog = WrongColours(Dialog());
        // Posted, so this step ends before the chooser opens.
        PostMessage(Dialog(), WM_COMMAND, IDC_CHOOSEDIR, 0);
    });
    headless::Step([&] {
        chooser = WrongColours(GetActiveWindow());
        headless::Key(VK_ESCAPE);
    });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(dialog, std::vector<std::string>{});
    EXPECT_EQ(chooser, std::vector<std::string>{});
}

TEST_F(Configure, TheDialogShowsItsTextsAndColours) {
    std::string caption, credits, category;
    headless::Step([&] {
        char text[128] = "";
        GetWindowText(Dialog(), text, sizeof text);
        caption = text;
        // Field cuts at 63 characters, which is enough here: the credits are only tested for not
        // being empty.
        credits = Field(IDC_CREDITS);
        category = Field(IDC_CATEGORY);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(caption, "Lumarix: Tessaline");
    EXPECT_FALSE(credits.empty());
    EXPECT_EQ(category, "Kategorie: Multimedia");
}

}  // namespace
