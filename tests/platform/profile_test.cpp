// Private profile files, the Windows directory and platform.ini.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include "base/faults.h"
#include "base/inifile.h"
#include "base/platformini.h"
#include "base/profilefile.h"
#include "base/windir.h"
#include "kernel/profile.h"
#include "win16/kernel.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The name is relative, so calls that pass it end up in the directory SetUp puts into
// TESSALINE_WINDIR. The helpers below use it as their default, which lets a test write through the
// profile calls and check the raw bytes of the same file, or the other way round.
constexpr const char* File = "control.ini";

// Each test gets a fresh Windows directory, not yet created, inside a
// temporary directory of its own.
class ProfileTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string and
    // holds the real path afterwards. windir_ is only named here, which lets tests check that
    // reads do not create it. The variable must be set before the first profile call of a test.
    // Faults are cleared so that one armed earlier cannot fail a write here.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "profile_test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        windir_ = root_ / "windows";
        setenv("TESSALINE_WINDIR", windir_.c_str(), 1);
        platform::ClearFaults();
    }

    // The order matters: entries cannot be deleted from a directory without write permission, and
    // a test may have taken it away, so the owner's rights come back before remove_all. Errors
    // from those two calls are dropped, since a failed cleanup says nothing about the behaviour
    // under test.
    void TearDown() override {
        platform::ClearFaults();
        std::error_code ignored;
        if (fs::exists(windir_)) fs::permissions(windir_, fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }

    fs::path FilePath(const char* name = File) const { return windir_ / name; }

    // Writes past the profile code, as a foreign program would. The stream is a temporary, so the
    // file is truncated, filled and closed by the end of the statement, and the next call sees all
    // the bytes. Binary mode states that line ends are stored as given. The mode of a new file
    // depends on the umask, so tests that care set it themselves.
    void WriteRaw(const std::string& bytes, const char* name = File) {
        fs::create_directories(windir_);
        std::ofstream(FilePath(name), std::ios::binary) << bytes;
    }

    // A missing file reads as an empty string, so tests that must tell missing from empty also ask
    // fs::exists.
    std::string ReadRaw(const char* name = File) const {
        std::ifstream in(FilePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Shows temporary files that a write left behind. The order of a directory listing is
    // unspecified, so a test expecting more than one name has to sort. The directory must exist,
    // or the iterator throws.
    std::vector<std::string> DirectoryEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(windir_)) names.push_back(entry.path().filename());
        return names;
    }

    // Builds the result from the returned count, not from the terminator, so the NULs inside key
    // and section lists survive. The buffer starts full of '#' and has one spare byte: a count
    // that is too large brings a NUL or '#' into the string, and the comparison fails.
    static std::string Get(const char* section, const char* key, const char* def = "<def>", int size = 256,
                           int* result = nullptr) {
        std::vector<char> buffer(size_t(size) + 1, '#');
        int n = GetPrivateProfileString(section, key, def, buffer.data(), size, File);
        if (result) *result = n;
        return std::string(buffer.data(), size_t(n));
    }

    fs::path root_;
    fs::path windir_;
};

// The mask drops the file type and keeps permissions and the set-id and sticky bits: a regular
// file with st_mode 0100600 gives 0600. The struct starts zeroed, so a failed stat returns 0 after
// the failure is recorded.
mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST_F(ProfileTest, ReadingWithoutFileOrSectionGivesDefaultsAndCreatesNothing) {
    char path[256];
    // The count leaves out the terminator: a letter, a colon and one backslash make 3.
    EXPECT_EQ(GetPrivateProfileString("ScreenSaver.Tessaline", "Path", "C:\\", path, sizeof path, File), 3);
    EXPECT_STREQ(path, "C:\\");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "Speed", 10, File), 10u);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "PWProtected", 0, File), 0u);
    // Checked before WriteRaw, which creates the directory itself.
    EXPECT_FALSE(fs::exists(windir_));

    WriteRaw("[ScreenSaver]\nPassword=XYZ\n");
    EXPECT_EQ(Get("ScreenSaver.Tessaline", "Path", "C:\\"), "C:\\");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "Speed", 10, File), 10u);
    EXPECT_EQ(Get("ScreenSaver", "Other"), "<def>");
    // A null default does no harm when the key exists, and counts as an empty string when it does
    // not, as the next line shows.
    EXPECT_EQ(Get("ScreenSaver", "Password", nullptr), "XYZ");
    EXPECT_EQ(Get("Missing", "Password", nullptr), "");
    EXPECT_EQ(ReadRaw(), "[ScreenSaver]\nPassword=XYZ\n");
}

TEST_F(ProfileTest, WrittenValuesReadBackAndLandInAnOwnerOnlyFile) {
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tessaline", "Path", "C:\\BILDER", File));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tessaline", "PWProtected", "1", File));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tessaline", "Speed", "30", File));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "\xC4\xD6\xDC", File));
    // Section and key match whatever their case, so this replaces Speed=30 instead of adding a
    // line. The key takes the new spelling SPEED, while the header keeps the spelling it was
    // created with.
    ASSERT_TRUE(WritePrivateProfileString("screensaver.tessaline", "SPEED", "45", File));

    EXPECT_EQ(Get("ScreenSaver.Tessaline", "Path"), "C:\\BILDER");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "PWProtected", 0, File), 1u);
    EXPECT_EQ(GetPrivateProfileInt("SCREENSAVER.TESSALINE", "speed", 10, File), 45u);
    EXPECT_EQ(Get("ScreenSaver", "Password"), "\xC4\xD6\xDC");
    EXPECT_EQ(ReadRaw(),
              "[ScreenSaver.Tessaline]\nPath=C:\\BILDER\nPWProtected=1\nSPEED=45\n\n"
              "[ScreenSaver]\nPassword=\xC4\xD6\xDC\n");

    // Directory and file are both created by the writes above, so these modes come from the
    // profile code and not from WriteRaw.
    EXPECT_EQ(ModeOf(windir_), 0700);
    EXPECT_EQ(ModeOf(FilePath()), 0600);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{File});
}

TEST_F(ProfileTest, ExistingFileKeepsItsMode) {
    WriteRaw("[S]\nk=1\n");
    // Set explicitly, because the umask decides what WriteRaw creates. 0644 differs from the 0600
    // of a new profile, so a rewrite that gave the file a fresh mode would show.
    fs::permissions(FilePath(), fs::perms(0644));
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", File));
    EXPECT_EQ(ModeOf(FilePath()), 0644);
    EXPECT_EQ(ReadRaw(), "[S]\nk=2\n");
}

// Each read has to go to the file again. The old and new values have the same length, so noticing
// a changed size would not be enough, and after the removal the default must return.
TEST_F(ProfileTest, ReadsSeeWhatAnotherProgramWroteMeanwhile) {
    WriteRaw("[S]\nk=old\n");
    EXPECT_EQ(Get("S", "k"), "old");
    WriteRaw("[S]\nk=new\n");
    EXPECT_EQ(Get("S", "k"), "new");
    fs::remove(FilePath());
    EXPECT_EQ(Get("S", "k"), "<def>");
}

TEST_F(ProfileTest, WritesKeepEveryOtherLineByteForByte) {
    const std::string original =
        "; written by another program\r\n"
        "[Desktop]\r\n"
        "Wallpaper = C:\\WINDOWS\\ARCHES.BMP   \r\n"
        "garbage without equals\r\n"
        "\x01\x02\xFF binary\r\n"
        "[ScreenSaver.Tessaline]\r\n"
        "  Speed =  5  ; trailing text\r\n"
        "Path=C:\\\r\n"
        "\r\n"
        "   \r\n"
        "[Colors]\n"
        "Background=0 0 0";
    WriteRaw(original);

    // The whole line is rebuilt: the indent, the blanks around the equals sign and the trailing
    // text go, and only the CR LF stays.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tessaline", "Speed", "20", File));
    // The new key goes after Path and before the two blank lines, which keep separating the
    // sections.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tessaline", "PWProtected", "1", File));
    // Background is the last line and has no line end. It must get one first, or Window would be
    // glued to its value. CR LF is used although the [Colors] header ends in a bare LF.
    ASSERT_TRUE(WritePrivateProfileString("Colors", "Window", "255 255 255", File));
    // ScreenSaver must not match ScreenSaver.Tessaline. It becomes a section of its own at the
    // end, after a blank line.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "ABC", File));
    ASSERT_TRUE(WritePrivateProfileString("Desktop", "Wallpaper", nullptr, File));

    EXPECT_EQ(ReadRaw(),
              "; written by another program\r\n"
              "[Desktop]\r\n"
              "garbage without equals\r\n"
              "\x01\x02\xFF binary\r\n"
              "[ScreenSaver.Tessaline]\r\n"
              "Speed=20\r\n"
              "Path=C:\\\r\n"
              "PWProtected=1\r\n"
              "\r\n"
              "   \r\n"
              "[Colors]\n"
              "Background=0 0 0\r\n"
              "Window=255 255 255\r\n"
              "\r\n"
              "[ScreenSaver]\r\n"
              "Password=ABC\r\n");
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tessaline", "Speed", 10, File), 20u);
}

// Edits at the level of the text, where the placement rules are easiest to see.
TEST(IniFileEdit, PlacesAndRemovesLines) {
    enum Op { Set, DeleteKey, DeleteSection };
    // key and value are null where the operation does not use them: a key deletion has no value, a
    // section deletion has neither.
    struct Case {
        const char* name;
        std::string before;
        Op op;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // Two rules are easy to confuse. Setting a key changes the first matching section only, so
    // with [A] k=1 and [A] k=2 the second stays 2. Deleting a section removes every copy, [A] and
    // [a] alike. Deleting a key takes all its copies in the section, k=1 and K=3, but leaves k=4
    // in [B].
    const Case cases[] = {
        {"new key before trailing blank lines", "[A]\nx=1\n\n\n[B]\n", Set, "A", "y", "2", "[A]\nx=1\ny=2\n\n\n[B]\n"},
        {"new key after last line without line end", "[A]\nx=1", Set, "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"new key into empty section", "[A]\n[B]\n", Set, "A", "y", "2", "[A]\ny=2\n[B]\n"},
        {"new key after a comment", "[A]\nx=1\n;note\n\n", Set, "A", "y", "2", "[A]\nx=1\n;note\ny=2\n\n"},
        {"new section into empty file", "", Set, "A", "k", "v", "[A]\nk=v\n"},
        {"new section after blank line needs no separator", "[B]\nb=1\n\n", Set, "A", "k", "v",
         "[B]\nb=1\n\n[A]\nk=v\n"},
        {"new section follows CR LF", "[B]\r\nb=1", Set, "A", "k", "v", "[B]\r\nb=1\r\n\r\n[A]\r\nk=v\r\n"},
        {"replace keeps the line end", "[A]\r\n k = old \r\nz=9", Set, " a ", "K", "new", "[A]\r\nK=new\r\nz=9"},
        {"replace in first of duplicate sections", "[A]\nk=1\n[A]\nk=2\n", Set, "A", "k", "3", "[A]\nk=3\n[A]\nk=2\n"},
        {"empty value", "[A]\nk=1\n", Set, "A", "k", "", "[A]\nk=\n"},
        {"delete every copy of a key", "[A]\nk=1\nj=2\nK=3\n[B]\nk=4\n", DeleteKey, "A", "k", nullptr,
         "[A]\nj=2\n[B]\nk=4\n"},
        {"delete missing key", "[A]\nj=2", DeleteKey, "A", "k", nullptr, "[A]\nj=2"},
        {"delete section with its body", "x\n[A]\nk=1\n;c\n\n[B]\nb=1\n", DeleteSection, "A", nullptr, nullptr,
         "x\n[B]\nb=1\n"},
        {"delete duplicate sections", "[A]\n1\n[B]\n[a]\n2\n", DeleteSection, "A", nullptr, nullptr, "[B]\n"},
    };
    for (const Case& c : cases) {
        // Each case parses its own text, so no edit carries over. Bytes gives the whole text back,
        // including lines the edit did not touch.
        platform::ini::IniFile ini{c.before};
        bool ok = c.op == Set         ? ini.SetValue(c.section, c.key, c.value)
                  : c.op == DeleteKey ? ini.DeleteKey(c.section, c.key)
                                      : ini.DeleteSection(c.section);
        // Deleting a key that is not there also counts as success and leaves the text unchanged.
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(ini.Bytes(), c.after) << c.name;
    }
}

TEST_F(ProfileTest, DeletingRemovesKeysAndSectionsWithoutCreatingFiles) {
    // Nothing to delete is success, and it must not leave an empty profile behind.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, File));
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, File));
    EXPECT_FALSE(fs::exists(FilePath()));

    WriteRaw("[S]\nk=1\nj=2\n[T]\nt=3\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", nullptr, File));
    EXPECT_EQ(Get("S", "k"), "<def>");
    EXPECT_EQ(Get("S", "j"), "2");
    // A null key deletes the whole section, whatever the value argument holds.
    ASSERT_TRUE(WritePrivateProfileString("s", nullptr, "ignored", File));
    EXPECT_EQ(Get("S", "j"), "<def>");
    EXPECT_EQ(ReadRaw(), "[T]\nt=3\n");
}

// These names and values would not read back as written. Key a=b would be split at its first
// equals sign, a line break in a value would start a new line and here a section [T], and a
// bracket would close the header early. A blank key trims to nothing, and a key starting with a
// semicolon would be a comment. Null section and file names are refused too.
TEST_F(ProfileTest, RefusedWritesLeaveTheFileAlone) {
    const std::string original = "[S]\nk=1\n";
    WriteRaw(original);
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "1", File));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1\n[T]", File));
    EXPECT_FALSE(WritePrivateProfileString("S]", "k", "1", File));
    EXPECT_FALSE(WritePrivateProfileString("S", "  ", "1", File));
    EXPECT_FALSE(WritePrivateProfileString("S", ";k", "1", File));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "1", File));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", nullptr));
    EXPECT_EQ(ReadRaw(), original);
}

TEST_F(ProfileTest, FailedWriteLeavesOldFileAndNoTemporaryFile) {
    const std::string original = "[S]\r\nk=1\r\n";
    WriteRaw(original);
    platform::ArmFault(platform::Fault::ProfileWrite);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", File));
    EXPECT_EQ(ReadRaw(), original);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{File});

    // The fault was for one write only.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "2", File));
    EXPECT_EQ(ReadRaw(), "[S]\r\nk=2\r\n");

    // The same failure with no old file to fall back on: the target must not appear at all, not
    // even empty.
    platform::ArmFault(platform::Fault::ProfileWrite);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "3", "new.ini"));
    EXPECT_FALSE(fs::exists(FilePath("new.ini")));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{File});
}

// Permissions bind everyone but root, so as root the attempt runs in a child
// process as nobody, on a directory handed over to nobody.
BOOL WriteAsUnprivileged(const fs::path& root, const fs::path& windir, const char* value) {
    if (geteuid() != 0) return WritePrivateProfileString("S", "k", value, File);
    // mkdtemp makes the directory 0700. The child needs search permission on it to reach windir,
    // and 0711 grants that without letting it list the contents.
    fs::permissions(root, fs::perms(0711));
    // Ownership moves to the child's user, so the owner bits set by the test are the ones that
    // apply to it.
    for (const auto& path : {windir, windir / File}) EXPECT_EQ(chown(path.c_str(), 65534, 65534), 0);
    pid_t child = fork();
    if (child == 0) {
        // The group has to go first: once the user id is no longer root, the process may not
        // change its group. Status 99 is kept for this failure, apart from the results 0 and 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        // _exit skips exit handlers and stream flushing, so the child does not repeat output or
        // cleanup that belongs to the parent. The BOOL travels back as the exit status.
        _exit(WritePrivateProfileString("S", "k", value, File) ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 99) << "could not drop privileges";
    return WEXITSTATUS(status);
}

TEST_F(ProfileTest, ReadOnlyDirectoryOrFileFailsCleanly) {
    const std::string original = "[S]\nk=1\n";
    WriteRaw(original);
    // The directory can be read and searched, but no file can be created in it.
    fs::permissions(windir_, fs::perms(0500));
    EXPECT_FALSE(WriteAsUnprivileged(root_, windir_, "2"));
    EXPECT_EQ(ReadRaw(), original);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{File});

    fs::permissions(windir_, fs::perms(0700));
    // Now the directory is writable and only the file is not. Replacing a file by rename asks only
    // for rights on the directory, so this case shows that the file's own mode is respected as
    // well.
    fs::permissions(FilePath(), fs::perms(0400));
    EXPECT_FALSE(WriteAsUnprivileged(root_, windir_, "3"));
    EXPECT_EQ(ReadRaw(), original);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{File});

    // The same way in, with write permission, succeeds: the refusals above
    // came from the permissions.
    fs::permissions(FilePath(), fs::perms(0600));
    EXPECT_TRUE(WriteAsUnprivileged(root_, windir_, "4"));
    EXPECT_EQ(ReadRaw(), "[S]\nk=4\n");
}

TEST_F(ProfileTest, OddFilesReadWithoutSurprise) {
    struct Case {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        std::string expected;
    };
    // Much longer than the 256-byte buffer that Get passes, so 255 characters must come back.
    const std::string longValue(5000, 'x');
    // A header without its closing bracket is an ordinary line and does not end the section before
    // it. That is why k=v after a lone bracket still belongs to [S], while after "[T]" and "[S" it
    // belongs to T and looking in S gives the default. The s suffix on some strings keeps the
    // bytes after an embedded NUL, which a plain literal would lose on conversion.
    const Case cases[] = {
        {"empty file", "", "S", "k", "<def>"},
        {"garbage lines", "\x01\x02junk\n[S]\nnonsense\n=orphan\n]\n[\nk=v\n", "S", "k", "v"},
        {"line without equals is no key", "[S]\nk\n", "S", "k", "<def>"},
        {"key after line without equals", "[S]\nk\nk=v\n", "S", "k", "v"},
        {"first duplicate section counts", "[S]\nk=first\n[S]\nk=second\nj=only\n", "S", "k", "first"},
        {"later duplicate section is hidden", "[S]\nk=first\n[S]\nj=only\n", "S", "j", "<def>"},
        {"first duplicate key counts", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"keys before any section belong to none", "k=v\n[S]\n", "S", "k", "<def>"},
        {"header without closing bracket", "[T]\n[S\nk=v\n", "S", "k", "<def>"},
        {"text after header", "[S] ; note\nk=v\n", "S", "k", "v"},
        {"comment is no key", "[S]\n;k=c\n", "S", ";k", "<def>"},
        {"blanks trimmed", "  [ S ]  \n\t k \t=  v  w \t\n", "S", "k", "v  w"},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"case of names ignored", "[sCrEeN]\nSPEED=12\n", "Screen", "speed", "12"},
        {"CR LF line ends", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"no final line break", "[S]\nk=v", "S", "k", "v"},
        {"CR before end of file", "[S]\nk=v\r", "S", "k", "v"},
        {"long line", "[S]\n" + std::string(6000, 'g') + "\nk=" + longValue + "\n", "S", "k", longValue.substr(0, 255)},
        {"NUL ends the value", "[S]\nk=a\0b\n"s, "S", "k", "a"},
        {"NUL in another line", "[S]\n\0\0=\0\nk=v\n"s, "S", "k", "v"},
        {"code page bytes pass through", "[\xC4rger]\n\xFC\xDF=\x80\xA0\xFF\n", "\xC4rger", "\xFC\xDF", "\x80\xA0\xFF"},
        {"equals inside value", "[S]\nk=a=b\n", "S", "k", "a=b"},
    };
    for (const Case& c : cases) {
        WriteRaw(c.file);
        int result = -1;
        EXPECT_EQ(Get(c.section, c.key, "<def>", 256, &result), c.expected) << c.name;
        // The count is checked apart from the text; for the long line it is 255, the copied length
        // and not the stored 5000.
        EXPECT_EQ(result, int(c.expected.size())) << c.name;
    }
}

// What is put where the profile was and is no small regular file reads as
// no profile at all, at once, and is never replaced by a write.
TEST_F(ProfileTest, WhatIsNoSmallRegularFileReadsAsNothingAndStays) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They return
        // void, which ASSERT_EQ needs.
        void (*make)(const fs::path& path);
    };
    const Case cases[] = {
        {"a FIFO without a writer", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a file past the size limit",
         [](const fs::path& p) {
             // The file starts with a valid k=v, so getting the default back proves that the size
             // was the reason. resize_file then extends it to one byte past the limit.
             std::ofstream(p, std::ios::binary) << "[S]\nk=v\n";
             fs::resize_file(p, platform::MaxProfileBytes + 1);
         }},
    };
    fs::create_directories(windir_);
    for (const Case& c : cases) {
        // remove_all and not remove, so that whatever the previous case made is cleared, a
        // directory included.
        fs::remove_all(FilePath());
        c.make(FilePath());
        const auto type = fs::status(FilePath()).type();
        // Opening a FIFO for reading normally waits for a writer. The default action of SIGALRM
        // ends the process, so a hang becomes a visible failure. The ten seconds cover all three
        // calls, and alarm(0) cancels the rest.
        alarm(10);  // a read that blocks ends the test here
        EXPECT_EQ(Get("S", "k"), "<def>") << c.name;
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, File), 7u) << c.name;
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "w", File)) << c.name;
        alarm(0);
        EXPECT_EQ(fs::status(FilePath()).type(), type) << c.name;
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(FilePath()), platform::MaxProfileBytes + 1) << c.name;
        }
    }
}

TEST_F(ProfileTest, CopiesAreCutToTheBuffer) {
    WriteRaw("[S]\nk=abcdefghij\n");
    int result = -1;
    // Size 5 holds four characters and the terminator, and size 1 only the terminator. The count
    // is what was copied, not the full length of 10. A default is cut in the same way.
    EXPECT_EQ(Get("S", "k", "", 5, &result), "abcd");
    EXPECT_EQ(result, 4);
    EXPECT_EQ(Get("S", "k", "", 1, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Get("S", "missing", "defaulttext", 4, &result), "def");

    char untouched[2] = {'#', '#'};
    // With size 0 there is no room even for a terminator, so the buffer must stay untouched.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", untouched, 0, File), 0);
    EXPECT_EQ(untouched[0], '#');

    // A stored directory of 255 characters fits the 256-byte Path buffer; one more is cut.
    const std::string path255 = "C:\\" + std::string(252, 'D');
    ASSERT_TRUE(WritePrivateProfileString("S", "Path", path255.c_str(), File));
    EXPECT_EQ(Get("S", "Path", "", 256), path255);
    ASSERT_TRUE(WritePrivateProfileString("S", "Path", (path255 + "E").c_str(), File));
    EXPECT_EQ(Get("S", "Path", "", 256), path255);
}

TEST_F(ProfileTest, NullKeyListsTheKeysOfTheSection) {
    WriteRaw("[S]\na=1\nBee=2\n;c=3\nA=4\nnoequals\n e =5\n[T]\nt=1\n[S]\nlater=1\n[Empty]\n");
    int result = -1;
    // Each name carries its own terminator: 2 for a, 4 for Bee and 2 for e make 8. A repeats a and
    // is dropped, the comment and the line without equals are no keys, and later stands in a
    // second [S], which is hidden.
    EXPECT_EQ(Get("s", nullptr, "", 256, &result), "a\0Bee\0e\0"s);
    EXPECT_EQ(result, 8);

    // A list that does not fit is cut and still ends in two terminators.
    std::vector<char> small(6, '#');
    // Two of the six bytes are reserved for the terminators, so four are left for the list: a, its
    // NUL, B and e. The returned count is 4.
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", small.data(), int(small.size()), File), 4);
    EXPECT_EQ(std::string(small.data(), small.size()), "a\0Be\0\0"s);

    EXPECT_EQ(Get("Empty", nullptr, "", 256, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Get("Missing", nullptr, "none", 256, &result), "none");
    // A null section lists the section names instead, with the repeated S named once.
    EXPECT_EQ(Get(nullptr, nullptr, "", 256, &result), "S\0T\0Empty\0"s);
}

TEST_F(ProfileTest, IntTakesLeadingDigitsAsUnsigned16Bits) {
    struct Case {
        const char* value;
        UINT expected;
    };
    // Digits are read up to the first other character and the result is kept modulo 65536: 70000 -
    // 65536 = 4464. A sign is not a digit, so -5 gives 0, and 0x10 stops at the x.
    const Case cases[] = {
        {"0", 0},         {"10", 10},    {"  42  ", 42},  {"007", 7},
        {"65535", 65535}, {"65536", 0},  {"70000", 4464}, {"99999999999", 59391},
        {"123abc", 123},  {"12 34", 12}, {"abc", 0},      {"", 0},
        {"-5", 0},        {"+5", 0},     {"0x10", 0},
    };
    for (const Case& c : cases) {
        WriteRaw("[S]\nk=" + std::string(c.value) + "\n");
        // The default 77 is none of the expected values, so a 0 here means the key was found and
        // had no leading digits. The default is for a missing key only.
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 77, File), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(GetPrivateProfileInt("S", "missing", 77, File), 77u);
    // The default is cut to 16 unsigned bits as well, so -1 comes back as 65535.
    EXPECT_EQ(GetPrivateProfileInt("S", "missing", -1, File), 65535u);
    EXPECT_EQ(GetPrivateProfileInt("Missing", "k", 10, File), 10u);
}

TEST_F(ProfileTest, WindowsDirectoryFollowsTheEnvironment) {
    char buffer[512];
    UINT n = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), windir_.string());
    // On success the count leaves out the terminator, so a buffer of n bytes is one short, and the
    // answer n + 1 includes it.
    EXPECT_EQ(GetWindowsDirectory(buffer, n), n + 1) << "too small a buffer tells the size it needs";
    EXPECT_EQ(platform::ProfilePath("control.ini"), (windir_ / "control.ini").string());
    EXPECT_EQ(platform::ProfilePath("/abs/other.ini"), "/abs/other.ini");

    // Takes away the first choice so that the fallbacks show: XDG_CONFIG_HOME if it is an absolute
    // path, then .config under HOME. SetUp sets the variable again for the next test.
    unsetenv("TESSALINE_WINDIR");
    setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
    EXPECT_EQ(platform::WindowsDirectory(), (root_ / "xdg" / "tessaline").string());
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    EXPECT_EQ(platform::WindowsDirectory(), (root_ / "home" / ".config" / "tessaline").string());

    // A fresh account: the parents are made too, owner only.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", File));
    EXPECT_EQ(ModeOf(root_ / "home" / ".config"), 0700);
    EXPECT_EQ(ModeOf(root_ / "home" / ".config" / "tessaline"), 0700);
    EXPECT_TRUE(fs::exists(root_ / "home" / ".config" / "tessaline" / File));
}

TEST_F(ProfileTest, AbsoluteHostPathIsUsedAsItIs) {
    const std::string path = (root_ / "elsewhere.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", path.c_str()));
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, path.c_str()), 1);
    EXPECT_STREQ(buffer, "v");
    EXPECT_TRUE(fs::exists(path));
    // Writing to an absolute path must not create the Windows directory as a side effect.
    EXPECT_FALSE(fs::exists(windir_));
}

TEST_F(ProfileTest, PlatformSettingsComeFromPlatformIni) {
    EXPECT_EQ(platform::PlatformSetting("Drives", "C", "/home"), "/home");
    EXPECT_EQ(platform::PlatformSettingInt("Display", "Pace", 1), 1);
    EXPECT_TRUE(platform::PlatformSection("Drives").empty());

    // Blanks after a value are trimmed, and of C and c the first one counts.
    WriteRaw("[drives]\nC = /home/me \nD=/mnt/d\nc=/ignored\n[Display]\nPace=0\nDepth=-8\nBad=x1\n", "platform.ini");
    EXPECT_EQ(platform::PlatformSetting("Drives", "c", ""), "/home/me");
    EXPECT_EQ(platform::PlatformSettingInt("Display", "Pace", 1), 0);
    EXPECT_EQ(platform::PlatformSettingInt("Display", "Depth", 0), -8);
    // Unlike GetPrivateProfileInt, which would give 0 for x1, this falls back to the default, and
    // it accepts the negative Depth above.
    EXPECT_EQ(platform::PlatformSettingInt("Display", "Bad", 5), 5);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The entries come in file order with the first spelling of each key, and the repeated c is
    // left out.
    EXPECT_EQ(platform::PlatformSection("DRIVES"), (Entries{{"C", "/home/me"}, {"D", "/mnt/d"}}));
}

}  // namespace

TEST_F(ProfileTest, AWriteClearsTemporariesThatKilledWritersLeftBehind) {
    WriteRaw("[A]\nk=1\n");
    WriteRaw("old", ".profile-AbC123");
    WriteRaw("fresh", ".profile-XyZ789");
    WriteRaw("not ours", ".profile-notes.txt");
    // The first entry is the access time, left alone by UTIME_OMIT; the second puts the
    // modification time one hour back. Only .profile-AbC123 is aged. A fresh temporary may belong
    // to a writer still at work, so .profile-XyZ789 has to survive.
    struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, FilePath(".profile-AbC123").c_str(), times, 0);
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "2", File));
    std::vector<std::string> names = DirectoryEntries();
    // Byte order puts the dot before c and X before n, which gives the order expected below.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".profile-XyZ789", ".profile-notes.txt", File}));
}
