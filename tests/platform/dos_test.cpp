// Drives, current directories, DOS paths and the directory search.
#include "win16.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/counters.h"
#include "dos/dosdir.h"
#include "dos/dosname.h"
#include "dos/dospath.h"
#include "support/drivetree.h"

namespace {

using testenv::DriveTree;

// Drive 0 means the current drive, 1 is A:. A null result becomes text so that it can be compared.
std::string Cwd(int drive) {
    char buffer[256];
    const char* text = _getdcwd(drive, buffer, sizeof buffer);
    return text ? text : "(null)";
}

TEST(DosDrives, WithoutDrivesSectionCIsHomeAndZIsRoot) {
    DriveTree tree;
    tree.UseDrives({});
    const std::string home = tree.MakeDir("home");
    // HOME is set after UseDrives, so the default for C: has to be looked up when a drive is used,
    // not when the mapping is set.
    setenv("HOME", home.c_str(), 1);

    EXPECT_EQ(_getdrive(), 3);
    for (int drive = 1; drive <= 26; ++drive) {
        EXPECT_EQ(platform::dos::DriveExists(drive), drive == 3 || drive == 26) << drive;
    }
    EXPECT_EQ(platform::dos::HostPath("C:\\x\\y"), home + "/x/y");
    EXPECT_EQ(platform::dos::HostPath("z:\\etc"), "/etc");
    EXPECT_EQ(Cwd(0), "C:\\");
    EXPECT_EQ(Cwd(26), "Z:\\");
    EXPECT_EQ(_chdrive(4), -1);
    EXPECT_EQ(_getdrive(), 3);
}

TEST(DosDrives, DrivesSectionGivesExactlyItsLetters) {
    DriveTree tree;
    const std::string d = tree.MakeDir("d");
    const std::string f = tree.MakeDir("f");
    // Keys in either case; a trailing slash and a key that is no letter are
    // tolerated. Without C: the first mapped letter is current.
    tree.UseDrives({{"f", f + "/"}, {"D", d}, {"CC", tree.Root()}, {"1", tree.Root()}});

    // Drive 4 is D: and 6 is F:. The keys CC and 1 must not yield a drive, nor may the defaults
    // for C: and Z: appear once letters are mapped.
    for (int drive = 1; drive <= 26; ++drive) {
        EXPECT_EQ(platform::dos::DriveExists(drive), drive == 4 || drive == 6) << drive;
    }
    // D: is current although f stands first in the section: the alphabet decides, not the order of
    // the keys.
    EXPECT_EQ(_getdrive(), 4);
    EXPECT_EQ(platform::dos::HostPath("F:\\pic.bmp"), f + "/pic.bmp");
    EXPECT_EQ(platform::dos::HostPath("d:\\"), d);
    EXPECT_FALSE(platform::dos::HostPath("C:\\pic.bmp"));
    EXPECT_EQ(_chdrive(6), 0);
    EXPECT_EQ(_getdrive(), 6);
    EXPECT_EQ(_chdrive(0), -1);
    EXPECT_EQ(_chdrive(27), -1);
    EXPECT_EQ(_getdrive(), 6);
}

// C: and D: over a small tree of directories.
class DosTree : public ::testing::Test {
protected:
    void SetUp() override {
        c_ = tree_.MakeDir("c");
        d_ = tree_.MakeDir("d");
        tree_.MakeDir("c/Bilder/Urlaub");
        tree_.MakeDir(
            "c/\xC3\x9C"
            "bersicht");  // "Übersicht"
        tree_.MakeDir("d/Sub");
        tree_.WriteFile("c/Bilder/note.txt", "x");
        tree_.UseDrives({{"C", c_}, {"D", d_}});
    }

    DriveTree tree_;
    std::string c_;
    std::string d_;
};

TEST_F(DosTree, ChdirWalksAndGetdcwdReportsHostSpelling) {
    struct Step {
        const char* path;
        const char* cwd;
    };
    // The steps build on one another, since a relative path starts from the directory the step
    // before left. Reordering them changes the expected results.
    const Step steps[] = {
        {"c:\\BILDER", "C:\\Bilder"},
        {"urlaub", "C:\\Bilder\\Urlaub"},
        {"..", "C:\\Bilder"},
        {"C:/bilder/./URLAUB/", "C:\\Bilder\\Urlaub"},
        {"..\\..\\..\\..", "C:\\"},  // never above the root
        {"C:Bilder", "C:\\Bilder"},  // drive-relative
        {"\\", "C:\\"},
        {"\xFC"
         "bersicht",
         "C:\\\xDC"
         "bersicht"},  // ANSI ü finds the host's Ü
    };
    for (const auto& step : steps) {
        EXPECT_EQ(_chdir(step.path), 0) << step.path;
        EXPECT_EQ(Cwd(3), step.cwd) << step.path;
        EXPECT_EQ(Cwd(0), step.cwd) << step.path;
    }
    // DOS paths are in the ANSI code page, host paths in UTF-8: the single byte DC above becomes
    // C3 9C here.
    EXPECT_EQ(platform::dos::HostPath("x.bmp"), c_ + "/\xC3\x9C"
                                                     "bersicht/x.bmp");
}

TEST_F(DosTree, ChdirRefusesWhatIsNoDirectoryAndKeepsTheOldOne) {
    ASSERT_EQ(_chdir("C:\\Bilder"), 0);
    // An empty path, a missing directory, a file, an unmapped drive, a drive that is no letter,
    // and a byte that Windows-1252 leaves unassigned, so that it has no host spelling.
    const char* refused[] = {"", "C:\\missing", "C:\\Bilder\\note.txt", "Q:\\", "1:\\", "C:\\\x81"};
    for (const char* path : refused) {
        EXPECT_EQ(_chdir(path), -1) << path;
        EXPECT_EQ(Cwd(3), "C:\\Bilder") << path;
    }
    EXPECT_EQ(_chdir(nullptr), -1);
}

TEST_F(DosTree, EachDriveKeepsItsOwnDirectoryAndChdirNeverSwitchesDrive) {
    EXPECT_EQ(_getdrive(), 3);
    ASSERT_EQ(_chdir("C:\\Bilder"), 0);
    ASSERT_EQ(_chdir("d:\\sub"), 0);
    EXPECT_EQ(_getdrive(), 3);
    EXPECT_EQ(Cwd(4), "D:\\Sub");
    EXPECT_EQ(Cwd(3), "C:\\Bilder");

    ASSERT_EQ(_chdrive(4), 0);
    EXPECT_EQ(Cwd(0), "D:\\Sub");
    EXPECT_EQ(platform::dos::HostPath("a.bmp"), d_ + "/Sub/a.bmp");
    // Without a backslash after the colon the path starts at C:'s own directory, even while D: is
    // current.
    EXPECT_EQ(platform::dos::HostPath("C:a.bmp"), c_ + "/Bilder/a.bmp");
    EXPECT_EQ(Cwd(5), "(null)");
}

TEST_F(DosTree, GetdcwdNeedsRoomForTheTerminator) {
    ASSERT_EQ(_chdir("C:\\Bilder\\Urlaub"), 0);
    const std::string expected = "C:\\Bilder\\Urlaub";
    char buffer[64];
    // The text has 16 characters: a length of 16 leaves no room for the terminator, 17 is just
    // enough.
    EXPECT_EQ(_getdcwd(3, buffer, static_cast<int>(expected.size())), nullptr);
    ASSERT_EQ(_getdcwd(3, buffer, static_cast<int>(expected.size() + 1)), buffer);
    EXPECT_EQ(std::string(buffer), expected);

    // With a null buffer the function allocates the result itself, and the caller must release it
    // with free.
    char* allocated = _getdcwd(0, nullptr, 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::string(allocated), expected);
    std::free(allocated);
}

TEST_F(DosTree, NamesMatchWithoutRegardToCaseAndPreferTheExactEntry) {
    // Two names that differ only in case need a case-sensitive host file system. The exact
    // spelling must win; matching without regard to case is the fallback, as for bilder below.
    tree_.MakeDir("c/Foo");
    tree_.MakeDir("c/foo");
    EXPECT_EQ(platform::dos::HostPath("C:\\foo"), c_ + "/foo");
    EXPECT_EQ(platform::dos::HostPath("C:\\Foo"), c_ + "/Foo");
    EXPECT_EQ(platform::dos::HostPath("C:\\bilder\\NOTE.TXT"), c_ + "/Bilder/note.txt");
    // A name that does not exist yet keeps its spelling, and so does all below it.
    EXPECT_EQ(platform::dos::HostPath("C:\\Neu\\BILDER"), c_ + "/Neu/BILDER");
    // Resolving and printing again removes the .. step and takes over the host's spelling, so
    // different ways to write one path give the same text.
    EXPECT_EQ(platform::dos::DosPathText(*platform::dos::ResolveDosPath("c:\\bilder\\..\\BILDER\\Note.txt")),
              "C:\\Bilder\\note.txt");
}

TEST(DosNamePattern, MatchesAsDosDoesOnLongNames) {
    struct Case {
        const char* pattern;
        const char* name;  // UTF-8
        bool matches;
    };
    const Case cases[] = {
        {"*.BMP", "photo.bmp", true},
        {"*.BMP", "Photo.BmP", true},
        {"*.BMP", "a.b.bmp", true},
        {"*.BMP", "photo.bmp.txt", false},
        {"*.BMP", "photo.bmpx", false},
        {"*.BMP", "bmp", false},
        {"*.BMP", ".bmp", true},
        {"*.*", "noextension", true},
        {"*.*", "a.b", true},
        {"*.*", "..", true},
        {"*", "noextension", true},
        {"*", "a.bmp", false},
        {"FILE????.BMP", "FILE.BMP", true},
        {"?.BMP", "AB.BMP", false},
        {"?.BMP", "A.BMP", true},
        {"A*B.TXT", "AxxB.txt", true},
        {"A*B.TXT", "AxxC.txt", false},
        {"\xC3\x84RGER.BMP", "\xC3\xA4rger.bmp", true},  // Ä, ä
        {"\xC5\xBD.BMP", "\xC5\xBE.bmp", true},          // Ž, ž
        {"\xC5\x81.BMP", "\xC5\x82.bmp", true},          // Ł, ł: the shifted pairing
        {"\xC5\x81.BMP", "\xC5\x83.bmp", false},         // Ł is not Ń
        {"\xC3\x9F.BMP", "SS.bmp", false},
    };
    for (const auto& c : cases) {
        // Pattern and name both go through FoldedName before they are compared. The last row shows
        // that ß is not expanded to SS.
        const platform::dos::NamePattern pattern(*platform::dos::FoldedName(c.pattern));
        EXPECT_EQ(pattern.Matches(*platform::dos::FoldedName(c.name)), c.matches) << c.pattern << " " << c.name;
    }
    // The byte FF cannot occur in UTF-8, so there is no folded form and the result is empty.
    EXPECT_FALSE(
        platform::dos::FoldedName("\xFF"
                                  "bad"));
}

// A picture directory with one entry of every kind the search tells apart.
class DosSearch : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        tree_.WriteFile("c/Pics/plain.bmp", "abc");
        chmod(tree_.WriteFile("c/Pics/readonly.BMP", "").c_str(), 0444);
        tree_.WriteFile("c/Pics/.hidden.bmp", "");
        mkfifo(tree_.Path("c/Pics/pipe.bmp").c_str(), 0644);
        // A directory whose name fits *.BMP, so that the attribute mask alone decides whether it
        // is found.
        tree_.MakeDir("c/Pics/X.BMP");
        tree_.WriteFile("c/Pics/a long picture name.Bmp", "");
        tree_.WriteFile("c/Pics/B\xC3\xA4r.bmp", "");  // Bär: ä is 0x84 in 850
        tree_.WriteFile(
            "c/Pics/\xE2\x82\xAC"
            "uro.bmp",
            "");  // € has no place in 850
        tree_.WriteFile("c/Pics/photo.bmp.txt", "");
        tree_.WriteFile("c/Pics/bmp", "");
    }

    // The names found, in the order found; the search must be over afterwards.
    std::vector<std::string> Find(const char* pattern, unsigned attributes) {
        std::vector<std::string> names;
        _find_t found;
        // A return of 0 means that found holds an entry. The loop ends with the first failure, and
        // that failure must itself release the search and null the pointer, since no
        // _dos_findclose follows here.
        for (unsigned rc = _dos_findfirst(pattern, attributes, &found); rc == 0; rc = _dos_findnext(&found)) {
            names.push_back(found.name);
            EXPECT_NE(found.search, nullptr);
        }
        EXPECT_EQ(found.search, nullptr);
        EXPECT_EQ(platform::LiveSearchCount(), 0);
        return names;
    }

    std::set<std::string> FindSet(const char* pattern, unsigned attributes) {
        auto names = Find(pattern, attributes);
        std::set<std::string> set(names.begin(), names.end());
        // The set drops the order and would also hide an entry reported twice; comparing the sizes
        // catches that.
        EXPECT_EQ(set.size(), names.size()) << pattern;
        return set;
    }
};

TEST_F(DosSearch, AttributeMaskAdmitsHiddenSystemAndDirectoriesOnlyWhenAsked) {
    // The read-only file comes with all masks in the table below. Names are returned in code page
    // 850, so ä is 84 here, and the file with the euro sign is missing because 850 cannot express
    // it.
    const std::set<std::string> always = {"plain.bmp", "readonly.BMP", "a long picture name.Bmp", "B\x84r.bmp"};
    struct Case {
        unsigned attributes;
        std::set<std::string> extra;
    };
    const Case cases[] = {
        {_A_NORMAL, {}},
        {_A_RDONLY | _A_ARCH, {}},
        {_A_HIDDEN, {".hidden.bmp"}},
        {_A_SYSTEM, {"pipe.bmp"}},
        {_A_SUBDIR, {"X.BMP"}},
        {_A_VOLID | _A_RDONLY, {}},
        {_A_HIDDEN | _A_SYSTEM | _A_SUBDIR, {".hidden.bmp", "pipe.bmp", "X.BMP"}},
    };
    for (const auto& c : cases) {
        auto expected = always;
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(FindSet("C:\\PICS\\*.BMP", c.attributes), expected) << c.attributes;
    }
    // _A_VOLID alone asks for a volume label, so no file may match; combined with _A_RDONLY, as in
    // the table, it changes nothing.
    EXPECT_TRUE(Find("C:\\PICS\\*.BMP", _A_VOLID).empty());
}

TEST_F(DosSearch, FillsAttributesSizeAndDosTime) {
    tm local{};
    local.tm_year = 2001 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 6;
    // -1 lets mktime work out daylight saving time, so the stamp is 04:05:06 local time, which is
    // what DOS records.
    local.tm_isdst = -1;
    const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path("c/Pics/plain.bmp").c_str(), times, 0), 0);

    struct Expected {
        const char* pattern;
        unsigned attrib;
        LONG size;
    };
    const Expected cases[] = {
        {"C:\\Pics\\plain.bmp", _A_NORMAL, 3},   {"C:\\Pics\\readonly.bmp", _A_RDONLY, 0},
        {"C:\\Pics\\.hidden.bmp", _A_HIDDEN, 0}, {"C:\\Pics\\pipe.bmp", _A_SYSTEM, 0},
        {"C:\\Pics\\x.bmp", _A_SUBDIR, 0},
    };
    for (const auto& c : cases) {
        _find_t found;
        ASSERT_EQ(_dos_findfirst(c.pattern, _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found), 0u) << c.pattern;
        EXPECT_EQ(static_cast<unsigned char>(found.attrib), c.attrib) << c.pattern;
        EXPECT_EQ(found.size, c.size) << c.pattern;
        // The search is still open after one hit and would otherwise spoil the count at the end of
        // the test.
        _dos_findclose(&found);
    }

    _find_t found;
    ASSERT_EQ(_dos_findfirst("C:\\Pics\\PLAIN.BM?", _A_NORMAL, &found), 0u);
    EXPECT_STREQ(found.name, "plain.bmp");
    // The year since 1980 starts at bit 9, the month at bit 5: 10752 + 64 + 3 = 10819. tm_mon
    // counts from 0 and DOS from 1, hence 1 becomes 2.
    EXPECT_EQ(found.wr_date, ((2001 - 1980) << 9) | (2 << 5) | 3);
    // DOS keeps seconds in steps of two, so 6 is stored as 3: 8192 + 160 + 3 = 8355.
    EXPECT_EQ(found.wr_time, (4 << 11) | (5 << 5) | 3);
    // The pattern fits one file; this failing call ends the search, so no close is needed.
    EXPECT_NE(_dos_findnext(&found), 0u);
    EXPECT_EQ(platform::LiveSearchCount(), 0);
}

TEST_F(DosSearch, ComesInHostDirectoryOrder) {
    std::vector<std::string> hostOrder;
    for (const auto& entry : std::filesystem::directory_iterator(tree_.Path("c/Pics"))) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".bmp") || name.ends_with(".BMP") || name.ends_with(".Bmp")) hostOrder.push_back(name);
    }
    // These two names cannot be compared: one is spelled in UTF-8 here and in 850 by the search,
    // the other is not found at all.
    std::erase(hostOrder, "B\xC3\xA4r.bmp");
    std::erase(hostOrder,
               "\xE2\x82\xAC"
               "uro.bmp");
    auto found = Find("C:\\Pics\\*.bmp", _A_HIDDEN | _A_SYSTEM | _A_SUBDIR);
    std::erase(found, "B\x84r.bmp");
    EXPECT_EQ(found, hostOrder);
}

TEST_F(DosSearch, DotEntriesComeBelowTheRootOnly) {
    ASSERT_EQ(_chdir("C:\\Pics"), 0);
    auto inPics = FindSet("*.*", _A_SUBDIR);
    EXPECT_TRUE(inPics.contains("."));
    EXPECT_TRUE(inPics.contains(".."));
    EXPECT_TRUE(inPics.contains("X.BMP"));
    // The dot entries are directories, so without _A_SUBDIR they stay out.
    EXPECT_FALSE(FindSet("*.*", _A_NORMAL).contains(".."));

    auto atRoot = FindSet("C:\\*.*", _A_SUBDIR);
    EXPECT_FALSE(atRoot.contains("."));
    EXPECT_FALSE(atRoot.contains(".."));
    EXPECT_TRUE(atRoot.contains("Pics"));
}

TEST_F(DosSearch, PatternIsAnsiAndRelativeToTheDrivesDirectory) {
    tree_.WriteFile(
        "c/\xC3\x9C"
        "bersicht/eins.bmp",
        "");
    EXPECT_EQ(FindSet("C:\\\xFC"
                      "BERSICHT\\*.BMP",
                      _A_NORMAL),
              std::set<std::string>{"eins.bmp"});
    ASSERT_EQ(_chdir("C:\\\xDC"
                     "bersicht"),
              0);
    ASSERT_EQ(_chdrive(4), 0);
    // C: keeps its own directory while D: is current, and the pattern is searched there.
    EXPECT_EQ(FindSet("C:*.BMP", _A_NORMAL), std::set<std::string>{"eins.bmp"});
    EXPECT_TRUE(Find("*.BMP", _A_NORMAL).empty());  // D:\ has none
}

TEST_F(DosSearch, EndsCleanlyWhenNothingIsFoundOrWhenClosedEarly) {
    const char* empty[] = {"C:\\Pics\\*.GIF", "C:\\Missing\\*.BMP", "Q:\\*.BMP", "C:\\Pics\\", "C:\\Pics\\\x81.BMP"};
    for (const char* pattern : empty) {
        _find_t found;
        found.search = &found;  // whatever a fresh record holds
        EXPECT_NE(_dos_findfirst(pattern, _A_NORMAL, &found), 0u) << pattern;
        // A failing first call nulls the pointer too, which is what lets Find check it after an
        // empty search.
        EXPECT_EQ(found.search, nullptr) << pattern;
    }

    _find_t first;
    _find_t second;
    ASSERT_EQ(_dos_findfirst("C:\\Pics\\*.BMP", _A_NORMAL, &first), 0u);
    ASSERT_EQ(_dos_findfirst("C:\\Pics\\*.BMP", _A_NORMAL, &second), 0u);
    EXPECT_EQ(platform::LiveSearchCount(), 2);
    EXPECT_EQ(_dos_findclose(&first), 0u);
    EXPECT_EQ(first.search, nullptr);
    EXPECT_EQ(platform::LiveSearchCount(), 1);
    EXPECT_NE(_dos_findnext(&first), 0u);  // a closed search finds nothing more
    // Four files match, so second has not reached its end and must still be closed by hand.
    EXPECT_EQ(_dos_findnext(&second), 0u);
    _dos_findclose(&second);
    EXPECT_EQ(platform::LiveSearchCount(), 0);
}

}  // namespace
