// DOS paths resolved to host paths. Each name is looked up in its host
// directory without regard to case: the host's own spelling wins, and a name
// that does not exist yet is kept as given.
#include "dos/dospath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <memory>
#include <string_view>

#include "base/codepage.h"
#include "dos/dosname.h"
#include "dos/drives.h"

namespace platform::dos {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The entry of `directory` that `name` (UTF-8) names on DOS.
std::string HostSpelling(const std::string& directory, const std::string& name) {
    struct stat st;
    // An exact match spares the directory scan and wins over another entry that differs only in
    // case. lstat does not follow links, so a link whose target is gone still counts as present.
    if (lstat((directory + "/" + name).c_str(), &st) == 0) return name;
    const auto wanted = FoldedName(name);
    std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!wanted || !dir) return name;
    while (const dirent* entry = readdir(dir.get())) {
        // `wanted` holds a value here, so an entry that is not UTF-8 folds to an empty optional
        // and cannot match.
        if (FoldedName(entry->d_name) == wanted) return entry->d_name;
    }
    return name;
}

}  // namespace

std::optional<DosPath> ResolveDosPath(const char* dosPath) {
    if (!dosPath) return std::nullopt;
    std::string_view text(dosPath);
    DosPath path{CurrentDrive(), {}};
    if (text.size() >= 2 && text[1] == ':') {
        path.drive = DriveFromLetter(text[0]);
        text.remove_prefix(2);
    }
    const Drive* drive = FindDrive(path.drive);
    if (!drive) return std::nullopt;
    // A path without a leading separator starts from its own drive's directory: with GAMES current
    // on C, "C:FOO" becomes GAMES, FOO, while "C:\FOO" is FOO alone.
    if (text.empty() || !IsSeparator(text[0])) path.names = drive->dir;

    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::string_view name = text.substr(0, end);
        // The last name has no separator behind it, and removing one more character would run past
        // the view's end.
        text.remove_prefix(end < text.size() ? end + 1 : end);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // At the root ".." is dropped, so "\..\FOO" is the same as "\FOO".
            if (!path.names.empty()) path.names.pop_back();
            continue;
        }
        auto utf8 = Utf8FromAnsi(std::string(name));
        if (!utf8) return std::nullopt;
        // The lookup directory is built from the names already resolved, so names must be added
        // from left to right.
        path.names.push_back(HostSpelling(HostPathOf(path), *utf8));
    }
    return path;
}

std::string HostPathOf(const DosPath& path) {
    const Drive* drive = FindDrive(path.drive);
    std::string host = drive ? drive->root : std::string();
    for (const auto& name : path.names) {
        // A root of "/" already ends in a slash.
        if (host.empty() || host.back() != '/') host += '/';
        host += name;
    }
    return host;
}

std::optional<std::string> DosPathText(const DosPath& path) {
    if (path.drive < 1 || path.drive > DriveCount) return std::nullopt;
    // Drives count from 1, so 3 gives 'A' + 2, which is "C:\".
    std::string text{static_cast<char>('A' + path.drive - 1), ':', '\\'};
    for (size_t i = 0; i < path.names.size(); ++i) {
        auto ansi = AnsiFromUtf8(path.names[i]);
        if (!ansi) return std::nullopt;
        if (i > 0) text += '\\';
        text += *ansi;
    }
    return text;
}

// Succeeds for a file that does not exist yet, so callers can create it.
std::optional<std::string> HostPath(const char* dosPath) {
    auto path = ResolveDosPath(dosPath);
    if (!path) return std::nullopt;
    return HostPathOf(*path);
}

}  // namespace platform::dos
