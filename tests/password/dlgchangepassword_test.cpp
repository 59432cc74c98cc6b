// The change-password dialog, run on its own through DialogBox as the
// configuration dialog runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/faults.h"
#include "config/settings.h"
#include "password/password.h"
#include "res/sdir.h"
#include "shell/shell.h"
#include "support/testenv.h"

namespace {

// Takes its argument by value, since ScramblePassword works in place on the buffer; the caller's
// string stays as it was.
std::string StoredForm(std::string password) {
    ScramblePassword(password.data());
    return password;
}

// Each test writes control.ini, queues its steps and then calls Run, which blocks until the dialog
// ends. The steps run meanwhile, so they have to be queued first. A step reads what the input of
// the step before it led to, then sends its own input; the last one must close the dialog or Run
// does not return.
class ChangePassword : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything else, because LoadString here and the dialog in Run both take the
        // instance.
        AppInstance = 0x0100;
        LoadString(AppInstance, IDS_SAVERSECTION, ProfileTexts.SaverSection, sizeof ProfileTexts.SaverSection);
        LoadProfileTexts();
    }

    void Store(const std::string& password) {
        // An empty password leaves the key in place with nothing after the equals sign, and does
        // not go through the scrambling.
        testenv::WriteFile(env.path("control.ini"),
                           "[ScreenSaver]\nPassword=" + (password.empty() ? "" : StoredForm(password)) + "\n");
    }

    std::string StoredValue() {
        char value[64] = "?";
        GetPrivateProfileString("ScreenSaver", "Password", "<none>", value, sizeof value, "control.ini");
        return value;
    }

    int Run() {
        // The dialog calls its procedure through this instance thunk, so it is freed only after
        // DialogBox has returned.
        FARPROC proc = MakeProcInstance((FARPROC)DLGCHANGEPASSWORD, AppInstance);
        // The tests expect 1 after a new password was stored and 0 after the dialog was cancelled.
        int result = DialogBox(AppInstance, MAKEINTRESOURCE(IDD_CHANGEPASSWORD), 0, (DLGPROC)proc);
        FreeProcInstance(proc);
        return result;
    }

    // While a message box is open, that box is the active window. The helpers built on this one
    // therefore reach the dialog's controls only once the box is closed.
    static HWND Dialog() { return GetActiveWindow(); }
    static bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(Dialog(), id)); }
    // DM_GETDEFID returns the button's id in the low word and the DC_HASDEFID mark in the high
    // one, which is cut off here.
    static WORD DefaultId() { return LOWORD(DWORD(SendMessage(Dialog(), DM_GETDEFID, 0, 0))); }
    static int FocusId() { return GetDlgCtrlID(GetFocus()); }
    static std::string Field(int id) {
        char text[64] = "";
        GetDlgItemText(Dialog(), id, text, sizeof text);
        return text;
    }
    // The message box that the dialog opened, if any: its caption.
    static std::string ActiveCaption() {
        char text[64] = "";
        GetWindowText(GetActiveWindow(), text, sizeof text);
        return text;
    }

    testenv::Environment env;
};

TEST_F(ChangePassword, WithoutAPasswordOkFollowsTheNewField) {
    Store("");
    std::vector<bool> okEnabled;
    std::vector<WORD> defaults;
    // Starts with the value the test does not expect, so that a step that never ran shows up as a
    // failure.
    bool oldEnabled = true;
    int focus = 0;
    headless::Step([&] {
        // Joined with "or": the result is false only when both the field and its label are
        // disabled.
        oldEnabled = Enabled(IDC_OLDPASSWORD) || Enabled(IDC_OLDLABEL);
        focus = FocusId();
        okEnabled.push_back(Enabled(IDOK));
        defaults.push_back(DefaultId());
        headless::Type("a");
    });
    headless::Step([&] {
        okEnabled.push_back(Enabled(IDOK));
        defaults.push_back(DefaultId());
        headless::Key(VK_BACK);
    });
    headless::Step([&] {
        okEnabled.push_back(Enabled(IDOK));
        defaults.push_back(DefaultId());
        headless::Key(VK_RETURN);  // the default button is Abbrechen now
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(oldEnabled);
    EXPECT_EQ(focus, IDC_NEWPASSWORD);
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(defaults, (std::vector<WORD>{IDCANCEL, IDOK, IDCANCEL}));
}

TEST_F(ChangePassword, WithAPasswordTheNewFieldsWaitForTheOldOne) {
    Store("alt");
    std::vector<bool> newEnabled;
    std::string keptText;
    headless::Step([&] {
        // "Or" here and "and" in the next step: first no field may be enabled, then all of the
        // controls must be.
        newEnabled.push_back(Enabled(IDC_NEWPASSWORD) || Enabled(IDC_CHECKPASSWORD));
        EXPECT_EQ(FocusId(), IDC_OLDPASSWORD);
        EXPECT_TRUE(Enabled(IDOK));
        headless::Type("x");
    });
    headless::Step([&] {
        newEnabled.push_back(Enabled(IDC_NEWPASSWORD) && Enabled(IDC_CHECKPASSWORD) && Enabled(IDC_NEWLABEL) &&
                             Enabled(IDC_CHECKLABEL));
        // Puts text in without typing, so the focus has to go back to the old field before the
        // backspace. That removes the "x" and empties the old field, which disables the new ones
        // but must keep their text.
        SetDlgItemText(Dialog(), IDC_NEWPASSWORD, "bleibt");
        SetFocus(GetDlgItem(Dialog(), IDC_OLDPASSWORD));
        headless::Key(VK_BACK);
    });
    headless::Step([&] {
        newEnabled.push_back(Enabled(IDC_NEWPASSWORD));
        keptText = Field(IDC_NEWPASSWORD);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(newEnabled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(keptText, "bleibt");
    EXPECT_EQ(StoredValue(), StoredForm("alt"));
}

TEST_F(ChangePassword, AWrongOldPasswordEmptiesAllThreeFields) {
    Store("alt");
    // The question marks tell a field that was read as empty from one that was never read.
    std::string caption, o = "?", n = "?", c = "?";
    int focus = 0;
    headless::Step([] {
        // The new fields are disabled at first; typing into the old one enables them, so that Tab
        // can reach them.
        headless::Type("falsch");
        headless::Key(VK_TAB);
        headless::Type("neu");
        headless::Key(VK_TAB);
        headless::Type("neu");
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        caption = ActiveCaption();
        headless::Key(VK_RETURN);  // closes the message box
    });
    headless::Step([&] {
        o = Field(IDC_OLDPASSWORD);
        n = Field(IDC_NEWPASSWORD);
        c = Field(IDC_CHECKPASSWORD);
        focus = FocusId();
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    // \xE4 is the a-umlaut in the Windows code page. The escape ends there because "n" is no
    // hexadecimal digit.
    EXPECT_EQ(caption, "Kennwort\xE4nderung");
    EXPECT_EQ(o + n + c, "");
    EXPECT_EQ(focus, IDC_OLDPASSWORD);
    EXPECT_EQ(StoredValue(), StoredForm("alt"));
}

TEST_F(ChangePassword, DifferingNewEntriesEmptyOnlyTheNewFields) {
    Store("alt");
    std::string o, n = "?", c = "?";
    int focus = 0;
    headless::Step([] {
        headless::Type("ALT");  // another letter case is accepted
        headless::Key(VK_TAB);
        headless::Type("eins");
        headless::Key(VK_TAB);
        headless::Type("zwei");
        headless::Key(VK_RETURN);
    });
    // Closes the message box about the differing entries; the fields are read in the next step.
    headless::Step([] { headless::Key(VK_RETURN); });
    headless::Step([&] {
        o = Field(IDC_OLDPASSWORD);
        n = Field(IDC_NEWPASSWORD);
        c = Field(IDC_CHECKPASSWORD);
        focus = FocusId();
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(o, "ALT");
    EXPECT_EQ(n + c, "");
    EXPECT_EQ(focus, IDC_NEWPASSWORD);
}

TEST_F(ChangePassword, EntriesThatDifferInCaseStoreTheUpperForm) {
    Store("");
    headless::Step([] {
        headless::Type("abc");
        headless::Key(VK_TAB);
        headless::Type("ABC");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 1);
    // Written out rather than made with StoredForm, so that a change in ScramblePassword itself is
    // noticed too.
    EXPECT_EQ(StoredValue(), "kiC");
}

TEST_F(ChangePassword, AnEmptyNewPasswordStoresTheEmptyValue) {
    Store("alt");
    headless::Step([] {
        headless::Type("alt");
        // Both new fields are still empty and so agree, which is accepted as removing the
        // password.
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredValue(), "");
    // Looks at the raw text as well, because GetPrivateProfileString would strip quotation marks
    // around a value.
    EXPECT_NE(testenv::ReadFile(env.path("control.ini")).find("Password=\n"), std::string::npos);
    // Next time the dialog opens in the state without a password.
    bool oldEnabled = true;
    headless::Step([&] {
        oldEnabled = Enabled(IDC_OLDPASSWORD);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(oldEnabled);
}

TEST_F(ChangePassword, CancelNeverWrites) {
    Store("alt");
    std::string before = testenv::ReadFile(env.path("control.ini"));
    headless::Step([] {
        headless::Type("falsch");
        headless::Key(VK_RETURN);
    });
    headless::Step([] { headless::Key(VK_RETURN); });
    // The failed attempt has emptied the fields and put the focus on the old one, so "alt" is
    // typed into a clean field.
    headless::Step([] {
        headless::Type("alt");
        headless::Key(VK_TAB);
        headless::Type("neu");
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    // Compares the whole file, so a change outside the password's value would count as well.
    EXPECT_EQ(testenv::ReadFile(env.path("control.ini")), before);
}

TEST_F(ChangePassword, NotificationsOfTheRepeatFieldAndHighIdsChangeNothing) {
    Store("");
    bool okBefore = true, okAfter = true;
    WORD defBefore = 0, defAfter = 0;
    headless::Step([&] {
        okBefore = Enabled(IDOK);
        defBefore = DefaultId();
        // The 16-bit form of WM_COMMAND: the id in wParam, the control's handle (0 here) in the
        // low word of lParam and the notification code in the high word. SendMessage returns after
        // the dialog has handled it, so the state can be read in the same step.
        SendMessage(Dialog(), WM_COMMAND, IDC_CHECKPASSWORD, MAKELPARAM(0, EN_CHANGE));
        SendMessage(Dialog(), WM_COMMAND, 110, 0);
        SendMessage(Dialog(), WM_COMMAND, 2000, 0);
        okAfter = Enabled(IDOK);
        defAfter = DefaultId();
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(okBefore, okAfter);
    EXPECT_EQ(defBefore, defAfter);
}

TEST_F(ChangePassword, AFailedWriteIsToldAndTheDialogStays) {
    Store("");
    std::string caption;
    bool stillOpen = false;
    headless::Step([] {
        // Armed only when the dialog is already open, after Store has prepared the file, so that
        // the dialog's own write is the one to fail.
        platform::ArmFault(platform::Fault::ProfileWrite);
        headless::Type("neu");
        headless::Key(VK_TAB);
        headless::Type("neu");
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        caption = ActiveCaption();
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        // Finds the control only if the active window is the dialog again, which shows that it
        // outlived the message box.
        stillOpen = GetDlgItem(Dialog(), IDC_NEWPASSWORD) != 0;
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(caption, "Kennwort\xE4nderung");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(StoredValue(), "");
}

}  // namespace
