#include "kernel/windir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/dospath.h"
#include "kernel/codepage.h"
#include "win16/kernel.h"

namespace platform {

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view{value} : std::string_view{};
}

std::string HomeDirectory() {
    if (auto home = Env("HOME"); !home.empty()) return std::string(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

}  // namespace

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

std::string ProfilePath(const char* name) {
    if (!name || !*name) return {};
    std::string_view n{name};
    if (n.front() == '/') return std::string(n);
    if (n.find_first_of("/\\:") != n.npos) return dos::HostPath(name).value_or(std::string{});
    std::string dir = WindowsDirectory();
    if (dir.empty()) return {};
    if (IsAscii(n)) return dir + "/" + std::string(n);
    auto host = Utf8FromAnsi(std::string(n));
    return host ? dir + "/" + *host : std::string{};
}

}  // namespace platform

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size) {
    std::string host = platform::WindowsDirectory();
    if (host.empty()) return 0;
    std::optional<std::string> dir = platform::IsAscii(host) ? host : platform::AnsiFromUtf8(host);
    // A directory the program could not name is no directory for it.
    if (!dir || dir->size() + 1 > 0xFFFF) return 0;
    // Too small a buffer gets nothing; the result is then the size it needs.
    if (!buffer || dir->size() + 1 > size) return UINT(dir->size() + 1);
    std::memcpy(buffer, dir->c_str(), dir->size() + 1);
    return UINT(dir->size());
}
