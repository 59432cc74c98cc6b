// Drive letters over host directories. Without a [Drives] section C: is the
// home directory and Z: the root of the file system; with one, exactly the
// letters it names.
#include "dos/drives.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "base/platformini.h"
#include "base/windir.h"
#include "dos/dospath.h"
#include "win16/crt.h"

namespace platform::dos {
namespace {

// Without a home directory C: is the root, like Z:.
std::string HomeOrRoot() {
    std::string home = HomeDirectory();
    return home.empty() ? "/" : home;
}

std::string NormalRoot(std::string root) {
    if (root == "~" || root.starts_with("~/")) root = HomeOrRoot() + root.substr(1);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

struct DriveTable {
    std::array<std::optional<Drive>, DriveCount> drives;
    int current = 0;

    DriveTable() {
        for (const auto& [key, value] : PlatformSection("Drives")) {
            const int drive = key.size() == 1 ? DriveFromLetter(key[0]) : 0;
            if (drive == 0 || value.empty()) continue;
            drives[drive - 1] = Drive{NormalRoot(value), {}};
        }
        if (!HasAny()) {
            drives['C' - 'A'] = Drive{NormalRoot(HomeOrRoot()), {}};
            drives['Z' - 'A'] = Drive{"/", {}};
        }
        current = drives['C' - 'A'] ? 3 : FirstMapped();
    }

    bool HasAny() const { return FirstMapped() != 0; }

    int FirstMapped() const {
        for (int i = 0; i < DriveCount; ++i) {
            if (drives[i]) return i + 1;
        }
        return 0;
    }
};

DriveTable& Table() {
    static DriveTable table;
    return table;
}

}  // namespace

int DriveFromLetter(char letter) {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
    return 0;
}

Drive* FindDrive(int drive) {
    if (drive < 1 || drive > DriveCount) return nullptr;
    auto& slot = Table().drives[drive - 1];
    return slot ? &*slot : nullptr;
}

int CurrentDrive() { return Table().current; }

bool DriveExists(int drive) { return FindDrive(drive) != nullptr; }

}  // namespace platform::dos

namespace win16crt {

int _chdrive(int drive) {
    if (!platform::dos::DriveExists(drive)) return -1;
    platform::dos::Table().current = drive;
    return 0;
}

int _getdrive() { return platform::dos::CurrentDrive(); }

}  // namespace win16crt
