// The drive table: which letters are mapped to which host directories, each
// drive's current directory and the current drive.
#pragma once

#include <string>
#include <vector>

namespace platform::dos {

constexpr int DriveCount = 26;  // A to Z

struct Drive {
    std::string root;              // host directory, UTF-8, no trailing slash except "/"
    std::vector<std::string> dir;  // current directory: host names below the root
};

// The drive with number `drive` (1 = A), or null when it is not mapped. The
// table is read from [Drives] of platform.ini at first use.
Drive* FindDrive(int drive);
int CurrentDrive();

// 1 for a or A to 26 for z or Z, 0 for anything else.
int DriveFromLetter(char letter);

}  // namespace platform::dos
