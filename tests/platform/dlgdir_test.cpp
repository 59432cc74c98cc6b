// DlgDirList and DlgDirSelect over a scratch tree mapped as drives C: and D:.
#include "win16.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/counters.h"
#include "dos/dosdir.h"
#include "support/controlhost.h"
#include "support/drivetree.h"
#include "support/testenv.h"

namespace {

using Items = std::vector<std::string>;

constexpr int FileList = 301, DirList = 302, PathLabel = 303;
constexpr UINT AllFiles = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;  // 0x0027
constexpr UINT DirsAndDrives = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;       // 0xC010

// Drive 0 stands for the current one. The fallback text turns a failed call into a failed
// comparison instead of building a string from null.
std::string Cwd() {
    char buffer[128];
    return _getdcwd(0, buffer, sizeof buffer) ? buffer : "(none)";
}

// Dialog, drive mapping and scratch tree shared by the tests. Members are destroyed in reverse
// order, so the host goes before the tree and the tree before the environment.
class DlgDir : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string c = tree.MakeDir("c");
        tree.MakeDir("c/sub/deeper");
        tree.MakeDir("c/.versteckt");
        tree.WriteFile("c/a.bmp", "x");
        tree.WriteFile("c/B.BMP", "x");
        tree.WriteFile("c/Gr\xC3\xBC\xC3\x9F.bmp", "x");  // "Grüß.bmp" on the host
        chmod(tree.WriteFile("c/ro.bmp", "x").c_str(), 0444);
        tree.WriteFile("c/.hidden.bmp", "x");
        mkfifo(tree.Path("c/sys.bmp").c_str(), 0644);  // no regular file: a system file
        tree.WriteFile("c/notes.txt", "x");
        tree.WriteFile("c/sub/inner.bmp", "x");
        tree.UseDrives({{"C", c}, {"D", tree.MakeDir("d")}});
        // LBS_SORT makes the expected lists independent of the order in which the host returns
        // directory entries.
        files = host.Create("LISTBOX", "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL, 10, 10, 120, 150, FileList);
        dirs = host.Create("LISTBOX", "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL, 140, 10, 120, 150, DirList);
        label = host.Create("STATIC", "", SS_LEFT, 10, 170, 250, 20, PathLabel);
    }

    // DlgDirList with a fresh writable copy of the path.
    int List(const char* path, int listId, UINT type, int staticId = 0) {
        // DlgDirList writes into the path it is given, so a literal cannot be passed directly.
        // Path and terminator have to fit in the 128 bytes of buffer.
        lstrcpy(buffer, path);
        return DlgDirList(host.hwnd(), buffer, listId, staticId, type);
    }

    testenv::Environment env;
    testenv::DriveTree tree;
    testenv::ControlHost host;
    HWND files = 0, dirs = 0, label = 0;
    char buffer[128] = {};
};

TEST_F(DlgDir, FileTypesChooseTheFiles) {
    // Hidden and system files need their own bit, while ro.bmp appears even under DDL_READWRITE.
    // With DDL_EXCLUSIVE the plain files drop out and just the read-only one stays.
    struct Case {
        UINT type;
        Items expected;
    } cases[] = {
        {DDL_READWRITE, {"a.bmp", "B.BMP", "Gr\xFC\xDF.bmp", "ro.bmp"}},
        {DDL_HIDDEN, {".hidden.bmp", "a.bmp", "B.BMP", "Gr\xFC\xDF.bmp", "ro.bmp"}},
        {AllFiles, {".hidden.bmp", "a.bmp", "B.BMP", "Gr\xFC\xDF.bmp", "ro.bmp", "sys.bmp"}},
        {DDL_EXCLUSIVE | DDL_READONLY, {"ro.bmp"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(List("*.BMP", FileList, c.type)) << c.type;
        EXPECT_EQ(testenv::ListItems(files), c.expected) << c.type;
        EXPECT_STREQ(buffer, "*.BMP");
    }
    // Counts directory searches still open; a listing that left one unfinished would show up here.
    EXPECT_EQ(platform::LiveSearchCount(), 0);
}

TEST_F(DlgDir, DirectoriesAndDrivesOnlyWithExclusive) {
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives));
    // The root has no parent entry; the hidden directory stays out.
    EXPECT_EQ(testenv::ListItems(dirs), (Items{"[-c-]", "[-d-]", "[sub]"}));

    ASSERT_EQ(_chdir("SUB"), 0);
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives));
    EXPECT_EQ(testenv::ListItems(dirs), (Items{"[-c-]", "[-d-]", "[..]", "[deeper]"}));

    // Directories come with the files when they are asked for.
    ASSERT_EQ(_chdir("\\"), 0);
    // [sub] does not match *.BMP, which shows that the pattern applies to files and not to
    // directories.
    ASSERT_TRUE(List("*.BMP", FileList, DDL_DIRECTORY));
    EXPECT_EQ(testenv::ListItems(files), (Items{"a.bmp", "B.BMP", "Gr\xFC\xDF.bmp", "ro.bmp", "[sub]"}));
}

TEST_F(DlgDir, DirectoriesThatWouldReadAsADriveOrTheParentAreLeftOut) {
    tree.MakeDir("c/-d-");
    tree.MakeDir("c/-neu");
    tree.MakeDir("c/..mehr");
    tree.MakeDir("c/mit-strich");
    // DDL_HIDDEN rules out hiding as the reason for a missing entry: .versteckt is listed, ..mehr
    // is not. The directory -d- would give the same entry as drive D, and -neu goes for its
    // leading dash too; the dash inside mit-strich does not matter.
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives | DDL_HIDDEN));
    EXPECT_EQ(testenv::ListItems(dirs),
              (Items{".hidden.bmp", "[-c-]", "[-d-]", "[.versteckt]", "[mit-strich]", "[sub]"}));
}

TEST_F(DlgDir, PathsLongerThanTheOldBuffersReachTheLabelWholeAndSelectCutsNothing) {
    // DlgDirSelect adds a backslash and a terminator: 126 + 2 = 128 bytes just fit in name, 127 +
    // 2 = 129 do not.
    const std::string fits(126, 'f'), tooLong(127, 't');  // "name\\" in 128 bytes, or not
    tree.MakeDir("c/" + fits);
    tree.MakeDir("c/" + tooLong);
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives, PathLabel));
    char name[128];
    for (const std::string& dir : {fits, tooLong}) {
        const std::string entry = "[" + dir + "]";
        ASSERT_NE(SendMessage(dirs, LB_SELECTSTRING, WPARAM(-1), (LPARAM)entry.c_str()), LB_ERR);
        // Known old text proves that a failing call empties the buffer and does not merely leave
        // it alone.
        lstrcpy(name, "alt");
        const bool fit = dir == fits;
        EXPECT_EQ(DlgDirSelect(host.hwnd(), name, DirList), fit ? TRUE : FALSE) << dir.size();
        EXPECT_EQ(std::string(name), fit ? dir + "\\" : "") << dir.size();
    }

    // 3 + 127 + 4 = 134 characters are too many for the fixture's buffer, so this call bypasses
    // List and passes a writable string of its own.
    std::string deep = "C:\\" + tooLong + "\\*.*";
    ASSERT_TRUE(DlgDirList(host.hwnd(), deep.data(), DirList, PathLabel, DirsAndDrives));
    std::string shown(300, '\0');
    shown.resize(size_t(GetWindowText(label, shown.data(), int(shown.size()))));
    EXPECT_EQ(shown, "c:\\" + tooLong);
}

TEST_F(DlgDir, ListStartsAfresh) {
    // This entry has to vanish, and the second identical call below must not double the others.
    SendMessage(dirs, LB_ADDSTRING, 0, (LPARAM) "alt");
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives));
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives));
    EXPECT_EQ(testenv::ListItems(dirs), (Items{"[-c-]", "[-d-]", "[sub]"}));
}

TEST_F(DlgDir, PathWithADirectoryChangesIntoIt) {
    ASSERT_TRUE(List("C:\\SUB\\*.BMP", FileList, AllFiles, PathLabel));
    EXPECT_STREQ(buffer, "*.BMP");
    EXPECT_EQ(Cwd(), "C:\\sub");  // the host spelling
    EXPECT_EQ(testenv::ListItems(files), Items{"inner.bmp"});
    char shown[64];
    GetWindowText(label, shown, sizeof shown);
    EXPECT_STREQ(shown, "c:\\sub");

    // A bare directory name walks into it and lists everything there.
    ASSERT_TRUE(List("..", DirList, DirsAndDrives, PathLabel));
    EXPECT_EQ(Cwd(), "C:\\");
    GetWindowText(label, shown, sizeof shown);
    EXPECT_STREQ(shown, "c:\\");

    // A drive without a directory switches the current drive; D is number 4. It is empty and at
    // its root, which leaves just the two drive entries.
    ASSERT_TRUE(List("d:*.*", DirList, DirsAndDrives));
    EXPECT_EQ(_getdrive(), 4);
    EXPECT_EQ(testenv::ListItems(dirs), (Items{"[-c-]", "[-d-]"}));
}

TEST_F(DlgDir, MissingDirectoryOrDriveFailsAndChangesNothing) {
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives));
    for (const char* path : {"C:\\NIX\\*.BMP", "Q:\\*.*", "nix\\*.*", "1:\\*.*"}) {
        EXPECT_FALSE(List(path, DirList, DirsAndDrives)) << path;
        EXPECT_EQ(_getdrive(), 3) << path;
        EXPECT_EQ(Cwd(), "C:\\") << path;
        // The entries of the first call must survive, so a path has to be checked before the list
        // box is cleared.
        EXPECT_EQ(testenv::ListItems(dirs), (Items{"[-c-]", "[-d-]", "[sub]"})) << path;
    }
    EXPECT_FALSE(List("*.*", 999, DirsAndDrives));
}

TEST_F(DlgDir, SelectGivesTheNameBack) {
    ASSERT_EQ(_chdir("SUB"), 0);
    ASSERT_TRUE(List("*.*", DirList, DirsAndDrives));
    ASSERT_TRUE(List("*.BMP", FileList, AllFiles));
    char name[128];
    EXPECT_FALSE(DlgDirSelect(host.hwnd(), name, DirList));  // nothing selected

    // walk is the expected return value: TRUE for a directory or drive, whose name ends in a
    // backslash or colon so that a pattern can follow directly; FALSE for a file.
    struct Case {
        int list;
        const char* entry;
        const char* name;
        BOOL walk;
    } cases[] = {
        {DirList, "[..]", "..\\", TRUE},
        {DirList, "[deeper]", "deeper\\", TRUE},
        {DirList, "[-d-]", "d:", TRUE},
        {FileList, "inner.bmp", "inner.bmp", FALSE},
    };
    for (const Case& c : cases) {
        HWND list = GetDlgItem(host.hwnd(), c.list);
        // WPARAM(-1) starts the search at the top of the list. DlgDirSelect reads the selected
        // entry, so the selection has to come first.
        ASSERT_NE(SendMessage(list, LB_SELECTSTRING, WPARAM(-1), (LPARAM)c.entry), LB_ERR) << c.entry;
        EXPECT_EQ(DlgDirSelect(host.hwnd(), name, c.list), c.walk) << c.entry;
        EXPECT_STREQ(name, c.name);
    }
}

}  // namespace
