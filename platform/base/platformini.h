// The layer's own settings, in platform.ini in the Windows directory:
// [Drives] (C=/home/me), [Display] (pacing), [Fonts], [Help] (the viewer's place).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

std::string PlatformSetting(const char* section, const char* key, const char* defaultValue);
int PlatformSettingInt(const char* section, const char* key, int defaultValue);
// Sets a key (a null value deletes it), keeping every other line of the
// file; false when the file cannot be written.
bool WritePlatformSetting(const char* section, const char* key, const char* value);
// Every key and value of one section, in file order.
std::vector<std::pair<std::string, std::string>> PlatformSection(const char* section);

}  // namespace platform
