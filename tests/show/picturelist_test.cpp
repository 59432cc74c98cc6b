// The picture list: the BMP files of the picture directory, searched once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "config/settings.h"
#include "show/show.h"
#include "support/fixtures.h"
#include "support/testenv.h"

namespace {

// The traits shared by these tests: a scratch directory mapped as drive C, with file names that
// can then be given as DOS paths.
class PictureListTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::MapDriveC(env.windir(), drive.path()); }

    void File(const std::string& name) { testenv::WriteFile(drive.path() + "/" + name, "BM"); }

    // A set makes the comparison independent of the order in which the directory is searched. It
    // also swallows duplicates, so a test that cares about them has to compare its size with
    // PictureCount.
    std::set<std::string> Entries() const {
        std::set<std::string> entries;
        for (int i = 0; i < PictureCount; ++i) entries.insert(PictureList[i]);
        return entries;
    }

    testenv::Environment env;
    testenv::TempDir drive;
};

TEST_F(PictureListTest, RootAndSubdirectoryGiveNoDoubledBackslash) {
    File("EINS.BMP");
    std::filesystem::create_directory(drive.path() + "/BILDER");
    File("BILDER/ZWEI.BMP");
    // The root path already ends in a backslash, so the pattern must gain none. The path has to be
    // in place before the list is built.
    lstrcpy(SaverSettings.Path, "C:\\");
    BuildPictureList();
    EXPECT_STREQ(SearchPattern, "C:\\*.BMP");
    // ZWEI.BMP lies one level down and is missing here, since the search does not descend.
    EXPECT_EQ(Entries(), std::set<std::string>{"C:\\EINS.BMP"});
}

TEST_F(PictureListTest, ASubdirectoryPathGetsItsBackslash) {
    std::filesystem::create_directory(drive.path() + "/BILDER");
    File("BILDER/ZWEI.BMP");
    lstrcpy(SaverSettings.Path, "C:\\BILDER");
    EXPECT_STREQ(BuildPictureList(), "C:\\BILDER\\ZWEI.BMP");
    EXPECT_STREQ(SearchPattern, "C:\\BILDER\\*.BMP");
}

TEST_F(PictureListTest, KeepsTheFirstHundredFiles) {
    // One file more than the list holds. Which one is dropped depends on the search order, so only
    // the counts are checked.
    for (int i = 0; i < 101; ++i) File("P" + std::to_string(i) + ".BMP");
    lstrcpy(SaverSettings.Path, "C:\\");
    BuildPictureList();
    EXPECT_EQ(PictureCount, 100);
    // A hundred different names show that no slot of the list was filled twice.
    EXPECT_EQ(Entries().size(), 100u);
}

TEST_F(PictureListTest, HiddenSystemAndDirectoryEntriesAreLeftOut) {
    File("SICHTBAR.BMP");
    File("klein.bmp");
    // A leading dot is how the host marks a hidden file.
    File(".VERSTECKT.BMP");
    std::filesystem::create_directory(drive.path() + "/ORDNER.BMP");
    // The pipe, the link to a device and the socket all match *.BMP by name, so only their kind
    // can keep them out.
    mkfifo((drive.path() + "/ROHR.BMP").c_str(), 0600);
    std::filesystem::create_symlink("/dev/null", drive.path() + "/GERAET.BMP");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = drive.path() + "/DOSE.BMP";
    // sun_path is a small fixed array. The size must stay below it, since copy() writes no
    // terminator and relies on the zeros of the initialised structure.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    File("NOTIZ.TXT");
    std::string readOnly = drive.path() + "/NURLESEN.BMP";
    File("NURLESEN.BMP");
    // Read-only is no reason to leave a file out, so this one is expected in the list.
    chmod(readOnly.c_str(), 0444);
    lstrcpy(SaverSettings.Path, "C:\\");
    BuildPictureList();
    EXPECT_EQ(Entries(), (std::set<std::string>{"C:\\SICHTBAR.BMP", "C:\\klein.bmp", "C:\\NURLESEN.BMP"}));
    close(sock);
}

TEST_F(PictureListTest, AnOemNameIsListedInItsAnsiForm) {
    File("B\xC3\xA4r.BMP");  // "Bär" on the host, in UTF-8
    File(
        "\xE2\x82\xAC"
        "uro.BMP");  // "€" has no place in the OEM code page
    File(
        "\xE2\x94\x80"
        "Linie.BMP");  // a box line has none in the ANSI code page
    File(
        "\xFF"
        "kaputt.BMP");  // no UTF-8
    lstrcpy(SaverSettings.Path, "C:\\");
    BuildPictureList();
    // The two host bytes C3 A4 come back as the single ANSI byte E4.
    EXPECT_EQ(Entries(), std::set<std::string>{"C:\\B\xE4r.BMP"});
}

TEST_F(PictureListTest, APathTooLongForAnEntryIsLeftOut) {
    std::string dir = std::string(130, 'D');
    std::filesystem::create_directory(drive.path() + "/" + dir);
    // The full path has 3 + 130 + 1 + 134 = 268 characters, while KURZ.BMP in the same directory
    // needs only 142. Each name alone stays within the host's usual limit of 255.
    File(dir + "/" + std::string(130, 'N') + ".BMP");
    File(dir + "/KURZ.BMP");
    lstrcpy(SaverSettings.Path, ("C:\\" + dir).c_str());
    BuildPictureList();
    EXPECT_EQ(Entries(), std::set<std::string>{"C:\\" + dir + "\\KURZ.BMP"});
}

TEST_F(PictureListTest, AnEmptySearchIsNotRepeated) {
    lstrcpy(SaverSettings.Path, "C:\\");
    EXPECT_EQ(BuildPictureList(), nullptr);
    File("SPAET.BMP");
    // The file exists by now, but the list counts as built even when the search found nothing, so
    // the second call still returns null.
    EXPECT_EQ(BuildPictureList(), nullptr);
    EXPECT_EQ(PictureCount, 0);
    EXPECT_EQ(PictureListBuilt, 1);
}

TEST_F(PictureListTest, OneFileIsChosenEveryTime) {
    File("NUR.BMP");
    lstrcpy(SaverSettings.Path, "C:\\");
    for (int i = 0; i < 20; ++i) EXPECT_STREQ(BuildPictureList(), "C:\\NUR.BMP");
}

TEST_F(PictureListTest, ChoicesSpreadOverTheList) {
    for (int i = 0; i < 5; ++i) File("B" + std::to_string(i) + ".BMP");
    lstrcpy(SaverSettings.Path, "C:\\");
    win16crt::srand(7);
    std::set<std::string> seen;
    // With even draws a given file is missed 200 times with a chance of 0.8 to the 200th power, so
    // a missing one points to the choice and not to luck.
    for (int i = 0; i < 200; ++i) seen.insert(BuildPictureList());
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
