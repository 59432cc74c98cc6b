#include "instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "windir.h"

namespace platform {

HINSTANCE TakeInstanceLock() {
    if (!EnsureWindowsDirectory()) return 0;
    std::string path = WindowsDirectory() + "/tessaline.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;  // kept open: the lock lives with the process
    ::close(fd);
    return 0x0200;
}

}  // namespace platform
