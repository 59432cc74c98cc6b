#include "base/platformini.h"

#include <charconv>

#include "base/inifile.h"
#include "base/profilefile.h"
#include "base/windir.h"

namespace platform {

namespace {

// Read afresh at each call, like any profile: the settings are few and
// looked up rarely, and a changed file takes effect without a restart.
ini::IniFile ReadPlatformIni() {
    std::string dir = WindowsDirectory();
    if (dir.empty()) return {};
    return ini::IniFile{ReadProfileFile(dir + "/platform.ini").bytes};
}

}  // namespace

std::string PlatformSetting(const char* section, const char* key, const char* defaultValue) {
    std::string fallback = defaultValue ? defaultValue : "";
    if (!section || !key) return fallback;
    ini::IniFile ini = ReadPlatformIni();
    auto value = ini.Value(section, key);
    return value ? std::string(*value) : fallback;
}

// The leading number of the value, signed; the default when there is none
// or it does not fit.
int PlatformSettingInt(const char* section, const char* key, int defaultValue) {
    if (!section || !key) return defaultValue;
    ini::IniFile ini = ReadPlatformIni();
    auto value = ini.Value(section, key);
    if (!value || value->empty()) return defaultValue;
    std::string_view text = *value;
    if (text.front() == '+') text.remove_prefix(1);
    int result = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc{} ? result : defaultValue;
}

bool WritePlatformSetting(const char* section, const char* key, const char* value) {
    if (!section || !key) return false;
    // The same atomic write as any profile's, in the Windows directory.
    if (!EnsureWindowsDirectory()) return false;
    return EditProfileFile(WindowsDirectory() + "/platform.ini", section, key, value);
}

std::vector<std::pair<std::string, std::string>> PlatformSection(const char* section) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (!section) return entries;
    ini::IniFile ini = ReadPlatformIni();
    for (auto [key, value] : ini.Entries(section)) entries.emplace_back(key, value);
    return entries;
}

}  // namespace platform
