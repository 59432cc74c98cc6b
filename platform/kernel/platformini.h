// The layer's own settings, in platform.ini in the Windows directory:
// [Drives] (C=/home/me), [Display] (pacing), [Fonts].
#pragma once

#include <string>
#include <vector>
#include <utility>

namespace platform {

std::string PlatformSetting(const char* section, const char* key, const char* defaultValue);
int PlatformSettingInt(const char* section, const char* key, int defaultValue);
// Every key and value of one section, in file order.
std::vector<std::pair<std::string, std::string>> PlatformSection(const char* section);

}  // namespace platform
