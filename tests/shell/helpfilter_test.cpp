// The F1 filter: in the change-password dialog F1 (and Shift+F1, and each
// repeat of a held F1) becomes one HelpMessage and opens help at topic
// 9000; in the other dialogs it does nothing, and Alt+F1 is not caught.
#include <string>
#include <vector>

#include "base/faults.h"
#include "config/settings.h"
#include "controls/helpviewer.h"
#include "core/window.h"
#include "res/sdir.h"
#include "saverfixture.h"
#include "shell/shell.h"

namespace {

// Runs the real program and counts how often the help message reaches a dialog's loop. A test
// first queues its steps, then calls Run, which plays them inside the program's own message loops;
// locals captured by reference are filled there and compared once Run has returned. Where messages
// are counted, Count has to come before the first F1. Dialogs opened on the way must be closed
// again by later keys, otherwise Run goes on until its watchdog aborts the test.
int helpMessages = 0;
HHOOK counterHook = 0;

// Installed after the program's filter, so it sees every message of a
// dialog's loop first; it counts HelpMessage and passes everything on.
LRESULT CALLBACK CountHelpMessages(int code, WPARAM wParam, LPARAM lParam) {
    // The message filter hook is also called for menus, so the code is checked before the message
    // is counted.
    if (code == MSGF_DIALOGBOX && ((LPMSG)lParam)->message == HelpMessage) ++helpMessages;
    return DefHookProc(code, wParam, lParam, &counterHook);
}

class HelpKey : public SaverRun {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which writes these settings to control.ini; set
        // afterwards, the value would not reach the program without a WriteSettings.
        settings.pwProtected = "1";
        SaverRun::SetUp();
    }
    // The first step of a configuration run: install the counter.
    void Count() {
        // Done as a step because the program sets its own filter only once Run has started. A hook
        // set before Run would be the older one and be called after the program's.
        headless::Step([] { counterHook = SetWindowsHook(WH_MSGFILTER, CountHelpMessages); });
    }
    static void OpenChangePassword() {
        // Posted, not sent, so that this step returns before the command opens the modal dialog;
        // the next steps then run in that dialog's loop.
        headless::Step([] { PostMessage(GetActiveWindow(), WM_COMMAND, IDC_SETPASSWORD, 0); });
    }
    static DWORD TopicShown() {
        const platform::controls::HelpTopic* t = platform::controls::HelpViewerTopic();
        // 0 means that no help is open, so a comparison with 9000 also fails when F1 did nothing.
        return t ? t->context : 0;
    }
    static std::string Caption(HWND hwnd) {
        char text[128] = "";
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    void TearDown() override { UnhookWindowsHook(WH_MSGFILTER, CountHelpMessages); }
};

TEST_F(HelpKey, F1AndTheHelpButtonOpenTopic9000OncePerPress) {
    DWORD afterF1 = 0, afterShiftF1 = 0, afterButton = 0;
    int messagesAfterF1 = 0;
    Count();
    OpenChangePassword();
    headless::Step([] { headless::Key(VK_F1); });  // the focus is in the new-password field
    // The topic is read one step after the key, when the dialog's loop has handled it. Closing the
    // viewer makes the dialog active again, and the focus moves to Cancel so that Shift+F1 is
    // tried from a button and not from an edit field.
    headless::Step([&] {
        afterF1 = TopicShown();
        messagesAfterF1 = helpMessages;
        platform::controls::CloseHelpViewer();
        HWND dialog = GetActiveWindow();
        SetFocus(GetDlgItem(dialog, IDCANCEL));
    });
    headless::Step([] {
        headless::KeyDown(VK_SHIFT);
        headless::Key(VK_F1);
        headless::KeyUp(VK_SHIFT);
    });
    headless::Step([&] {
        afterShiftF1 = TopicShown();
        platform::controls::CloseHelpViewer();
        // Sent, so the command has been handled when the topic is read on the next line. The
        // button does not go through HelpMessage, which is why the final count is 2: one for F1
        // and one for Shift+F1.
        SendMessage(GetActiveWindow(), WM_COMMAND, IDC_HELP, 0);
        afterButton = TopicShown();
        platform::controls::CloseHelpViewer();
    });
    // The first Escape closes the change-password dialog, the second the configuration dialog, and
    // that ends the run.
    headless::Step([] { headless::Key(VK_ESCAPE); });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(afterF1, 9000u);
    EXPECT_EQ(messagesAfterF1, 1);
    EXPECT_EQ(afterShiftF1, 9000u);
    EXPECT_EQ(afterButton, 9000u);
    EXPECT_EQ(helpMessages, 2);
}

TEST_F(HelpKey, AHeldF1AsksOnceForEveryRepeat) {
    Count();
    OpenChangePassword();
    headless::Step([] {
        // Three key-downs, the last two marked as repeats, give three messages; the key-up adds
        // none.
        headless::KeyDown(VK_F1);
        headless::KeyDown(VK_F1, true);
        headless::KeyDown(VK_F1, true);
        headless::KeyUp(VK_F1);
    });
    headless::Step([] {
        platform::controls::CloseHelpViewer();
        headless::Key(VK_ESCAPE);
    });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(helpMessages, 3);
}

TEST_F(HelpKey, OtherDialogsGetTheMessageButDoNothingWithIt) {
    std::string interval = "?";
    Count();
    headless::Step([] {
        // With the focus in an edit field, the unchanged text "10" read in the next step shows
        // that F1 put nothing into it.
        SetFocus(GetDlgItem(GetActiveWindow(), IDC_INTERVAL));
        headless::Key(VK_F1);
    });
    headless::Step([&] {
        char text[16] = "";
        GetDlgItemText(GetActiveWindow(), IDC_INTERVAL, text, sizeof text);
        interval = text;
        PostMessage(GetActiveWindow(), WM_COMMAND, IDC_CHOOSEDIR, 0);
    });
    // This F1 goes to the directory dialog, the earlier one to the configuration dialog: two
    // messages and no viewer.
    headless::Step([] { headless::Key(VK_F1); });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(helpMessages, 2);
    EXPECT_EQ(platform::controls::HelpViewerWindow(), 0);
    EXPECT_EQ(interval, "10");
}

TEST_F(HelpKey, ThePasswordPromptAndItsNoticeTakeF1AndDoNothingWithIt) {
    std::vector<int> messages;
    std::vector<bool> stillOpen;
    std::string entry = "?";
    HWND prompt = 0, notice = 0;
    Count();
    // The saver is protected here, so this key brings up the password prompt instead of ending the
    // run.
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([&] {
        prompt = GetActiveWindow();
        headless::Key(VK_F1);
    });
    headless::Step([&] {
        messages.push_back(helpMessages);
        // The comparison with SaverWindow rules out that no prompt came up and the saver itself
        // was still the active window.
        stillOpen.push_back(GetActiveWindow() == prompt && prompt != SaverWindow);
        char text[32] = "?";
        GetDlgItemText(prompt, IDC_PASSWORD, text, sizeof text);
        entry = text;
        headless::Type("falsch");
        headless::Key(VK_RETURN);
    });
    // A wrong password is answered after a pause of 2 s.
    headless::StepAfter(2100, [&] {
        notice = GetActiveWindow();
        headless::Key(VK_F1);
    });
    headless::Step([&] {
        messages.push_back(helpMessages);
        stillOpen.push_back(GetActiveWindow() == notice && notice != prompt);
        headless::Key(VK_RETURN);
    });
    headless::StepAfter(100, [&] {
        // Protection is switched off in the file, so the next key ends the saver without a prompt
        // and Run can return 0.
        settings.pwProtected = "0";
        WriteSettings();
        headless::Key('Z');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(messages, (std::vector<int>{1, 2}));
    EXPECT_EQ(stillOpen, (std::vector<bool>{true, true}));
    EXPECT_EQ(entry, "");
    EXPECT_EQ(platform::controls::HelpViewerWindow(), 0);
}

TEST_F(HelpKey, AltF1IsNotCaught) {
    Count();
    OpenChangePassword();
    headless::Step([] {
        // While Alt is down, F1 arrives as WM_SYSKEYDOWN and not as WM_KEYDOWN, so no HelpMessage
        // is made and the count stays 0.
        headless::KeyDown(VK_MENU);
        headless::Key(VK_F1);
        headless::KeyUp(VK_MENU);
    });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(helpMessages, 0);
    EXPECT_EQ(platform::controls::HelpViewerWindow(), 0);
}

TEST_F(HelpKey, HelpThatCannotStartShowsTheMemoryMessage) {
    std::string caption;
    HWND dialog = 0;
    bool dialogStays = false;
    OpenChangePassword();
    headless::Step([&] {
        dialog = GetActiveWindow();
        // Armed just before the key, so that the failure meets the start of help for this F1. The
        // next step finds the message box active, takes its caption and closes it with Return.
        platform::ArmFault(platform::Fault::WinHelp);
        headless::Key(VK_F1);
    });
    headless::Step([&] {
        caption = Caption(GetActiveWindow());
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        dialogStays = IsWindow(dialog) && GetActiveWindow() == dialog;
        headless::Key(VK_ESCAPE);
    });
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(caption, "Tessaline");
    EXPECT_TRUE(dialogStays);
    EXPECT_EQ(platform::controls::HelpViewerWindow(), 0);
}

TEST_F(HelpKey, ASuccessfulOkQuitsHelp) {
    HWND viewer = 0;
    OpenChangePassword();
    headless::Step([] { headless::Key(VK_F1); });
    headless::Step([&] { viewer = platform::controls::HelpViewerWindow(); });
    headless::Step([] {
        // Back in the change-password dialog: a new password twice.
        for (HWND h : platform::ZOrder())
            if (GetDlgItem(h, IDC_NEWPASSWORD)) SetActiveWindow(h);
    });
    headless::Step([] {
        headless::Type("neu");
        headless::Key(VK_TAB);
        headless::Type("neu");
        headless::Key(VK_RETURN);
    });
    // One Escape is enough, because the accepted password has already closed the inner dialog.
    headless::Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(Run(""), 1);
    // Without this check the next one would also pass if help had never opened, since IsWindow(0)
    // is false.
    EXPECT_NE(viewer, 0);
    EXPECT_FALSE(IsWindow(viewer));
}

}  // namespace
