// The current directory of each drive, kept by the layer: the host process's
// own working directory is never changed.

#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dos/dospath.h"
#include "dos/drives.h"
#include "win16/crt.h"

namespace win16crt {

// Changes the current directory of the drive the path names, never the
// current drive itself.
int _chdir(const char* path) {
    if (!path || !*path) return -1;
    auto resolved = platform::dos::ResolveDosPath(path);
    if (!resolved) return -1;
    struct stat st;
    if (stat(platform::dos::HostPathOf(*resolved).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    platform::dos::FindDrive(resolved->drive)->dir = std::move(resolved->names);
    return 0;
}

// As the C run-time did, a null buffer asks for one from malloc, at least
// `size` bytes long.
char* _getdcwd(int drive, char* buffer, int size) {
    if (drive == 0) drive = platform::dos::CurrentDrive();
    const platform::dos::Drive* mapped = platform::dos::FindDrive(drive);
    if (!mapped) return nullptr;
    auto text = platform::dos::DosPathText({drive, mapped->dir});
    if (!text) return nullptr;
    const size_t needed = text->size() + 1;
    if (!buffer) {
        buffer = static_cast<char*>(std::malloc(std::max(needed, static_cast<size_t>(std::max(size, 0)))));
        if (!buffer) return nullptr;
    } else if (size < 0 || static_cast<size_t>(size) < needed) {
        return nullptr;
    }
    std::memcpy(buffer, text->c_str(), needed);
    return buffer;
}

}  // namespace win16crt
