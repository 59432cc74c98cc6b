// What every test of the program needs: a Windows directory of its own, the
// headless backend, and helpers to read and write the profile.
#pragma once

#include <string>

#include "backend/headless/headless.h"

namespace testenv {

// A fresh temporary Windows directory (TESSALINE_WINDIR) and the headless
// backend on a screen of the given size. The directory is removed when the
// environment goes.
class Environment {
public:
    explicit Environment(int width = 640, int height = 480);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    const std::string& windir() const { return windir_; }
    std::string path(const std::string& name) const { return windir_ + "/" + name; }

private:
    std::string windir_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);
bool FileExists(const std::string& path);

// A scratch directory of its own, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testenv
