// The password gate end to end: a wake-up opens the prompt, and the saver
// ends only when the scrambled entry matches the stored password.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/window.h"
#include "gdi/trace.h"
#include "password/password.h"
#include "res/sdir.h"
#include "shell/saverfixture.h"
#include "shell/shell.h"

namespace {

// Plays scripted runs of the saver: a test queues keys, clicks and probes with StepAt, Step and
// StepAfter, and Run("/s") then works through them until the saver ends. The probes write into
// locals captured by reference, and the checks on those locals follow after Run has returned. The
// Gate fixture stores a protected profile before the run, and the parameterized suites derive from
// it to vary the wake-up, the picture directory or the profile. A test that refuses the prompt has
// to end its own run, with the password or by switching the protection off.
std::string StoredForm(std::string password) {
    // Scrambling works in place on the by-value copy. It keeps the length, so the string's size
    // still fits afterwards.
    ScramblePassword(password.data());
    return password;
}

std::string Text(HWND hwnd) {
    char buffer[300] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Walks the child windows from the first one through its next siblings and ends each static text
// with a bar, so two labels A and B give "A|B|". The class name is compared without regard to
// case.
std::string StaticTexts(HWND dialog) {
    std::string all;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = "";
        GetClassName(c, cls, sizeof cls);
        if (lstrcmpi(cls, "STATIC") == 0) all += Text(c) + "|";
    }
    return all;
}

std::string Entry(HWND prompt) {
    // The question mark differs from an empty field, so a read that stores nothing is not taken
    // for an empty entry.
    char text[64] = "?";
    GetDlgItemText(prompt, IDC_PASSWORD, text, sizeof text);
    return text;
}

// Fixture for a saver run whose profile has the protection on and "geheim" as its stored password.
class Gate : public SaverRun {
protected:
    void SetUp() override {
        // These values go in before the base SetUp. A test that changes settings later calls
        // WriteSettings itself.
        settings.pwProtected = "1";
        settings.password = StoredForm("geheim");
        SaverRun::SetUp();
    }
    // The whole profile as raw bytes, so that a comparison before and after notices even a
    // rewritten line.
    std::string ProfileBytes() const { return testenv::ReadFile(env.path("control.ini")); }

    // Switches protection off from outside, so that the next key ends the run.
    void EndWithProtectionOff() {
        settings.pwProtected = "0";
        // The flag has to be in the file before the key arrives, because the wake-up is what acts
        // on it. An open prompt must be closed first, or the key would go to the prompt instead of
        // the saver.
        WriteSettings();
        headless::Key('Z');
    }
};

TEST_F(Gate, TheRightPasswordEndsTheSaver) {
    std::string title;
    // The first key only wakes the saver; the password is typed in a later step, once the prompt
    // is the active window.
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([&] {
        title = Text(GetActiveWindow());
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(title, "Tessaline");
    // A step left over would mean that the saver ended early, without the password having been
    // typed.
    EXPECT_EQ(StepsNotRun(), 0u);
}

TEST_F(Gate, TheKeyThatWakesTheSaverIsNotTypedIntoThePrompt) {
    std::string entry = "?";
    // Type sends a character and not just a key, which is what could end up in the prompt that the
    // key opens.
    headless::StepAt(100, [] { headless::Type("q"); });
    headless::Step([&] {
        // The entry is read before the password is typed. A stray q would also spoil the match, as
        // "qgeheim".
        entry = Entry(GetActiveWindow());
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(entry, "");
}

TEST_F(Gate, APasswordTypedInAnotherCaseMatches) {
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([] {
        // Scrambling ignores case, so this entry and the stored "geheim" come to the same
        // scrambled form.
        headless::Type("GeHeIm");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(StepsNotRun(), 0u);
}

TEST_F(Gate, AWrongPasswordShowsTheNoticeAndTheSaverGoesOn) {
    std::string noticeTitle, noticeText, secondEntry = "?";
    bool aliveAfter = false;
    HWND firstPrompt = 0;
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([&] {
        // The handle is kept to show later that this very prompt was destroyed, not just hidden
        // behind the notice.
        firstPrompt = GetActiveWindow();
        headless::Type("falsch");
        headless::Key(VK_RETURN);
    });
    headless::StepAfter(2500, [&] {  // a wrong password is answered after 2 s
        HWND notice = GetActiveWindow();
        noticeTitle = Text(notice);
        noticeText = StaticTexts(notice);
        headless::Key(VK_RETURN);
    });
    headless::StepAfter(1000, [&] {
        // Closing the notice also ends the prompt and hands the focus back to the saver, so
        // another try needs a new wake-up.
        aliveAfter = IsWindow(SaverWindow) && !IsWindow(firstPrompt) && GetFocus() == SaverWindow;
        headless::Key('B');
    });
    headless::Step([&] {
        // The second prompt must start empty, without the "falsch" of the first.
        secondEntry = Entry(GetActiveWindow());
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(noticeTitle, "Tessaline");
    // The literal is split after \xDC and \xFC because the letters that follow, b and f, are hex
    // digits and would be read as part of the escape. The text is searched for, not compared,
    // since StaticTexts adds bars.
    EXPECT_NE(noticeText.find("Falsches Kennwort; \n \n\xDC"
                              "berpr\xFC"
                              "fen Sie Ihr Kennwort und versuchen Sie es nochmal."),
              std::string::npos);
    EXPECT_TRUE(aliveAfter);
    EXPECT_EQ(secondEntry, "");
}

// After a refused wake-up by movement the next movement only sets a new
// anchor; after one by a key or a click the old anchor stays, so moving
// away from it wakes the saver again.
struct RefusedWakeUp {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*wake)();
    // The expected answer for the move to (220, 200), which lies 20 pixels from the first anchor.
    bool movingAwayWakesAgain;
};

// GoogleTest finds this overload through the namespace of the type and prints the name in place of
// the raw bytes.
void PrintTo(const RefusedWakeUp& r, std::ostream* os) { *os << r.name; }

class AnchorAfterRefusal : public Gate, public ::testing::WithParamInterface<RefusedWakeUp> {};

// After a refused movement to (210, 200), the move to (220, 200) just sets the anchor, and (222,
// 200) is too close to it to wake the saver. After a refused key or click the anchor is still
// (200, 200), so (220, 200) opens a prompt. Escape then makes that a refused movement as well, and
// (222, 200) stays quiet in all three cases.
TEST_P(AnchorAfterRefusal, IsResetOnlyAfterAMovement) {
    bool first = false, second = false, third = false;
    auto prompting = [] { return GetActiveWindow() != SaverWindow; };
    headless::StepAt(100, [] { headless::MouseMove(200, 200); });  // the anchor
    headless::StepAfter(50, [] { GetParam().wake(); });
    headless::Step([&] {
        first = prompting();
        headless::Key(VK_ESCAPE);
    });
    headless::StepAfter(100, [] { headless::MouseMove(220, 200); });
    headless::StepAfter(100, [&] {
        second = prompting();
        // Escape is sent only to an open prompt; without one it would be a key press that wakes
        // the saver.
        if (second) headless::Key(VK_ESCAPE);
    });
    // Two pixels from where the movement case has its new anchor.
    headless::StepAfter(100, [] { headless::MouseMove(222, 200); });
    headless::StepAfter(100, [&] {
        third = prompting();
        if (third) headless::Key(VK_ESCAPE);
    });
    headless::StepAfter(100, [&] { EndWithProtectionOff(); });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(first);
    EXPECT_EQ(second, GetParam().movingAwayWakesAgain);
    EXPECT_FALSE(third);
}

// The click lands exactly on the anchor at (200, 200), so it wakes the saver as a click and not as
// a movement.
INSTANTIATE_TEST_SUITE_P(Table, AnchorAfterRefusal,
                         ::testing::Values(RefusedWakeUp{"Movement", [] { headless::MouseMove(210, 200); }, false},
                                           RefusedWakeUp{"Key", [] { headless::Key('A'); }, true},
                                           RefusedWakeUp{"Click", [] { headless::Click(0, 200, 200); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gate, CancelKeepsTheSaverAndWritesNothing) {
    std::string before = ProfileBytes(), after;
    bool alive = false;
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([] {
        // Escape comes with a half-typed password in the field, so the cancel has something to
        // discard.
        headless::Type("gehe");
        headless::Key(VK_ESCAPE);
    });
    headless::StepAfter(500, [&] {
        alive = IsWindow(SaverWindow) && GetFocus() == SaverWindow;
        // The profile is read before EndWithProtectionOff, which rewrites it.
        after = ProfileBytes();
        EndWithProtectionOff();
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(alive);
    EXPECT_EQ(after, before);
}

TEST_F(Gate, WithoutAStoredPasswordAnEmptyEntryIsAccepted) {
    settings.password = "";
    // SetUp has already written the profile, so the changed password needs a write of its own.
    WriteSettings();
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([] { headless::Key(VK_RETURN); });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(StepsNotRun(), 0u);
}

TEST_F(Gate, TheEntryTakesTwentyCharactersAndIsMasked) {
    std::string entry;
    DWORD style = 0;
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([] { headless::Type("abcdefghijklmnopqrstuvwxyz"); });
    // Reading in a separate step lets the typed letters pass through the message loop first. Of
    // the 26 letters the field keeps the first 20, a to t.
    headless::Step([&] {
        HWND prompt = GetActiveWindow();
        entry = Entry(prompt);
        style = DWORD(GetWindowLong(GetDlgItem(prompt, IDC_PASSWORD), GWL_STYLE));
        headless::Key(VK_ESCAPE);
    });
    headless::StepAfter(100, [&] { EndWithProtectionOff(); });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(entry, "abcdefghijklmnopqrst");
    EXPECT_TRUE(style & ES_PASSWORD);
}

TEST_F(Gate, ThePromptSwallowsTheCommandsThatWouldLeaveIt) {
    UINT closeState = 0;
    bool stillOpen = false;
    HWND prompt = 0;
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([&] {
        prompt = GetActiveWindow();
        // FALSE asks for the window's current menu; TRUE would reset it and lose the greyed state
        // being checked.
        closeState = GetMenuState(GetSystemMenu(prompt, FALSE), SC_CLOSE, MF_BYCOMMAND);
        // The commands are sent straight to the prompt, so they arrive even though the menu item
        // is grey.
        for (WPARAM cmd : {SC_CLOSE, SC_TASKLIST, SC_HOTKEY, SC_NEXTWINDOW, SC_PREVWINDOW})
            SendMessage(prompt, WM_SYSCOMMAND, cmd, 0);
        // With Alt held, F4 and Tab are the keys for closing and switching windows. Ctrl+Escape,
        // the key for the task list, must not count as the plain Escape that cancels.
        headless::KeyDown(VK_MENU);
        headless::Key(VK_F4);
        headless::Key(VK_TAB);
        headless::KeyUp(VK_MENU);
        headless::KeyDown(VK_CONTROL);
        headless::Key(VK_ESCAPE);
        headless::KeyUp(VK_CONTROL);
    });
    headless::StepAfter(100, [&] {
        stillOpen = IsWindow(prompt) && IsWindowVisible(prompt) && GetActiveWindow() == prompt;
        // Plain Escape still leaves the prompt, so that the key of the next step reaches the
        // saver.
        headless::Key(VK_ESCAPE);
    });
    headless::StepAfter(100, [&] { EndWithProtectionOff(); });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(closeState & MF_GRAYED);
    EXPECT_TRUE(stillOpen);
}

TEST_F(Gate, WhileTheNoticeIsUpItsOwnCloseEndsItLikeOk) {
    bool promptGone = false;
    HWND prompt = 0;
    headless::StepAt(100, [] { headless::Key('A'); });
    headless::Step([&] {
        prompt = GetActiveWindow();
        headless::Type("x");
        headless::Key(VK_RETURN);
    });
    headless::StepAfter(2500, [] {
        HWND notice = GetActiveWindow();
        // The notice leaves Close to the default handling.
        SendMessage(notice, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    headless::StepAfter(100, [&] {
        // The prompt must be gone although the notice was ended by Close and not by its button.
        promptGone = !IsWindow(prompt);
        EndWithProtectionOff();
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_TRUE(promptGone);
}

TEST_F(Gate, WakeUpsDuringThePromptOpenNoSecondOne) {
    // The handlers are expected to return 0, so -1 shows a message that was not sent.
    LRESULT key = -1, click = -1;
    size_t windowsBefore = 0, windowsAfter = 0;
    headless::StepAt(100, [] {
        // Sets an anchor before the key, so that the later jump to (400, 400) is a movement that
        // would wake the saver if no prompt were open.
        headless::MouseMove(100, 100);
        headless::Key('A');
    });
    headless::Step([&] {
        windowsBefore = platform::ZOrder().size();
        // SendMessage calls the saver's window procedure directly, whichever window has the focus.
        key = SendMessage(SaverWindow, WM_KEYDOWN, 'X', 0);
        click = SendMessage(SaverWindow, WM_LBUTTONDOWN, 0, 0);
        headless::MouseMove(400, 400);
    });
    headless::StepAfter(100, [&] {
        // A second prompt would show up here as a larger number of top-level windows.
        windowsAfter = platform::ZOrder().size();
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(click, 0);
    EXPECT_EQ(windowsAfter, windowsBefore);
}

TEST_F(Gate, PicturesGoOnAroundThePromptWithoutPaintingOverIt) {
    settings.speed = "9";
    WriteSettings();
    // The two pixels start out different, so the final comparison fails if the steps did not run.
    uint32_t promptPixelBefore = 0, promptPixelAfter = 1;
    size_t picturesBefore = 0, picturesAfter = 0;
    POINT inside{};
    headless::StepAt(100, [] {
        platform::gdi::EnableBlitTrace(true);
        headless::Key('A');
    });
    headless::Step([&] {
        RECT r;
        GetWindowRect(GetActiveWindow(), &r);
        // A point in the middle of the prompt, 30 pixels below its top edge. The casts are needed
        // because POINT holds 16-bit coordinates and braces refuse to narrow.
        inside = POINT{int16_t((r.left + r.right) / 2), int16_t(r.top + 30)};
        promptPixelBefore = headless::Screen().at(inside.x, inside.y);
        for (auto& b : platform::gdi::BlitTrace()) picturesBefore += b.rop == SRCCOPY;
    });
    headless::StepAt(20'000, [&] {
        promptPixelAfter = headless::Screen().at(inside.x, inside.y);
        // The trace has been growing since it was switched on, so this count includes the earlier
        // pictures; the difference is what was drawn around the open prompt.
        for (auto& b : platform::gdi::BlitTrace()) picturesAfter += b.rop == SRCCOPY;
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(picturesAfter, picturesBefore + 2);  // rounds at 9 s and 18 s
    EXPECT_EQ(promptPixelAfter, promptPixelBefore);
}

// Guessing costs time: each wrong password is answered only after a delay,
// 2 s doubling up to a minute, during which the prompt takes no key and
// cannot be left; the right password after that still opens.
TEST_F(Gate, AWrongPasswordIsAnsweredOnlyAfterADelayThatDoubles) {
    // The fifth wait is 32 s; doubling it would give 64 s, so the sixth and seventh stop at 60 s.
    const uint64_t delays[] = {2000, 4000, 8000, 16000, 32000, 60000, 60000};
    HWND prompt = 0;
    int waitedWholeDelay = 0, answeredAfterIt = 0;
    headless::StepAt(100, [] { headless::Key('A'); });
    for (uint64_t delay : delays) {
        headless::Step([&] {
            prompt = GetActiveWindow();
            headless::Type("falsch");
            headless::Key(VK_RETURN);
        });
        // Shortly before the wait ends, the prompt gets Escape, Enter and even the right password,
        // and none of them may have an effect. In the first round this happens at 1950 ms, the
        // next probe looks at 1990 ms and the one after it at 2010 ms.
        headless::StepAfter(delay - 50, [] {
            headless::Key(VK_ESCAPE);
            headless::Key(VK_RETURN);
            headless::Type("geheim");
            headless::Key(VK_RETURN);
        });
        headless::StepAfter(40, [&] {
            // Adding up the results of the rounds lets one comparison with 7 cover the whole
            // table.
            waitedWholeDelay += IsWindow(prompt) && !NoticeUp && !IsWindowEnabled(GetDlgItem(prompt, IDOK));
        });
        headless::StepAfter(20, [&] {
            answeredAfterIt += NoticeUp != 0;
            headless::Key(VK_RETURN);
        });
        // Wakes the saver for the next round; after the last round it opens the prompt that takes
        // the right password.
        headless::StepAfter(100, [] { headless::Key('A'); });
    }
    headless::Step([] {
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(waitedWholeDelay, 7);
    EXPECT_EQ(answeredAfterIt, 7);
    // Just the seven wrong entries count, not what was typed during the waits.
    EXPECT_EQ(WrongTries, 7);
    EXPECT_EQ(StepsNotRun(), 0u);
}

// A protected run without pictures is a lock all the same: the warning
// shows inside the black cover, and closing it asks for the password.
struct NoPictures {
    const char* name;
    const char* path;     // the stored directory, on drive C:
    const char* makeDir;  // made under C: before the run, or null
    const char* fifo;     // a FIFO made there, or null
};

class ProtectedWithoutPictures : public Gate, public ::testing::WithParamInterface<NoPictures> {};

TEST_P(ProtectedWithoutPictures, WarnsInsideTheCoverAndOnlyThePasswordEnds) {
    const NoPictures& c = GetParam();
    settings.path = c.path;
    WriteSettings();
    // The directory behind drive C: is a real one of the test, so the DOS path and the name made
    // here must agree.
    if (c.makeDir) std::filesystem::create_directory(pictures.path() + "/" + c.makeDir);
    // Opening a FIFO for reading blocks while nobody writes to it, so a search that opened this
    // one would hang.
    if (c.fifo) mkfifo((pictures.path() + "/" + c.fifo).c_str(), 0600);
    // A coloured desktop makes the black corner pixel proof that the saver covers the screen.
    headless::SetDesktop(platform::Surface(640, 480, 0x008080));

    HWND owner = 0;
    bool covered = false;
    uint32_t corner = 1, cornerLater = 1;
    std::string boxCaption;
    bool promptAfterBox = false, promptAfterKey = false, aliveAfterCancel = false;
    // No key is sent before this step: the warning comes up by itself at the start of the run.
    headless::Step([&] {
        HWND box = GetActiveWindow();
        boxCaption = Text(box);
        owner = GetWindow(box, GW_OWNER);
        covered = IsWindowVisible(SaverWindow) != 0;
        corner = headless::Screen().at(2, 2);
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        // The password field tells the prompt from the warning box, which has none.
        promptAfterBox = GetDlgItem(GetActiveWindow(), IDC_PASSWORD) != 0;
        headless::Key(VK_ESCAPE);
    });
    headless::StepAfter(500, [&] {
        aliveAfterCancel = IsWindow(SaverWindow) && GetFocus() == SaverWindow;
        cornerLater = headless::Screen().at(2, 2);
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        promptAfterKey = GetDlgItem(GetActiveWindow(), IDC_PASSWORD) != 0;
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(boxCaption, "Lumarix Tessaline - Warnung");
    // Without this check the next one would also pass with both handles 0.
    EXPECT_NE(SaverWindow, 0);
    EXPECT_EQ(owner, SaverWindow);
    EXPECT_TRUE(covered);
    EXPECT_EQ(corner, 0u);
    EXPECT_TRUE(promptAfterBox);
    EXPECT_TRUE(aliveAfterCancel);
    EXPECT_EQ(cornerLater, 0u);
    EXPECT_TRUE(promptAfterKey);
    EXPECT_EQ(StepsNotRun(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Directories, ProtectedWithoutPictures,
                         ::testing::Values(NoPictures{"Empty", "C:\\LEER", "LEER", nullptr},
                                           NoPictures{"Missing", "C:\\FEHLT", nullptr, nullptr},
                                           NoPictures{"OnlyAFifo", "C:\\ROHR", "ROHR", "ROHR/BILD.BMP"}),
                         [](const auto& info) { return std::string(info.param.name); });

// However control.ini changes under a running lock, only a flag of 0 turns
// the protection off: a profile that is gone, unreadable or lost its flag or
// its password leaves what the run started with, the password included.
struct ProfileChange {
    const char* name;
    // Gets the path of the control.ini in use and changes that file while the saver is running.
    void (*apply)(const std::string& ini);
};

class ProfileChangedWhileLocked : public Gate, public ::testing::WithParamInterface<ProfileChange> {};

TEST_P(ProfileChangedWhileLocked, TheProtectionOfTheStartHolds) {
    bool prompted = false, emptyEntryRefused = false, alive = false;
    headless::StepAt(100, [&] {
        // The change comes 100 ms into the run, after the start has read the good profile and just
        // before the key that asks for the password.
        GetParam().apply(env.path("control.ini"));
        headless::Key('A');
    });
    headless::Step([&] {
        prompted = GetDlgItem(GetActiveWindow(), IDC_PASSWORD) != 0;
        // An empty entry is tried first: a lost password must not turn into an empty one that
        // matches.
        headless::Key(VK_RETURN);
    });
    headless::StepAfter(2500, [&] {
        emptyEntryRefused = NoticeUp != 0;
        headless::Key(VK_RETURN);
    });
    headless::StepAfter(3000, [&] {
        alive = IsWindow(SaverWindow) != 0;
        headless::Key('B');
    });
    headless::Step([] {
        headless::Type("geheim");
        headless::Key(VK_RETURN);
    });
    alarm(20);  // a read that blocks ends the test here
    EXPECT_EQ(Run("/s"), 0);
    // Cancels the pending alarm, whose signal would otherwise end the process during a later test.
    alarm(0);
    EXPECT_TRUE(prompted);
    EXPECT_TRUE(emptyEntryRefused);
    EXPECT_TRUE(alive);
    EXPECT_EQ(StepsNotRun(), 0u);
}

// The password is kept under [ScreenSaver] and the flag under [ScreenSaver.Tessaline], so the last
// two cases each write back one section without the other.
INSTANTIATE_TEST_SUITE_P(
    Changes, ProfileChangedWhileLocked,
    ::testing::Values(ProfileChange{"Removed", [](const std::string& ini) { std::filesystem::remove(ini); }},
                      ProfileChange{"MadeUnreadable", [](const std::string& ini) { chmod(ini.c_str(), 0); }},
                      ProfileChange{"Emptied", [](const std::string& ini) { testenv::WriteFile(ini, ""); }},
                      ProfileChange{"ReplacedByADirectory",
                                    [](const std::string& ini) {
                                        std::filesystem::remove(ini);
                                        std::filesystem::create_directory(ini);
                                    }},
                      ProfileChange{"ReplacedByAFifo",
                                    [](const std::string& ini) {
                                        // The file has to go first, since mkfifo fails on a name
                                        // that exists.
                                        std::filesystem::remove(ini);
                                        mkfifo(ini.c_str(), 0600);
                                    }},
                      ProfileChange{"FlagLost",
                                    [](const std::string& ini) {
                                        testenv::WriteFile(ini,
                                                           "[ScreenSaver]\nPassword=" + StoredForm("geheim") + "\n");
                                    }},
                      ProfileChange{"PasswordLost",
                                    [](const std::string& ini) {
                                        testenv::WriteFile(ini, "[ScreenSaver.Tessaline]\nPWProtected=1\n");
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
