// The DOS directory search over a host directory. Host attributes stand in
// for DOS ones: a dot file is hidden, what is neither a regular file nor a
// directory is a system file, a file its owner may not write is read-only.

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include "base/codepage.h"
#include "base/counters.h"
#include "dos/dosdir.h"
#include "dos/dosname.h"
#include "dos/dospath.h"
#include "win16/crt.h"

namespace platform::dos {
namespace {

// DOS error codes, which the C run-time's search calls answer with.
constexpr unsigned FileNotFound = 2;
constexpr unsigned PathNotFound = 3;
constexpr unsigned NoMoreFiles = 18;

constexpr unsigned SpecialAttributes = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

struct Search {
    std::unique_ptr<DIR, DirCloser> dir;
    NamePattern pattern;
    unsigned attributes;
    bool atRoot;  // a drive's root has no "." and ".."
};

// Keyed by the address kept in _find_t::search, so that a stale or foreign
// pointer is refused instead of followed.
std::map<void*, std::unique_ptr<Search>>& Searches() {
    static std::map<void*, std::unique_ptr<Search>> searches;
    return searches;
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

unsigned AttributesOf(const char* name, const struct stat& st) {
    unsigned attributes = _A_NORMAL;
    if (S_ISDIR(st.st_mode)) {
        attributes |= _A_SUBDIR;
    } else if (!S_ISREG(st.st_mode)) {
        attributes |= _A_SYSTEM;
    }
    if (name[0] == '.' && !IsDotEntry(name)) attributes |= _A_HIDDEN;
    if ((st.st_mode & S_IWUSR) == 0) attributes |= _A_RDONLY;
    return attributes;
}

// DOS packs the local time into two words and knows the years 1980 to 2107.
void SetDosTime(time_t when, _find_t* found) {
    tm local{};
    localtime_r(&when, &local);
    if (local.tm_year < 80) {
        found->wr_time = 0;
        found->wr_date = (1 << 5) | 1;
        return;
    }
    if (local.tm_year > 207) {
        found->wr_time = (23 << 11) | (59 << 5) | 29;
        found->wr_date = (127 << 9) | (12 << 5) | 31;
        return;
    }
    found->wr_time = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    found->wr_date = static_cast<WORD>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

// Fills `found` with the next entry the search admits; false at the end.
bool NextMatch(Search& search, _find_t* found) {
    while (const dirent* entry = readdir(search.dir.get())) {
        const char* name = entry->d_name;
        if (search.atRoot && IsDotEntry(name)) continue;
        auto folded = FoldedName(name);
        if (!folded || !search.pattern.Matches(*folded)) continue;

        struct stat st;
        if (fstatat(dirfd(search.dir.get()), name, &st, 0) != 0) continue;
        const unsigned attributes = AttributesOf(name, st);
        if ((attributes & SpecialAttributes & ~search.attributes) != 0) continue;

        // A name the OEM code page cannot hold, or that a DOS path could not
        // address again, is left out rather than handed on mangled. So is
        // one without an ANSI form: the program turns every name it finds
        // into ANSI, and a character lost there would name another file.
        auto oem = OemFromUtf8(name);
        if (!oem || oem->size() >= sizeof found->name || oem->find('\\') != std::string::npos) continue;
        if (!AnsiFromUtf8(name)) continue;

        std::memset(found->reserved, 0, sizeof found->reserved);
        found->attrib = static_cast<char>(attributes);
        SetDosTime(st.st_mtime, found);
        const bool isDir = (attributes & _A_SUBDIR) != 0;
        found->size = isDir ? 0 : static_cast<LONG>(std::min<off_t>(st.st_size, 0x7FFFFFFF));
        std::memcpy(found->name, oem->c_str(), oem->size() + 1);
        return true;
    }
    return false;
}

void EndSearch(_find_t* found) {
    Searches().erase(found->search);
    found->search = nullptr;
}

// The pattern's directory (everything up to its last separator or its drive)
// and the name pattern behind it.
std::pair<std::string, std::string> SplitPattern(const char* pattern) {
    std::string text(pattern);
    const size_t separator = text.find_last_of("\\/");
    size_t cut = separator == std::string::npos ? 0 : separator + 1;
    if (cut == 0 && text.size() >= 2 && text[1] == ':') cut = 2;
    return {text.substr(0, cut), text.substr(cut)};
}

}  // namespace
}  // namespace platform::dos

namespace platform {
int LiveSearchCount() { return static_cast<int>(dos::Searches().size()); }
[[maybe_unused]] static const bool searchesReported = ReportLiveCount(&LiveCounts::searches, LiveSearchCount);
}  // namespace platform

namespace win16crt {

// `found->search` is not looked at on entry: the record may be fresh.
unsigned _dos_findfirst(const char* pattern, unsigned attributes, _find_t* found) {
    using namespace platform::dos;
    if (!pattern || !found) return FileNotFound;
    found->search = nullptr;
    // A search for the volume label alone finds nothing: the host has none.
    if (attributes == _A_VOLID) return NoMoreFiles;
    auto [directory, namePattern] = SplitPattern(pattern);
    auto path = ResolveDosPath(directory.c_str());
    if (!path) return PathNotFound;
    auto nameUtf8 = platform::Utf8FromAnsi(namePattern);
    auto folded = nameUtf8 ? FoldedName(*nameUtf8) : std::nullopt;
    if (!folded || folded->empty()) return FileNotFound;

    std::unique_ptr<DIR, DirCloser> dir(opendir(HostPathOf(*path).c_str()));
    if (!dir) return PathNotFound;
    auto search =
        std::make_unique<Search>(Search{std::move(dir), NamePattern(*folded), attributes, path->names.empty()});
    if (!NextMatch(*search, found)) return FileNotFound;
    found->search = search.get();
    Searches().emplace(search.get(), std::move(search));
    return 0;
}

unsigned _dos_findnext(_find_t* found) {
    using namespace platform::dos;
    if (!found) return NoMoreFiles;
    auto it = Searches().find(found->search);
    if (it == Searches().end()) {
        found->search = nullptr;
        return NoMoreFiles;
    }
    if (NextMatch(*it->second, found)) return 0;
    EndSearch(found);
    return NoMoreFiles;
}

unsigned _dos_findclose(_find_t* found) {
    if (!found) return 0;
    platform::dos::EndSearch(found);
    return 0;
}

}  // namespace win16crt
