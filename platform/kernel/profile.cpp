// Private profile files. Every call reads the file afresh, since another
// program may change it between two calls; nothing is cached.

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/inifile.h"
#include "base/profilefile.h"
#include "base/windir.h"
#include "dos/dospath.h"
#include "kernel/profile.h"
#include "win16/kernel.h"

namespace platform {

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

namespace {

using platform::ini::IniFile;

bool IsBareName(const char* file) { return std::strpbrk(file, "/\\:") == nullptr; }

IniFile ReadProfile(const char* file) {
    if (!file) return {};
    std::string path = platform::ProfilePath(file);
    if (path.empty()) return {};
    // A file that cannot be read reads as an empty one: every lookup gets
    // its default.
    return IniFile{platform::ReadProfileFile(path).bytes};
}

// A value is a C string for the caller: it ends at its first NUL byte.
std::string_view AsCString(std::string_view s) { return s.substr(0, s.find('\0')); }

int CopyText(std::string_view text, std::span<char> out) {
    text = AsCString(text);
    size_t n = std::min(text.size(), out.size() - 1);
    std::memcpy(out.data(), text.data(), n);
    out[n] = '\0';
    return int(n);
}

// Names one after the other, each with its terminator, and one more
// terminator at the end. When they do not fit, the last one is cut and the
// list still ends in two terminators; the result is then size - 2.
int CopyList(const std::vector<std::string_view>& names, std::span<char> out) {
    out[0] = '\0';
    if (out.size() < 2) return 0;
    out[1] = '\0';
    size_t pos = 0;
    for (std::string_view name : names) {
        // A name with a NUL inside could be neither listed nor asked for.
        if (name.empty() || name.find('\0') != name.npos) continue;
        if (pos + name.size() + 1 > out.size() - 1) {
            size_t room = out.size() - 2 > pos ? out.size() - 2 - pos : 0;
            std::memcpy(out.data() + pos, name.data(), room);
            out[out.size() - 2] = '\0';
            out[out.size() - 1] = '\0';
            return int(out.size() - 2);
        }
        std::memcpy(out.data() + pos, name.data(), name.size());
        pos += name.size();
        out[pos++] = '\0';
    }
    out[pos] = '\0';
    return int(pos);
}

}  // namespace

int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size,
                                   LPCSTR file) {
    if (!buffer || size <= 0) return 0;
    std::span<char> out{buffer, size_t(size)};
    std::string_view fallback = defaultText ? defaultText : "";
    IniFile ini = ReadProfile(file);

    if (!section) return CopyList(ini.Sections(), out);
    if (!key) {
        auto keys = ini.Keys(section);
        return keys ? CopyList(*keys, out) : CopyText(fallback, out);
    }
    return CopyText(ini.Value(section, key).value_or(fallback), out);
}

UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    if (!section || !key) return UINT(defaultValue);
    IniFile ini = ReadProfile(file);
    auto value = ini.Value(section, key);
    if (!value) return UINT(defaultValue);
    // The leading digits as a 16-bit number, wrapping as the original did;
    // a value that does not start with a digit is 0.
    UINT result = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') break;
        result = UINT(result * 10 + UINT(c - '0'));
    }
    return result;
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!file) return FALSE;
    // All three NULL asks to flush a cache; there is none to flush.
    if (!section) return (!key && !value) ? TRUE : FALSE;
    std::string path = platform::ProfilePath(file);
    if (path.empty()) return FALSE;
    if (IsBareName(file) && !platform::EnsureWindowsDirectory()) return FALSE;
    return platform::EditProfileFile(path, section, key, value) ? TRUE : FALSE;
}
