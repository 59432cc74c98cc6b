#include "kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <string>

#include "base/windir.h"

namespace platform {

namespace {

// Holds an exclusive lock on the file for the rest of the process: false
// when another open of it holds the lock. A file that cannot be made stops
// nothing.
bool HoldLock(const std::string& path, bool* held) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        *held = true;  // kept open: the lock lives with the process
        return true;
    }
    ::close(fd);
    *held = false;
    return true;
}

// Class names match without regard to case; anything but letters and
// digits is spelled out, so that every name makes a plain file name.
std::string ClassLockName(const char* className) {
    std::string name = "tessaline.class.";
    for (const char* p = className; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) && c < 0x80) {
            name += static_cast<char>(std::tolower(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            name += hex;
        }
    }
    return name + ".lock";
}

}  // namespace

HINSTANCE TakeInstanceLock() {
    bool held = false;
    if (!EnsureWindowsDirectory() || !HoldLock(WindowsDirectory() + "/tessaline.lock", &held)) return 0;
    return held ? 0 : 0x0200;
}

bool ClaimLockGuard() {
    bool held = true;
    if (!EnsureWindowsDirectory() || !HoldLock(WindowsDirectory() + "/tessaline.guard.lock", &held)) return true;
    return held;
}

namespace {
bool classesPerInstance = false;
}

void KeepClassesToInstance() { classesPerInstance = true; }

bool ClaimModuleClass(const char* className) {
    if (classesPerInstance) return true;
    bool held = true;
    if (!className || !EnsureWindowsDirectory()) return true;
    if (!HoldLock(WindowsDirectory() + "/" + ClassLockName(className), &held)) return true;
    return held;
}

}  // namespace platform
