// File handles: OpenFile through the drive map, _lread, _llseek, the length
// and the closing calls, with the live count.
#include "win16.h"

#include <string>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/counters.h"
#include "base/faults.h"
#include "kernel/file.h"
#include "support/drivetree.h"

namespace {

// Byte i is i * 7 plus one more for each 251 bytes passed, so byte 510 is 3570 + 2 = 3572, kept as
// 0xF4. Without the i / 251 term the bytes would repeat after 256; with it, bytes 256 apart differ
// by 1 or 2, and a read from the wrong offset shows.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class FileHandles : public ::testing::Test {
protected:
    // Drive C is mapped first, to the host directory "c"; the two files are then written below it,
    // where the tests open them as C:\Pics\...
    void SetUp() override {
        tree_.UseDrives({{"C", tree_.MakeDir("c")}});
        tree_.WriteFile("c/Pics/big.bmp", big_);
        tree_.WriteFile("c/Pics/small.bmp", "BMsmall");
    }

    testenv::DriveTree tree_;
    const std::string big_ = Pattern(100000);
};

TEST_F(FileHandles, ReadsAHundredThousandBytesInChunks) {
    OFSTRUCT of{};
    // The path is given in the wrong case on purpose: the lookup ignores case, and szPathName
    // reports the names as they are on the host, with an upper-case drive letter.
    const HFILE file = OpenFile("c:\\PICS\\BIG.BMP", &of, OF_READ);
    ASSERT_GT(file, 0);
    EXPECT_EQ(platform::LiveFileCount(), 1);
    EXPECT_STREQ(of.szPathName, "C:\\Pics\\big.bmp");
    EXPECT_EQ(of.nErrCode, 0);

    EXPECT_EQ(_filelength(file), 100000);
    std::string read(100000, '\0');
    ASSERT_EQ(_lread(file, read.data(), 14), 14u);  // the length left the position alone
    size_t at = 14;
    // The sizes add up to the whole file: 14 + 3 * 32767 + 1685 = 100000. The last request is
    // already cut to 1685, so reading past the end is left to the call after the loop.
    for (UINT expected : {32767u, 32767u, 32767u, 1685u}) {
        const UINT chunk = std::min<size_t>(32767, 100000 - at);
        EXPECT_EQ(_lread(file, read.data() + at, chunk), expected);
        at += expected;
    }
    EXPECT_EQ(read, big_);
    EXPECT_EQ(_lread(file, read.data(), 100), 0u);  // at the end

    EXPECT_EQ(_close(file), 0);
    EXPECT_EQ(platform::LiveFileCount(), 0);
    // The handle went with the first close, so both closing calls now refuse it and the live count
    // cannot drop below zero.
    EXPECT_EQ(_close(file), -1);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

TEST_F(FileHandles, SeekMovesAndLengthDoesNot) {
    const HFILE file = OpenFile("C:\\Pics\\big.bmp", nullptr, OF_READ);
    ASSERT_GT(file, 0);
    // The third argument is the origin: 0 the start, 1 the current position, 2 the end.
    EXPECT_EQ(_llseek(file, 0, 2), 100000);
    EXPECT_EQ(_llseek(file, 500, 0), 500);
    EXPECT_EQ(_filelength(file), 100000);
    EXPECT_EQ(_llseek(file, 10, 1), 510);
    char byte = 0;
    ASSERT_EQ(_lread(file, &byte, 1), 1u);
    EXPECT_EQ(byte, big_[510]);
    // Neither a target before the start nor an unknown origin may move the position: it is still
    // 511, which is 510 plus the one byte read.
    EXPECT_EQ(_llseek(file, -1, 0), HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 0, 3), HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 0, 1), 511);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileHandles, OpenFailsForWhatIsNoReadableFile) {
    tree_.MakeDir("c/Pics/folder.bmp");
    // What is no regular file is refused at once: a FIFO without a writer,
    // a socket, a device behind a link.
    ASSERT_EQ(mkfifo(tree_.Path("c/Pics/pipe.bmp").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = tree_.Path("c/Pics/sock.bmp");
    // Strictly less, so that a zero byte of the cleared address still ends the copied path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(symlink("/dev/zero", tree_.Path("c/Pics/zero.bmp").c_str()), 0);
    const char* paths[] = {
        "C:\\Pics\\missing.bmp", "C:\\Nowhere\\big.bmp", "Q:\\big.bmp",        "C:\\Pics\\folder.bmp", "C:\\",
        "C:\\Pics\\\x81.bmp",    "C:\\Pics\\pipe.bmp",   "C:\\Pics\\sock.bmp", "C:\\Pics\\zero.bmp"};
    // SIGALRM is not handled here, so it ends the whole test program, not only this test. The
    // alarm must be cancelled after the loop or it would hit a later test.
    alarm(10);  // an open that waits ends the test here
    for (const char* path : paths) {
        OFSTRUCT of{};
        EXPECT_EQ(OpenFile(path, &of, OF_READ), HFILE_ERROR) << path;
        EXPECT_NE(of.nErrCode, 0) << path;
    }
    alarm(0);
    close(sock);
    EXPECT_EQ(OpenFile(nullptr, nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(platform::LiveFileCount(), 0);
}

TEST_F(FileHandles, ExistTestsAndCloses) {
    OFSTRUCT of{};
    // OF_EXIST yields a positive value on success, but the file behind it is closed again: the
    // live count stays 0 and reading through the value fails.
    const HFILE closed = OpenFile("c:\\pics\\small.bmp", &of, OF_EXIST);
    EXPECT_GT(closed, 0);
    EXPECT_STREQ(of.szPathName, "C:\\Pics\\small.bmp");
    EXPECT_EQ(platform::LiveFileCount(), 0);
    char buffer[4];
    EXPECT_EQ(_lread(closed, buffer, 4), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(OpenFile("c:\\pics\\none.bmp", &of, OF_EXIST), HFILE_ERROR);
}

TEST_F(FileHandles, HandlesAreDistinctAndBadOnesAreRefused) {
    const HFILE a = OpenFile("C:\\Pics\\big.bmp", nullptr, OF_READ);
    const HFILE b = OpenFile("C:\\Pics\\small.bmp", nullptr, OF_READ);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(platform::LiveFileCount(), 2);
    EXPECT_EQ(_filelength(b), 7);
    char buffer[8];
    // 4 is a bad handle only as long as neither of the two opens above returns it.
    for (HFILE bad : {0, -1, 4, 9999}) {
        EXPECT_EQ(_lread(bad, buffer, 4), static_cast<UINT>(HFILE_ERROR)) << bad;
        EXPECT_EQ(_filelength(bad), -1) << bad;
        EXPECT_EQ(_llseek(bad, 0, 0), HFILE_ERROR) << bad;
        EXPECT_EQ(_close(bad), -1) << bad;
    }
    _lclose(a);
    _close(b);
    EXPECT_EQ(platform::LiveFileCount(), 0);
}

TEST_F(FileHandles, ArmedFaultsFailOneOpenAndOneRead) {
    // An armed fault is used up by one call: the next open of the same file works.
    platform::ArmFault(platform::Fault::FileOpen);
    EXPECT_EQ(OpenFile("C:\\Pics\\small.bmp", nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(platform::LiveFileCount(), 0);
    const HFILE file = OpenFile("C:\\Pics\\small.bmp", nullptr, OF_READ);
    ASSERT_GT(file, 0);

    platform::ArmFault(platform::Fault::FileRead);
    char buffer[8] = {};
    // The failed read must leave the position at 0, or the repeated read would not deliver "BM",
    // the first two bytes.
    EXPECT_EQ(_lread(file, buffer, 2), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lread(file, buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "BM");
    _lclose(file);
}

}  // namespace
