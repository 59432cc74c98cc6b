// The host file under a profile: read whole, replaced atomically.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

struct ProfileBytes {
    enum class State { Read, Missing, Failed };
    State state = State::Missing;
    std::string bytes;
    mode_t mode = 0600;  // of the file when it was read
};

// A profile is a small text file; a larger one (Windows kept them under
// 64 KB) is not read, so that no file put in its place can take the
// program's memory. Such a file, like one that is no regular file, fails
// to read and is never overwritten.
constexpr size_t MaxProfileBytes = 1u << 20;

ProfileBytes ReadProfileFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`. `mode` is the mode of the file it replaces, or
// none for a new file (then owner only). On failure nothing at `path` has
// changed and no temporary file is left behind.
bool ReplaceProfileFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode);

// Sets `key` of `section` to `value`, deletes the key when `value` is null
// or the whole section when `key` is, keeping every other line; the file is
// written only when that changes it. A file that exists but cannot be read
// is never overwritten. False when the edit or the write fails.
bool EditProfileFile(const std::string& path, const char* section, const char* key, const char* value);

}  // namespace platform
