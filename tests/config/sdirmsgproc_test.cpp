// The directory chooser, run as the configuration dialog runs it: it walks
// drives and directories by double-clicks and leaves Path where it ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/configure.h"
#include "config/settings.h"
#include "res/sdir.h"
#include "shell/shell.h"
#include "support/testenv.h"

namespace {

// Runs the directory chooser alone, without the configuration dialog, and checks which directories
// it lists, which it walks into and what it leaves in SaverSettings.Path. Run puts the starting
// path there and opens the modal dialog; the steps queued before it read the lists, double-click
// entries and finally close the dialog. Path is both input and result: it follows each successful
// walk at once, along with the current drive and directory, and closing does not set it back. A
// walk that would make it too long is refused with a message.
class Chooser : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(c.path() + "/A/B");
        fs::create_directories(c.path() + "/Bilder");
        testenv::WriteFile(c.path() + "/Bilder/EINS.BMP", "BM");
        // A name with a leading dot, which hosts treat as hidden; the file list is expected to
        // show it all the same.
        testenv::WriteFile(c.path() + "/Bilder/.VERSTECKT.BMP", "BM");
        testenv::WriteFile(c.path() + "/Bilder/NOTIZ.TXT", "x");
        // Two drives, so that the list has a second one to switch to; D stays empty.
        testenv::WriteFile(env.path("platform.ini"), "[Drives]\nC=" + c.path() + "\nD=" + d.path() + "\n");
        // WinMain does not run here, so the instance that the dialog and the string resources are
        // loaded with is set by hand.
        AppInstance = 0x0100;
    }

    // Returns when the dialog has closed, so the steps must be queued before. The path is copied
    // without a length check and has to fit into Path.
    void Run(const char* path) {
        lstrcpy(SaverSettings.Path, path);
        FARPROC proc = MakeProcInstance((FARPROC)SDIRMSGPROC, AppInstance);
        DialogBox(AppInstance, "SDir", 0, (DLGPROC)proc);
        // The instance thunk is called for as long as the dialog lives, so it is freed only after
        // DialogBox is back.
        FreeProcInstance(proc);
    }

    static HWND Dialog() { return GetActiveWindow(); }

    static std::vector<std::string> Entries(int id) {
        std::vector<std::string> out;
        HWND list = GetDlgItem(Dialog(), id);
        int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // One more than the reported length, for the terminator that LB_GETTEXT writes as
            // well.
            std::string text(size_t(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, '\0');
            SendMessage(list, LB_GETTEXT, WPARAM(i), (LPARAM)text.data());
            // Going through c_str drops that terminator, so the entries compare equal to plain
            // literals.
            out.push_back(text.c_str());
        }
        return out;
    }

    // Selects an entry of the directory list and double-clicks it, as the
    // list box reports it.
    static void DoubleClick(const std::string& entry) {
        HWND list = GetDlgItem(Dialog(), IDC_DIRLIST);
        int index = int(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM)entry.c_str()));
        // The search gives -1 when no entry begins with the text. The assertion then leaves only
        // this helper; the step goes on.
        ASSERT_GE(index, 0) << entry;
        SendMessage(list, LB_SETCURSEL, WPARAM(index), 0);
        // Sent, so the walk is finished on return and the step can read the lists and Path right
        // away.
        SendMessage(Dialog(), WM_COMMAND, IDC_DIRLIST, MAKELPARAM(list, LBN_DBLCLK));
    }

    static std::string CurrentDirectory() {
        char buffer[300] = "";
        // Asks for the directory of the current drive, so the result shows a change of drive as
        // well as of directory.
        _getdcwd(_getdrive(), buffer, sizeof buffer);
        return buffer;
    }

    // The text of the message box that is active, or "" when none is.
    static std::string MessageText() {
        std::string text;
        // Joins the texts of the static controls among the children of the active window; buttons
        // are passed over by their class.
        for (HWND c = GetWindow(GetActiveWindow(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[16] = "", line[300] = "";
            GetClassName(c, cls, sizeof cls);
            GetWindowText(c, line, sizeof line);
            if (lstrcmpi(cls, "STATIC") == 0) text += line;
        }
        return text;
    }

    static std::string TooLongText() {
        char text[255] = "";
        // Takes the expected text from the resources, so that a new wording needs no change here.
        LoadString(AppInstance, IDS_PATHTOOLONG, text, sizeof text);
        return text;
    }

    testenv::Environment env;
    testenv::TempDir c, d;
};

TEST_F(Chooser, TheDefaultOpensOnTheRootOfDriveC) {
    int drive = 0;
    std::string dir;
    std::vector<std::string> dirs;
    headless::Step([&] {
        drive = _getdrive();
        dir = CurrentDirectory();
        dirs = Entries(IDC_DIRLIST);
        headless::Key(VK_ESCAPE);
    });
    Run("C:\\");
    // Drives count from 1 for A, so 3 is C.
    EXPECT_EQ(drive, 3);
    EXPECT_EQ(dir, "C:\\");
    EXPECT_STREQ(SaverSettings.Path, "C:\\");
    // Drives come before directories, and a root has no [..] entry.
    EXPECT_EQ(dirs, (std::vector<std::string>{"[-c-]", "[-d-]", "[A]", "[Bilder]"}));
}

TEST_F(Chooser, UpperAndLowerDriveLettersOpenTheSamePlace) {
    std::vector<std::string> seen;
    // Each round queues one step and uses it up in its own Run.
    for (const char* path : {"C:\\A", "c:\\a"}) {
        headless::Step([&] {
            seen.push_back(CurrentDirectory());
            headless::Key(VK_ESCAPE);
        });
        Run(path);
    }
    // Both spellings come back with the capital drive letter and the name as it is on the disk.
    EXPECT_EQ(seen, (std::vector<std::string>{"C:\\A", "C:\\A"}));
}

TEST_F(Chooser, ListsShowThePicturesAndTheWayOn) {
    std::vector<std::string> files, dirs;
    headless::Step([&] {
        files = Entries(IDC_FILELIST);
        dirs = Entries(IDC_DIRLIST);
        headless::Key(VK_ESCAPE);
    });
    Run("C:\\Bilder");
    // NOTIZ.TXT is left out.
    EXPECT_EQ(files, (std::vector<std::string>{".VERSTECKT.BMP", "EINS.BMP"}));
    EXPECT_EQ(dirs, (std::vector<std::string>{"[-c-]", "[-d-]", "[..]"}));
}

TEST_F(Chooser, TheFileListTakesTheOtherFormatsOnlyWhenAllFormatsIsOn) {
    // The names mix upper and lower case and the files hold a single byte: they are listed by
    // extension, whatever its case, and not by content.
    for (const char* name : {"FOTO.JPG", "foto2.jpeg", "BILD.PNG", "bild.webp", "ANIM.GIF"})
        testenv::WriteFile(c.path() + "/Bilder/" + name, "x");
    const struct {
        WORD allFormats;
        std::vector<std::string> files;
        const char* label;
    } cases[] = {
        {0, {".VERSTECKT.BMP", "EINS.BMP"}, "BMP-Dateien:"},
        {1,
         {".VERSTECKT.BMP", "ANIM.GIF", "BILD.PNG", "bild.webp", "EINS.BMP", "FOTO.JPG", "foto2.jpeg"},
         "Bilddateien:"},
    };
    // The loop variable hides the fixture's directory of the same name, so the files are written
    // before the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allFormats);
        // Set before Run, so that the dialog finds it when it opens.
        SaverSettings.AllFormats = c.allFormats;
        std::vector<std::string> files;
        char label[32] = "";
        headless::Step([&] {
            files = Entries(IDC_FILELIST);
            GetDlgItemText(Dialog(), IDC_FILELABEL, label, sizeof label);
            headless::Key(VK_ESCAPE);
        });
        Run("C:\\Bilder");
        // The order ignores case: bild.webp stands between BILD.PNG and EINS.BMP.
        EXPECT_EQ(files, c.files);
        EXPECT_STREQ(label, c.label);
    }
}

TEST_F(Chooser, TheParentEntryGoesExactlyOneLevelUp) {
    headless::Step([] {
        DoubleClick("[..]");
        headless::Key(VK_RETURN);
    });
    Run("C:\\A\\B");
    // Below the root the path ends without a backslash; only a root keeps one.
    EXPECT_STREQ(SaverSettings.Path, "C:\\A");
}

TEST_F(Chooser, ASubdirectoryEntryGoesInWithTheFullPath) {
    std::vector<std::string> files;
    headless::Step([&] {
        DoubleClick("[Bilder]");
        files = Entries(IDC_FILELIST);
        headless::Key(VK_RETURN);
    });
    Run("c:\\");
    // The start was given as c:\, yet the path reached has the capital letter and is complete, not
    // just the name of the entry.
    EXPECT_STREQ(SaverSettings.Path, "C:\\Bilder");
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(Chooser, ADriveEntrySelectsThatDrive) {
    int drive = 0;
    headless::Step([&] {
        DoubleClick("[-d-]");
        drive = _getdrive();
        headless::Key(VK_RETURN);
    });
    Run("C:\\A");
    EXPECT_EQ(drive, 4);
    // C was at \A, but D opens at its own root.
    EXPECT_STREQ(SaverSettings.Path, "D:\\");
}

// Escape and WM_CLOSE do not bring back the starting path: the first run ends in C:\A\B, and the
// second starts there and goes one level up.
TEST_F(Chooser, CancelAndCloseKeepTheLastDirectoryReached) {
    headless::Step([] {
        DoubleClick("[A]");
        DoubleClick("[B]");
        headless::Key(VK_ESCAPE);
    });
    Run("C:\\");
    EXPECT_STREQ(SaverSettings.Path, "C:\\A\\B");
    headless::Step([] {
        DoubleClick("[..]");
        SendMessage(Dialog(), WM_CLOSE, 0, 0);
    });
    Run(SaverSettings.Path);
    EXPECT_STREQ(SaverSettings.Path, "C:\\A");
}

// The chooser falls back to the root of C for display but writes Path only on a walk, so a
// directory that is missing for the moment is not lost from the settings.
TEST_F(Chooser, LeavingAtOnceKeepsEvenAPathThatDoesNotExist) {
    std::string shown;
    headless::Step([&] {
        shown = CurrentDirectory();
        headless::Key(VK_RETURN);
    });
    Run("C:\\GIBTSNICHT");
    EXPECT_STREQ(SaverSettings.Path, "C:\\GIBTSNICHT");
    EXPECT_EQ(shown, "C:\\");
}

TEST_F(Chooser, TheFileListAndOtherNotificationsChangeNothing) {
    headless::Step([] {
        HWND files = GetDlgItem(Dialog(), IDC_FILELIST);
        SendMessage(files, LB_SETCURSEL, 0, 0);
        SendMessage(Dialog(), WM_COMMAND, IDC_FILELIST, MAKELPARAM(files, LBN_DBLCLK));
        SendMessage(Dialog(), WM_COMMAND, IDC_FILELIST, MAKELPARAM(files, LBN_SELCHANGE));
        HWND dirs = GetDlgItem(Dialog(), IDC_DIRLIST);
        // Entry 2 is [..], after the two drives. Merely selecting it must not walk up, or the path
        // would end as C:\.
        SendMessage(dirs, LB_SETCURSEL, 2, 0);
        SendMessage(Dialog(), WM_COMMAND, IDC_DIRLIST, MAKELPARAM(dirs, LBN_SELCHANGE));
        headless::Key(VK_RETURN);
    });
    Run("C:\\Bilder");
    EXPECT_STREQ(SaverSettings.Path, "C:\\Bilder");
}

// Directory names from 125 bytes up: Path takes the directory reached
// while its full name fits in 255 characters; a step beyond is refused, and
// the chooser says so and stays where it was.
struct LongName {
    size_t length;
    bool fits;
};

void PrintTo(const LongName& n, std::ostream* os) { *os << n.length << " bytes"; }

class LongNames : public Chooser, public ::testing::WithParamInterface<LongName> {};

TEST_P(LongNames, WalkInWhileThePathFitsAndSayWhyNot) {
    const std::string name(GetParam().length, 'l');
    // Made before Run, so that it is in the list when the dialog opens.
    std::filesystem::create_directory(c.path() + "/" + name);
    std::string message, path, shown;
    std::vector<std::string> dirs;
    headless::Step([&] {
        DoubleClick("[" + name + "]");
        // Read inside the step, before the dialog closes, so it shows that Path changes with the
        // walk and not with OK.
        path = SaverSettings.Path;
        shown = CurrentDirectory();
        dirs = Entries(IDC_DIRLIST);
        headless::Key(VK_RETURN);
    });
    // A refused walk opens its message inside DoubleClick; this step answers it, and only then
    // does the first step go on to read Path and the lists.
    headless::Step([&] {  // inside the message, when there is one
        message = MessageText();
        // After a walk that worked there is no message to answer, and so no key is sent.
        if (!message.empty()) headless::Key(VK_RETURN);
    });
    Run("C:\\");
    if (GetParam().fits) {
        EXPECT_EQ(path, "C:\\" + name);
        EXPECT_EQ(shown, "C:\\" + name);
        EXPECT_EQ(dirs, (std::vector<std::string>{"[-c-]", "[-d-]", "[..]"}));
        EXPECT_STREQ(SaverSettings.Path, ("C:\\" + name).c_str());
    } else {
        EXPECT_EQ(message, TooLongText());
        EXPECT_EQ(path, "C:\\");
        EXPECT_EQ(shown, "C:\\");
        // Still the list of the root: two drives, A, Bilder and the long name.
        EXPECT_EQ(dirs.size(), 5u);
    }
}

// With its brackets an entry of 125 to 127 bytes has 127 to 129, just around 128. The limit itself
// is at 252, as 3 + 252 = 255; a name of 253 makes 256 and is refused.
INSTANTIATE_TEST_SUITE_P(Table, LongNames,
                         ::testing::Values(LongName{125, true}, LongName{126, true}, LongName{127, true},
                                           LongName{200, true}, LongName{252, true}, LongName{253, false},
                                           LongName{255, false}),
                         [](const auto& info) { return "length" + std::to_string(info.param.length); });

TEST_F(Chooser, APathOfExactly255CharactersIsTheLongestAndTheWayBackWorks) {
    const std::string first(120, 'e'), second(131, 'z');  // C:\ + 120 + \ + 131 = 255
    std::filesystem::create_directories(c.path() + "/" + first + "/" + second + "/x");
    std::vector<std::string> paths;
    std::string message, shown;
    headless::Step([&] {
        DoubleClick("[" + first + "]");
        paths.push_back(SaverSettings.Path);
        DoubleClick("[" + second + "]");
        paths.push_back(SaverSettings.Path);
        DoubleClick("[x]");  // 257 characters: refused
        paths.push_back(SaverSettings.Path);
        shown = CurrentDirectory();
        // After the refusal the chooser still stands in the longest path, and going up from there
        // has to work.
        DoubleClick("[..]");
        paths.push_back(SaverSettings.Path);
        headless::Key(VK_RETURN);
    });
    headless::Step([&] {
        message = MessageText();
        headless::Key(VK_RETURN);
    });
    Run("C:\\");
    const std::string one = "C:\\" + first, two = one + "\\" + second;
    // Guards the sum of the two name lengths; if it were off, the test would miss the limit.
    ASSERT_EQ(two.size(), 255u);
    // The third path equals the second, because the refused walk left it alone.
    EXPECT_EQ(paths, (std::vector<std::string>{one, two, two, one}));
    EXPECT_EQ(shown, two);
    EXPECT_EQ(message, TooLongText());
}

// Names the host allows: each is listed as the name it is and walks into
// exactly that directory, or is left out when the list could not show it or
// it would read as another entry.
TEST_F(Chooser, EveryHostNameWalksIntoItselfOrIsLeftOut) {
    // The literals are split after a hex escape because a following c would be read as one more
    // hex digit.
    struct Case {
        const char* host;   // UTF-8, or any bytes
        const char* entry;  // code page 1252; empty when left out
    } cases[] = {
        {"B\xC3\xBC"
         "cher",
         "[B\xFC"
         "cher]"},                  // both code pages hold it
        {"12:30", "[12:30]"},       // no drive, though it looks like one
        {"-d-", ""},                // would be the entry of drive D
        {"-neu", ""},               // would read as a drive too
        {"\xE2\x94\x80Linie", ""},  // in the OEM code page only
        {"\xE2\x82\xAC"
         "uro",
         ""},                              // in the ANSI code page only
        {"\xE6\x97\xA5\xE6\x9C\xAC", ""},  // in neither
        {"\xFF\xFEkaputt", ""},            // no UTF-8
    };
    // The names go to the host as raw bytes, without any conversion.
    for (const Case& k : cases) std::filesystem::create_directory(c.path() + "/" + k.host);
    std::vector<std::string> dirs;
    std::vector<std::string> reached;
    headless::Step([&] {
        dirs = Entries(IDC_DIRLIST);
        for (const Case& k : cases) {
            if (!*k.entry) continue;
            DoubleClick(k.entry);
            reached.push_back(SaverSettings.Path);
            // Back to the root, where the next entry is to be found.
            DoubleClick("[..]");
        }
        headless::Key(VK_RETURN);
    });
    Run("C:\\");
    std::vector<std::string> expected = {"[-c-]", "[-d-]", "[A]", "[Bilder]"};
    std::vector<std::string> expectedPaths;
    for (const Case& k : cases) {
        if (!*k.entry) continue;
        expected.push_back(k.entry);
        std::string name = k.entry;
        // Takes off the brackets: [12:30] has 7 characters, and the 5 from position 1 on are the
        // name 12:30.
        expectedPaths.push_back("C:\\" + name.substr(1, name.size() - 2));
    }
    // Both lists are sorted by bytes, as this test is about which names appear and not about their
    // order.
    std::sort(expected.begin(), expected.end());
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(dirs, expected);
    EXPECT_EQ(reached, expectedPaths);
}

TEST_F(Chooser, ARealDoubleClickWalks) {
    headless::Step([] {
        HWND list = GetDlgItem(Dialog(), IDC_DIRLIST);
        int index = int(SendMessage(list, LB_FINDSTRING, WPARAM(-1), (LPARAM) "[Bilder]"));
        RECT r;
        GetWindowRect(list, &r);
        TEXTMETRIC tm;
        HDC dc = GetDC(list);
        // The list's own font has to be selected before measuring, or the height would be that of
        // the context's default font.
        SelectObject(dc, (HGDIOBJ)SendMessage(list, WM_GETFONT, 0, 0));
        GetTextMetrics(dc, &tm);
        ReleaseDC(list, dc);
        // The middle of the entry's row, in screen coordinates. [Bilder] has index 3, so with 16
        // pixels to a row this is 2 + 48 + 8 = 58 below the top edge. It holds while the list is
        // not scrolled.
        int x = r.left + 10, y = r.top + 2 + index * tm.tmHeight + tm.tmHeight / 2;
        headless::Click(0, x, y);
        // The second click at the same point makes it a double-click, which the list box itself
        // has to recognize and report.
        headless::Click(0, x, y);
    });
    // A step of its own, so that the clicks have done their walk before Return closes the dialog.
    headless::Step([] { headless::Key(VK_RETURN); });
    Run("C:\\");
    EXPECT_STREQ(SaverSettings.Path, "C:\\Bilder");
}

}  // namespace
