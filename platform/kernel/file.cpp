// File handles: one table for OpenFile, _lread, _llseek, _lclose and the
// run-time's _close and _filelength, over host file descriptors.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "dos/dospath.h"
#include "kernel/file.h"
#include "kernel/filetrace.h"
#include "win16/crt.h"
#include "win16/kernel.h"

namespace platform {
namespace {

// DOS kept handles 0 to 4 for its standard devices; program files start
// behind them, and a handle must stay positive as a 16-bit number.
constexpr int FirstHandle = 5;
constexpr int LastHandle = 0x7FFF;

// DOS error codes for OFSTRUCT::nErrCode.
constexpr UINT FileNotFound = 2;
constexpr UINT PathNotFound = 3;
constexpr UINT TooManyOpenFiles = 4;
constexpr UINT AccessDenied = 5;
constexpr UINT InvalidAccess = 12;

class FileTable {
public:
    FileTable() = default;
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;
    ~FileTable() {
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }

    // Takes ownership of `fd`; 0 when the table is full (and `fd` is closed).
    int Add(int fd) {
        size_t slot = 0;
        while (slot < fds_.size() && fds_[slot] >= 0) ++slot;
        if (FirstHandle + static_cast<int>(slot) > LastHandle) {
            ::close(fd);
            return 0;
        }
        if (slot == fds_.size()) fds_.push_back(-1);
        fds_[slot] = fd;
        ++live_;
        return FirstHandle + static_cast<int>(slot);
    }

    // The host descriptor of an open handle, or -1.
    int Fd(int handle) const {
        const long slot = static_cast<long>(handle) - FirstHandle;
        if (slot < 0 || slot >= static_cast<long>(fds_.size())) return -1;
        return fds_[slot];
    }

    bool Close(int handle) {
        const int fd = Fd(handle);
        if (fd < 0) return false;
        fds_[handle - FirstHandle] = -1;
        --live_;
        return ::close(fd) == 0;
    }

    int Live() const { return live_; }

private:
    std::vector<int> fds_;  // -1 for a free slot
    int live_ = 0;
};

FileTable& Files() {
    static FileTable files;
    return files;
}

UINT DosErrorFrom(int error) {
    switch (error) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    default:
        return AccessDenied;
    }
}

int OpenFlags(UINT mode) {
    switch (mode & 0x0003) {
    case OF_READ:
        return O_RDONLY;
    case OF_WRITE:
        return O_WRONLY;
    case OF_READWRITE:
        return O_RDWR;
    default:
        return -1;
    }
}

HFILE Refuse(OFSTRUCT* of, UINT error) {
    of->nErrCode = error;
    return HFILE_ERROR;
}

}  // namespace

int LiveFileCount() { return Files().Live(); }
[[maybe_unused]] static const bool filesReported = ReportLiveCount(&LiveCounts::files, LiveFileCount);

}  // namespace platform

HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT of, UINT mode) {
    using namespace platform;
    OFSTRUCT scratch{};
    if (!of) of = &scratch;
    of->cBytes = sizeof(OFSTRUCT);
    of->fFixedDisk = 1;
    of->nErrCode = 0;

    if (ShouldFail(Fault::FileOpen)) return Refuse(of, FileNotFound);
    const int flags = OpenFlags(mode);
    if (flags < 0) return Refuse(of, InvalidAccess);
    auto resolved = path ? dos::ResolveDosPath(path) : std::nullopt;
    if (!resolved || resolved->names.empty()) return Refuse(of, PathNotFound);

    of->szPathName[0] = '\0';
    if (auto text = dos::DosPathText(*resolved); text && text->size() < sizeof of->szPathName) {
        text->copy(of->szPathName, text->size());
        of->szPathName[text->size()] = '\0';
    }

    // Only a regular file is opened, and without waiting: a FIFO put in a
    // file's place would stop the program in open() until someone writes to
    // it, and a device is no file to read. The test is made again on what
    // was opened, in case the name changed hands in between.
    const std::string host = dos::HostPathOf(*resolved);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return Refuse(of, DosErrorFrom(errno));
    if (!S_ISREG(st.st_mode)) return Refuse(of, AccessDenied);
    const int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Refuse(of, DosErrorFrom(errno));
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(of, AccessDenied);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int handle = Files().Add(fd);
    if (handle == 0) return Refuse(of, TooManyOpenFiles);
    // OF_EXIST answers with the handle the file had, already closed again.
    if (mode & OF_EXIST) Files().Close(handle);
    return handle;
}

namespace platform {
namespace {
bool tracingReads = false;
std::vector<UINT>& ReadSizes() {
    static std::vector<UINT> sizes;
    return sizes;
}
}  // namespace

void TraceFileReads(bool on) {
    tracingReads = on;
    ReadSizes().clear();
}

const std::vector<UINT>& FileReadSizes() { return ReadSizes(); }

}  // namespace platform

UINT WINAPI _lread(HFILE file, void __huge* buffer, UINT count) {
    constexpr UINT Error = static_cast<UINT>(HFILE_ERROR);
    if (platform::tracingReads) platform::ReadSizes().push_back(count);
    const int fd = platform::Files().Fd(file);
    if (fd < 0 || (!buffer && count > 0)) return Error;
    if (platform::ShouldFail(platform::Fault::FileRead)) return Error;
    auto* dest = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, dest + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Error;
        if (got == 0) break;
        done += static_cast<UINT>(got);
    }
    return done;
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin) {
    const int fd = platform::Files().Fd(file);
    static constexpr int Whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd < 0 || origin < 0 || origin > 2) return HFILE_ERROR;
    const off_t before = lseek(fd, 0, SEEK_CUR);
    const off_t position = lseek(fd, offset, Whence[origin]);
    if (position < 0) return HFILE_ERROR;
    if (position > 0x7FFFFFFF) {
        lseek(fd, before, SEEK_SET);
        return HFILE_ERROR;
    }
    return static_cast<LONG>(position);
}

HFILE WINAPI _lclose(HFILE file) { return platform::Files().Close(file) ? 0 : HFILE_ERROR; }

namespace win16crt {

int _close(int handle) { return platform::Files().Close(handle) ? 0 : -1; }

// The length comes from the host without moving the file position. A file
// longer than a LONG can count has no length here.
LONG _filelength(int handle) {
    const int fd = platform::Files().Fd(handle);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size > 0x7FFFFFFF) return -1;
    return static_cast<LONG>(st.st_size);
}

}  // namespace win16crt
