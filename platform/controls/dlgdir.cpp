// DlgDirList and DlgDirSelect: a list box filled from a directory search,
// with subdirectories as "[name]" and drives as "[-x-]", and the way back
// from a selected entry to a name.
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/dlgdir.h"
#include "dos/dospath.h"
#include "win16.h"

namespace platform::controls {

namespace {

constexpr UINT FileAttributes = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;
constexpr int PathSize = 128;

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Where a path sends the search: the drive and directory to make current
// first (either may be empty), and the file pattern.
struct Target {
    int drive = 0;  // 1 = A, 0 for the current drive
    std::string directory;
    std::string pattern;
};

Target Split(const char* text) {
    Target target;
    std::string s = text && *text ? text : "*.*";
    if (s.size() >= 2 && s[1] == ':') {
        char letter = s[0];
        if (letter >= 'a' && letter <= 'z')
            target.drive = letter - 'a' + 1;
        else if (letter >= 'A' && letter <= 'Z')
            target.drive = letter - 'A' + 1;
        else
            target.drive = -1;  // names no drive at all
        s.erase(0, 2);
    }
    size_t cut = s.find_last_of("\\/");
    if (cut == std::string::npos) {
        target.pattern = s;
    } else {
        target.directory = s.substr(0, cut == 0 ? 1 : cut);
        target.pattern = s.substr(cut + 1);
    }
    // A name without wildcards that is a directory is a walk into it.
    if (!target.pattern.empty() && !HasWildcard(target.pattern)) {
        std::string candidate = target.directory;
        if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
        candidate += target.pattern;
        if (target.drive > 0) candidate = std::string(1, char('A' + target.drive - 1)) + ":" + candidate;
        _find_t probe{};
        bool isDirectory = target.pattern == "." || target.pattern == "..";
        if (!isDirectory && _dos_findfirst(candidate.c_str(), _A_SUBDIR | _A_HIDDEN | _A_SYSTEM, &probe) == 0) {
            isDirectory = (probe.attrib & _A_SUBDIR) != 0;
            _dos_findclose(&probe);
        }
        if (isDirectory) {
            target.directory = target.directory.empty() ? target.pattern : candidate.substr(target.drive > 0 ? 2 : 0);
            target.pattern.clear();
        }
    }
    if (target.pattern.empty()) target.pattern = "*.*";
    return target;
}

// Makes the target's drive and directory current; on failure nothing changes.
bool Enter(const Target& target) {
    if (target.drive < 0 || (target.drive > 0 && !dos::DriveExists(target.drive))) return false;
    int before = _getdrive();
    if (target.drive > 0 && _chdrive(target.drive) != 0) return false;
    if (!target.directory.empty() && _chdir(target.directory.c_str()) != 0) {
        _chdrive(before);
        return false;
    }
    return true;
}

// The index of the entry added last, for LB_DIR's answer.
int lastAdded = LB_ERR;

void Add(HWND list, const std::string& entry) {
    lastAdded = int(SendMessage(list, LB_ADDSTRING, 0, (LPARAM)entry.c_str()));
}

void AddFiles(HWND list, const std::string& pattern, UINT fileType) {
    UINT wanted = fileType & FileAttributes;
    bool exclusive = (fileType & DDL_EXCLUSIVE) != 0;
    if (exclusive && !wanted) return;
    _find_t found{};
    for (unsigned rc = _dos_findfirst(pattern.c_str(), wanted, &found); rc == 0; rc = _dos_findnext(&found)) {
        if (found.attrib & _A_SUBDIR) continue;
        // Exclusive lists take only the files that carry a wanted attribute.
        if (exclusive && !(BYTE(found.attrib) & wanted)) continue;
        char name[sizeof found.name];
        OemToAnsi(found.name, name);
        Add(list, name);
    }
}

// "[-x-]" is a drive and "[..]" the parent: a directory whose entry would
// begin like one of those is left out, so that no entry can be taken for
// another.
bool LooksLikeDriveOrParent(const char* name) {
    return name[0] == '-' || (name[0] == '.' && name[1] == '.' && name[2] != 0);
}

void AddDirectories(HWND list, UINT fileType) {
    _find_t found{};
    unsigned attributes = _A_SUBDIR | (fileType & (DDL_HIDDEN | DDL_SYSTEM));
    for (unsigned rc = _dos_findfirst("*.*", attributes, &found); rc == 0; rc = _dos_findnext(&found)) {
        if (!(found.attrib & _A_SUBDIR) || std::strcmp(found.name, ".") == 0) continue;
        if (LooksLikeDriveOrParent(found.name)) continue;
        char name[sizeof found.name];
        OemToAnsi(found.name, name);
        Add(list, std::string("[") + name + "]");
    }
}

void AddDrives(HWND list) {
    for (int drive = 1; drive <= 26; ++drive) {
        if (!dos::DriveExists(drive)) continue;
        Add(list, std::string("[-") + char('a' + drive - 1) + "-]");
    }
}

}  // namespace

int AddDirEntries(HWND list, const char* pattern, UINT fileType) {
    lastAdded = LB_ERR;
    AddFiles(list, pattern && *pattern ? pattern : "*.*", fileType);
    if (fileType & DDL_DIRECTORY) AddDirectories(list, fileType);
    if (fileType & DDL_DRIVES) AddDrives(list);
    return lastAdded;
}

}  // namespace platform::controls

using namespace platform::controls;

int WINAPI DlgDirList(HWND dialog, LPSTR pathSpec, int listBoxId, int staticPathId, UINT fileType) {
    Target target = Split(pathSpec);
    HWND list = listBoxId ? GetDlgItem(dialog, listBoxId) : 0;
    if (listBoxId && !list) return FALSE;
    if (!Enter(target)) return FALSE;
    // Only the pattern stays in the caller's buffer, where it fits.
    if (pathSpec && target.pattern.size() <= std::strlen(pathSpec)) lstrcpy(pathSpec, target.pattern.c_str());

    if (list) {
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        AddFiles(list, target.pattern, fileType);
        if (fileType & DDL_DIRECTORY) AddDirectories(list, fileType);
        if (fileType & DDL_DRIVES) AddDrives(list);
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
    }
    if (staticPathId) {
        // However long the path: a label left showing the last one would
        // name the wrong directory.
        if (char* path = _getdcwd(0, nullptr, 0)) {
            AnsiLower(path);
            SetDlgItemText(dialog, staticPathId, path);
            std::free(path);
        }
    }
    return TRUE;
}

BOOL WINAPI DlgDirSelect(HWND dialog, LPSTR buffer, int listBoxId) {
    HWND list = GetDlgItem(dialog, listBoxId);
    if (!list || !buffer) return FALSE;
    int index = int(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (index < 0) return FALSE;
    int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0));
    if (length < 0) return FALSE;
    std::string entry(size_t(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(index), (LPARAM)entry.data());
    entry.resize(size_t(length));

    std::string result = entry;
    bool walk = false;
    if (entry.size() >= 5 && entry.compare(0, 2, "[-") == 0 && entry.compare(entry.size() - 2, 2, "-]") == 0) {
        result = std::string(1, entry[2]) + ":";
        walk = true;
    } else if (entry.size() >= 2 && entry.front() == '[' && entry.back() == ']') {
        result = entry.substr(1, entry.size() - 2) + "\\";
        walk = true;
    }
    // The caller's buffer holds PathSize bytes; a name cut to fit would be
    // another name, so one that does not fit comes back empty.
    if (result.size() >= size_t(PathSize)) {
        buffer[0] = '\0';
        return FALSE;
    }
    lstrcpy(buffer, result.c_str());
    return walk ? TRUE : FALSE;
}
