/*
 * Gives tests temporary directories and whole-file helpers. Environment and TempDir each create a
 * directory when constructed and remove it when destroyed; Environment also points
 * TESSALINE_WINDIR at its own before it installs the backend.
 */
#include "testenv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testenv {

namespace {

std::string MakeTempDir() {
    // mkdtemp replaces the X characters in place, so the string then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaline-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

}  // namespace

Environment::Environment(int width, int height) : windir_(MakeTempDir()) {
    setenv("TESSALINE_WINDIR", windir_.c_str(), 1);
    headless::Install(width, height);
}

Environment::~Environment() {
    std::error_code ec;
    std::filesystem::remove_all(windir_, ec);
}

TempDir::TempDir() : path_(MakeTempDir()) {}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken rights away from the directory, and without them its entries could not
    // be removed. Errors go to `ec`, because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace testenv
