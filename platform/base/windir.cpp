#include "base/windir.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view{value} : std::string_view{};
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string HomeDirectory() {
    if (auto home = Env("HOME"); !home.empty()) return std::string(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// Read afresh each time: tests point every run at a directory of its own.
std::string WindowsDirectory() {
    if (auto dir = Env("TESSALINE_WINDIR"); !dir.empty()) return WithoutTrailingSlashes(std::string(dir));
    // A relative XDG_CONFIG_HOME is invalid and is ignored.
    if (auto config = Env("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/') {
        return WithoutTrailingSlashes(std::string(config)) + "/tessaline";
    }
    std::string home = HomeDirectory();
    if (home.empty()) return {};
    return WithoutTrailingSlashes(home) + "/.config/tessaline";
}

bool EnsureWindowsDirectory() {
    std::string dir = WindowsDirectory();
    if (dir.empty()) return false;
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Missing parents too (a fresh account has no ~/.config yet), each
    // readable by the owner only, since the directory holds the password.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string prefix = dir.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
