// A program killed while it writes control.ini never leaves a broken
// profile behind: a child rewrites one key over and over, and is killed at
// random moments; after every kill the file holds either the old or the new
// value, with every other byte as it was.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/testenv.h"
#include "win16.h"

namespace {

constexpr char ProfileName[] = "control.ini";
constexpr char Section[] = "ScreenSaver.Tessaline";
constexpr char Key[] = "Speed";
// Of different lengths, so that a value cut short or run together shows.
constexpr char ShortValue[] = "8";
constexpr char LongValue[] = "3600";

constexpr int Kills = 1000;
// Forking is slow under the sanitizers and on a loaded machine; then fewer
// kills are made, but never fewer than this.
constexpr auto TimeBudget = std::chrono::seconds(25);
constexpr int FewestKills = 100;
constexpr double ShortestDelayUs = 200;
constexpr double LongestDelayUs = 5000;

// The profile as another program and an earlier run left it, with the key
// at `speed`: comments, a blank line, spacing of its own, the password
// section, and enough of the other program's lines that writing the file
// takes more than one moment.
std::string Profile(const char* speed) {
    std::string text =
        "; Zuletzt von der Systemsteuerung geschrieben\r\n"
        "[ScreenSaver]\r\n"
        "Password = 7QZ%K\r\n"
        "\r\n"
        "[ScreenSaver.Tessaline]\r\n"
        "Path=C:\\BILDER\\URLAUB\r\n"
        "; die Zeit zwischen zwei Bildern\r\n";
    text += std::string("Speed=") + speed + "\r\n";
    text += "PWProtected=1\r\n\r\n[Desktop]\r\n;  Muster und Hintergrund\r\n";
    for (int i = 0; i < 800; ++i) {
        text += "Pattern" + std::to_string(i) + "=" + std::to_string(i * 37 % 256) + " 84 170 84 170 84 170 84\r\n";
        if (i % 100 == 0) text += "; Gruppe " + std::to_string(i / 100) + "\r\n";
    }
    text += "Wallpaper=(Kein)";  // no line end after the last line
    return text;
}

// Rewrites the key between its two values until it is killed; exits with 3
// when a write fails, which the parent reports. Says on `ready` when it
// starts writing.
[[noreturn]] void WriteForever(pid_t parent, int ready) {
    // Dies with the test, should the test itself be killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(4);
    char current[8] = "";
    GetPrivateProfileString(Section, Key, "", current, sizeof current, ProfileName);
    bool isShort = std::string(current) == ShortValue;
    if (write(ready, "!", 1) != 1) _exit(4);
    for (;;) {
        isShort = !isShort;
        if (!WritePrivateProfileString(Section, Key, isShort ? ShortValue : LongValue, ProfileName)) _exit(3);
    }
}

// A child that is killed and reaped however the test leaves its scope.
class Writer {
public:
    Writer() {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) WriteForever(parent, ready[1]);
        ::close(ready[1]);
        // The time a fork takes varies widely, under the sanitizers most of
        // all; the kill is timed from the moment the child writes.
        char byte = 0;
        while (pid_ > 0 && read(ready[0], &byte, 1) < 0 && errno == EINTR) {}
        started_ = byte == '!';
        ::close(ready[0]);
    }
    ~Writer() {
        if (pid_ > 0) Kill();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return started_; }

    // The child's wait status.
    int Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

void SleepMicroseconds(double us) {
    timespec delay{0, long(us * 1000)};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {}
}

std::vector<std::string> DirectoryEntries(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    return names;
}

TEST(Durability, KilledWriterLeavesOldOrNewProfile) {
    // A kill, not a power cut, is what is tested. In memory the flush costs
    // nothing, so the kills fall anywhere in a write instead of queueing
    // behind a busy disk until the flush is done.
    if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    testenv::Environment env;
    const std::string shortProfile = Profile(ShortValue);
    const std::string longProfile = Profile(LongValue);
    testenv::WriteFile(env.path(ProfileName), shortProfile);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Spread on a log scale, so that the child's first write, which starts
    // at a different moment after every fork, gets as many kills as the
    // later ones.
    std::uniform_real_distribution<double> logDelay(std::log(ShortestDelayUs), std::log(LongestDelayUs));

    int kills = 0;
    int changes = 0;
    int leftovers = 0;
    std::string last = shortProfile;
    auto start = std::chrono::steady_clock::now();
    for (; kills < Kills && std::chrono::steady_clock::now() - start < TimeBudget; ++kills) {
        double delayUs = std::exp(logDelay(random));
        SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(int(delayUs)) + " us");
        {
            Writer writer;
            ASSERT_TRUE(writer.started());
            SleepMicroseconds(delayUs);
            int status = writer.Kill();
            // Anything else is a write that failed (3) or a crash.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
        }

        std::string now = testenv::ReadFile(env.path(ProfileName));
        ASSERT_TRUE(now == shortProfile || now == longProfile) << "the profile after the kill:\n" << now;
        if (now != last) ++changes;
        last = now;

        char value[8] = "";
        GetPrivateProfileString(Section, Key, "?", value, sizeof value, ProfileName);
        ASSERT_EQ(std::string(value), now == shortProfile ? ShortValue : LongValue);

        // A temporary file that the kill left lies beside the profile under
        // a name of its own: hidden from a directory search, and named like
        // no profile, in any case.
        leftovers = 0;
        for (std::string name : DirectoryEntries(env.windir())) {
            if (name == ProfileName) continue;
            ++leftovers;
            for (char& c : name) c = char(std::tolower((unsigned char)c));
            ASSERT_TRUE(name[0] == '.' && !name.ends_with(".ini")) << "left beside the profile: " << name;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Without writes that finished inside the kill window the test would
    // prove nothing.
    EXPECT_GE(kills, FewestKills);
    EXPECT_GT(changes, 0) << "the writer never finished a write before it was killed";
    RecordProperty("kills", kills);
    RecordProperty("changes", changes);
    RecordProperty("temporary_files_left", leftovers);
    RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
