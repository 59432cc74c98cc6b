// The scratch directory of a fuzz target: made under TMPDIR (a memory file
// system keeps long runs off the disk), the Windows directory of the run
// with drive C: mapped onto it, and removed with all it holds at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline std::string MakeScratchDir(const char* name) {
    static std::string dir;
    const char* tmp = std::getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!::mkdtemp(dir.data())) std::abort();
    ::setenv("TESSALINE_WINDIR", dir.c_str(), 1);
    std::ofstream(dir + "/platform.ini") << "[Drives]\nC=" << dir << "\n";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return dir;
}

}  // namespace fuzz
