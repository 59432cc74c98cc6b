// The command line chooses the mode; the exit code tells which ran.
#include <cctype>
#include <string>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "core/hook.h"
#include "core/window.h"
#include "kernel/instance.h"
#include "kernel/module.h"
#include "kernel/procinst.h"
#include "saverfixture.h"
#include "shell/shell.h"

namespace {

// Starts WinMain with different command lines, earlier instances and armed faults, and tells the
// modes apart by exit code, window caption and owner. The saver returns 0 and a configuration that
// was shown returns 1. Tests that expect a window queue a key to end it before they call Run.
// Tests that expect none queue nothing, so a mode that started by mistake would run into the
// watchdog.
enum class Expect { Saver, ConfigOwned, ConfigAlone };

struct Line {
    const char* text;
    Expect mode;
};

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// A window of another program that is active when the configuration starts.
HWND MakeActiveWindow() {
    // The instance 0x0300 differs from the 0x0100 that SaverRun passes to WinMain, so class and
    // window do not belong to the program under test.
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = 0x0300;
    wc.lpszClassName = "Desk";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "Desk", "Desk", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0x0300, nullptr);
    SetActiveWindow(w);
    return w;
}

class CommandLine : public SaverRun, public ::testing::WithParamInterface<Line> {};

TEST_P(CommandLine, ChoosesTheModeAndItsExitCode) {
    Line line = GetParam();
    // Made before Run, so that it is the active window when WinMain looks for an owner.
    HWND other = MakeActiveWindow();
    bool sawSaver = false;
    // Not 0, because 0 is the expected owner for ConfigAlone and would also pass if no dialog had
    // been seen.
    HWND dialogOwner = 0xFFFF;
    std::string caption;
    headless::StepAt(100, [&] {
        sawSaver = SaverWindow != 0 && IsWindow(SaverWindow);
        HWND active = GetActiveWindow();
        if (!sawSaver && active) {
            char text[64] = "";
            GetWindowText(active, text, sizeof text);
            caption = text;
            dialogOwner = GetWindow(active, GW_OWNER);
        }
        // Escape ends either mode, so one step serves the whole table.
        headless::Key(VK_ESCAPE);
    });
    int code = Run(line.text);
    switch (line.mode) {
    case Expect::Saver:
        EXPECT_TRUE(sawSaver);
        EXPECT_EQ(code, 0);
        break;
    case Expect::ConfigOwned:
        EXPECT_FALSE(sawSaver);
        EXPECT_EQ(caption, "Lumarix: Tessaline");
        EXPECT_EQ(dialogOwner, other);
        EXPECT_EQ(code, 1);
        break;
    case Expect::ConfigAlone:
        EXPECT_FALSE(sawSaver);
        EXPECT_EQ(caption, "Lumarix: Tessaline");
        EXPECT_EQ(dialogOwner, 0);
        EXPECT_EQ(code, 1);
        break;
    }
}

// The match is exact: s or c in either case, alone or after one slash or hyphen. Anything more,
// such as the trailing space in "/s " or the second letter in "/ss", falls through to the
// configuration without an owner, as the empty line does.
INSTANTIATE_TEST_SUITE_P(Table, CommandLine,
                         ::testing::Values(Line{"/s", Expect::Saver}, Line{"-s", Expect::Saver},
                                           Line{"s", Expect::Saver}, Line{"/S", Expect::Saver},
                                           Line{"-S", Expect::Saver}, Line{"S", Expect::Saver},
                                           Line{"/c", Expect::ConfigOwned}, Line{"-c", Expect::ConfigOwned},
                                           Line{"c", Expect::ConfigOwned}, Line{"/C", Expect::ConfigOwned},
                                           Line{"-C", Expect::ConfigOwned}, Line{"C", Expect::ConfigOwned},
                                           Line{"", Expect::ConfigAlone}, Line{"/s ", Expect::ConfigAlone},
                                           Line{"/c:1234", Expect::ConfigAlone}, Line{"/p 1234", Expect::ConfigAlone},
                                           Line{"/a", Expect::ConfigAlone}, Line{"/ss", Expect::ConfigAlone}),
                         [](const auto& info) {
                             // The index keeps the names apart, since "/s" and "-s" both turn into
                             // "_s": they become "line0__s" and "line1__s". The empty line gives
                             // just "line12_".
                             std::string name = "line" + std::to_string(info.index) + "_";
                             for (const char* p = info.param.text; *p; ++p)
                                 name += std::isalnum((unsigned char)*p) ? std::string(1, *p) : std::string("_");
                             return name;
                         });

TEST_F(SaverRun, ASecondSaverMakesNoWindowAndEndsAtOnce) {
    // The other instance, as it holds the saver's class: a claim of its own
    // on the lock file that the module's classes share.
    ASSERT_TRUE(platform::ClaimModuleClass("WindowsScreenSaverClass"));
    EXPECT_EQ(Run("/s", 0x0200), 0);
    EXPECT_EQ(platform::LiveWindowCount(), 0);
    // The clock has not moved, so the program left before its first wait.
    EXPECT_EQ(headless::Now(), 0u);
}

TEST_F(SaverRun, ASaverStartsWhileAnotherInstanceOnlyConfigures) {
    bool shown = false, classHeld = false;
    headless::StepAt(100, [&] {
        shown = IsWindowVisible(SaverWindow) != 0;
        // Tried while the saver is running, and expected to fail. The lower-case spelling shows
        // that the claim compares class names without regard to case.
        classHeld = !platform::ClaimModuleClass("windowsscreensaverclass");
        headless::Key('A');
    });
    // The previous instance is not 0 here either, but nobody holds the class: the claim decides,
    // not the handle.
    EXPECT_EQ(Run("/s", 0x0200), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(classHeld);  // so that a further saver ends at once
}

// An earlier instance does not stop the configuration; the dialog opens and the exit code is 1 as
// usual.
TEST_F(SaverRun, ASecondStartStillConfigures) {
    std::string caption;
    headless::StepAt(10, [&] {
        char text[64] = "";
        GetWindowText(GetActiveWindow(), text, sizeof text);
        caption = text;
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run("/c", 0x0200), 1);
    EXPECT_EQ(caption, "Lumarix: Tessaline");
}

// Global because the extension takes a plain function pointer, which cannot capture a test's
// local.
std::vector<std::pair<WORD, BOOL>> penCalls;
void CALLBACK RecordPenApp(WORD flags, BOOL registerApp) { penCalls.emplace_back(flags, registerApp); }

TEST_F(SaverRun, RegistersWithThePenExtensionAroundEitherMode) {
    platform::InstallPenExtension(RecordPenApp);
    headless::StepAt(100, [] {
        // One call so far: the registration comes before the dialog opens, and the matching call
        // with FALSE follows after it has closed.
        EXPECT_EQ(penCalls.size(), 1u);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(Run("/c"), 1);
    EXPECT_EQ(penCalls, (std::vector<std::pair<WORD, BOOL>>{{1, TRUE}, {1, FALSE}}));
}

TEST_F(SaverRun, InstallsTheHelpFilterForTheRunAndRemovesItAfter) {
    // Starts at -1, so that a step which did not run cannot pass for a count of 0 or 1.
    int hooksDuring = -1;
    headless::StepAt(100, [&] {
        hooksDuring = platform::LiveHookCount();
        headless::Key('A');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(hooksDuring, 1);
    EXPECT_NE(HelpMessage, 0);
    EXPECT_EQ(platform::LiveHookCount(), 0);
    // The procedure instance made for the filter has to be freed as well, not just the hook
    // removed.
    EXPECT_EQ(platform::LiveProcInstanceCount(), 0);
}

TEST_F(SaverRun, WithoutAProcedureForTheFilterNoneIsInstalledOrRemoved) {
    // Makes the first request for a procedure instance fail, which is the filter's. The saver must
    // still run and end normally on the key, only without a hook.
    platform::ArmFault(platform::Fault::MakeProcInstance, 1);
    int hooksDuring = -1;
    headless::StepAt(100, [&] {
        hooksDuring = platform::LiveHookCount();
        headless::Key('A');
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(hooksDuring, 0);
}

TEST_F(SaverRun, AFailedClassOrWindowEndsWithoutAMessageLoop) {
    for (platform::Fault f : {platform::Fault::RegisterClass, platform::Fault::CreateWindow}) {
        platform::ArmFault(f);
        EXPECT_EQ(Run("/s"), 0);
        EXPECT_EQ(platform::LiveWindowCount(), 0);
        EXPECT_EQ(platform::LiveHookCount(), 0);
        // Keeps the first fault from staying armed in the second round, which is to fail at the
        // window and not at the class.
        platform::ClearFaults();
    }
}

TEST_F(SaverRun, NoProcedureForTheConfigurationMeansNoDialogAndCodeZero) {
    // The first procedure instance is the filter's, the second the dialog's.
    platform::ArmFault(platform::Fault::MakeProcInstance, 2);
    // 0 and not 1, although the command line asks for the configuration: the code 1 needs a dialog
    // that was really shown.
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(platform::LiveWindowCount(), 0);
}

}  // namespace
