// A temporary directory tree for one test, removed when the test ends, and
// the layer's drive map pointed into it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace testsupport {

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaline-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~TempTree() {
        std::error_code ignored;
        // Read-only entries do not stop removal: only their directory's bits count.
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(std::string_view relative) const { return root_ + "/" + std::string(relative); }

    std::string MakeDir(std::string_view relative) const {
        std::filesystem::create_directories(Path(relative));
        return Path(relative);
    }

    std::string WriteFile(std::string_view relative, std::string_view bytes) const {
        const std::string path = Path(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    std::string root_;
};

// Points the layer's Windows directory at `tree`/windir and writes its
// platform.ini with a [Drives] section of the given letters and host
// directories (none: no section at all). Call before the layer's first use.
inline void UseDrives(const TempTree& tree, std::initializer_list<std::pair<std::string, std::string>> drives) {
    const std::string windir = tree.MakeDir("windir");
    setenv("TESSALINE_WINDIR", windir.c_str(), 1);
    if (drives.size() == 0) return;
    std::string ini = "[Drives]\n";
    for (const auto& [letter, directory] : drives) ini += letter + "=" + directory + "\n";
    tree.WriteFile("windir/platform.ini", ini);
}

}  // namespace testsupport
