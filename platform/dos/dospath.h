// DOS paths over host directories: drive letters mapped by [Drives] of
// platform.ini (default C: the home directory, Z: the root), names matched
// without regard to case.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::dos {

// The host path (UTF-8) of a DOS path in code page 1252, resolved against
// the current drive and directory; empty when the drive is not mapped or the
// path cannot be represented.
std::optional<std::string> HostPath(const char* dosPath);

// The mapped drives, 1 = A.
bool DriveExists(int drive);

// A DOS path resolved against the drive table: its drive and the names below
// the drive's root, in the host's spelling (UTF-8) where the entry exists.
struct DosPath {
    int drive = 0;  // 1 = A
    std::vector<std::string> names;
};

// Empty optional when the drive is not mapped or a name has no host form.
// An empty path, or a drive alone ("C:"), is that drive's current directory.
std::optional<DosPath> ResolveDosPath(const char* dosPath);
std::string HostPathOf(const DosPath& path);
// The qualified DOS form, "C:\DIR\NAME" ("C:\" at the root), in code page
// 1252; empty optional when a host name has no 1252 form.
std::optional<std::string> DosPathText(const DosPath& path);

}  // namespace platform::dos
