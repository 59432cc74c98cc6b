// A scratch tree of host directories for the layer's drives: files and
// directories put in place by relative path, and platform.ini written so
// that the drive letters map into the tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "support/testenv.h"

namespace testenv {

class DriveTree {
public:
    const std::string& Root() const { return dir_.path(); }
    std::string Path(std::string_view relative) const { return Root() + "/" + std::string(relative); }

    std::string MakeDir(std::string_view relative) const {
        std::filesystem::create_directories(Path(relative));
        return Path(relative);
    }

    std::string WriteFile(std::string_view relative, std::string_view bytes) const {
        const std::string path = Path(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testenv::WriteFile(path, std::string(bytes));
        return path;
    }

    // Points the layer's Windows directory at "windir" in the tree and gives
    // it a [Drives] section of these letters and host directories (none: no
    // section at all). The layer reads the drives once, at their first use.
    void UseDrives(std::initializer_list<std::pair<std::string, std::string>> drives) const {
        const std::string windir = MakeDir("windir");
        setenv("TESSALINE_WINDIR", windir.c_str(), 1);
        if (drives.size() == 0) return;
        std::string ini = "[Drives]\n";
        for (const auto& [letter, directory] : drives) ini += letter + "=" + directory + "\n";
        WriteFile("windir/platform.ini", ini);
    }

private:
    TempDir dir_;
};

}  // namespace testenv
