#include "kernel/platformini.h"

#include <charconv>

#include "kernel/inifile.h"
#include "kernel/profilefile.h"
#include "kernel/windir.h"
#include "win16/kernel.h"

namespace platform {

namespace {

// Read afresh at each call, like any profile: the settings are few and
// looked up rarely, and a changed file takes effect without a restart.
ini::IniFile ReadPlatformIni() {
    std::string path = ProfilePath("platform.ini");
    if (path.empty()) return {};
    return ini::IniFile{ReadProfileFile(path).bytes};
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
    return WritePrivateProfileString(section, key, value, "platform.ini") != 0;
}

std::vector<std::pair<std::string, std::string>> PlatformSection(const char* section) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (!section) return entries;
    ini::IniFile ini = ReadPlatformIni();
    for (auto [key, value] : ini.Entries(section)) entries.emplace_back(key, value);
    return entries;
}

}  // namespace platform
