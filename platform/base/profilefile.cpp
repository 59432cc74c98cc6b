#include "base/profilefile.h"

#include <dirent.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/faults.h"
#include "base/inifile.h"

namespace platform {

namespace {

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Close(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    bool Close() {
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_ = -1;
};

// Removes the temporary file unless the rename has taken it over.
class TempFile {
public:
    explicit TempFile(std::string path) : path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    const std::string& path() const { return path_; }
    void Release() { path_.clear(); }

private:
    std::string path_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A profile reached through a symbolic link is edited where it lives, and
// the link stays.
std::string ResolvedPath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

ProfileBytes ReadProfileFile(const std::string& path) {
    ProfileBytes result;
    // Without blocking: a FIFO put in the profile's place must not stop the
    // program in open() until someone writes to it.
    UniqueFd fd{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (!fd) {
        result.state = errno == ENOENT ? ProfileBytes::State::Missing : ProfileBytes::State::Failed;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > off_t(MaxProfileBytes)) {
        result.state = ProfileBytes::State::Failed;
        return result;
    }
    result.mode = st.st_mode & 07777;
    char chunk[8192];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        // A file that grows past the limit while it is read fails as well.
        if (n < 0 || result.bytes.size() + size_t(n) > MaxProfileBytes) {
            result.state = ProfileBytes::State::Failed;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(chunk, size_t(n));
    }
    result.state = ProfileBytes::State::Read;
    return result;
}

// A writer killed between making its temporary file and renaming it leaves
// the file behind. One that has lain there for a good while belongs to no
// write in progress any more.
static void RemoveStaleTemporaries(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, ".profile-", 9) != 0 || std::strlen(e->d_name) != 15) continue;
        std::string name = dir + "/" + e->d_name;
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 600) ::unlink(name.c_str());
    }
    ::closedir(d);
}

bool ReplaceProfileFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode) {
    std::string target = ResolvedPath(path);
    // A read-only profile stays as it is, as it would on DOS.
    if (mode && ::access(target.c_str(), W_OK) != 0) return false;
    std::string dir = DirectoryOf(target);
    RemoveStaleTemporaries(dir);
    std::string pattern = dir + "/.profile-XXXXXX";
    UniqueFd fd{::mkostemp(pattern.data(), O_CLOEXEC)};
    if (!fd) return false;
    TempFile temp{pattern};

    if (::fchmod(fd.get(), mode.value_or(0600)) != 0) return false;
    if (ShouldFail(Fault::ProfileWrite)) return false;
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.Close()) return false;
    if (::rename(temp.path().c_str(), target.c_str()) != 0) return false;
    temp.Release();

    // The rename lasts only once the directory is on disk too. The new
    // contents are in place either way, so a directory that cannot be
    // flushed does not make the write a failure.
    UniqueFd dirFd{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dirFd) ::fsync(dirFd.get());
    return true;
}

bool EditProfileFile(const std::string& path, const char* section, const char* key, const char* value) {
    ProfileBytes old = ReadProfileFile(path);
    if (old.state == ProfileBytes::State::Failed) return false;
    bool existed = old.state == ProfileBytes::State::Read;

    ini::IniFile ini{old.bytes};
    bool edited = !key     ? ini.DeleteSection(section)
                  : !value ? ini.DeleteKey(section, key)
                           : ini.SetValue(section, key, value);
    if (!edited) return false;
    std::string bytes = ini.Bytes();
    if (bytes == old.bytes && (existed || bytes.empty())) return true;
    return ReplaceProfileFile(path, bytes, existed ? std::optional<mode_t>{old.mode} : std::nullopt);
}

}  // namespace platform
