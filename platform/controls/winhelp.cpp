// WinHelp: opens the layer's help viewer on a topic of a help file, shows
// other topics in it and quits it.
//
// A help file is UTF-8 text, turned into code page 1252 when it is read;
// its format is the one ParseHelpText reads (controls/helpfile.h).
//
// A file name with a directory is a DOS path, or a host path when it starts
// with '/'; a bare name is looked for beside the program, without regard to
// case as DOS would.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/faults.h"
#include "controls/helpfile.h"
#include "controls/helpviewer.h"
#include "dos/dosname.h"
#include "dos/dospath.h"
#include "win16.h"

namespace platform::controls {

namespace {

// Far more than any help file needs; a larger file is none. The viewer
// shows what it can of a topic of megabytes.
constexpr off_t MaxHelpFileSize = 8 << 20;

// The program names files in code page 1252, the host in UTF-8.
std::optional<std::string> HostName(std::string_view ansi) { return Utf8FromAnsi(std::string(ansi)); }

std::string ProgramDirectory() {
    std::string path(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || size_t(n) >= path.size()) return {};
    path.resize(size_t(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The entry of `dir` that is `name` when case does not count; the exact
// spelling wins.
std::optional<std::string> FindBeside(const std::string& dir, const std::string& name) {
    std::string exact = dir + "/" + name;
    struct stat st {};
    if (stat(exact.c_str(), &st) == 0) return exact;
    auto wanted = dos::FoldedName(name);
    if (!wanted) return std::nullopt;
    DIR* d = opendir(dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = readdir(d)) {
        if (dos::FoldedName(e->d_name) == wanted) {
            found = dir + "/" + e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

std::optional<std::string> HelpFilePath(const char* name) {
    if (!name || !*name) return std::nullopt;
    std::string_view n{name};
    if (n.front() == '/') return HostName(n);
    if (n.find_first_of("/\\:") != n.npos) return dos::HostPath(name);
    std::string dir = ProgramDirectory();
    auto host = HostName(n);
    if (dir.empty() || !host) return std::nullopt;
    return FindBeside(dir, *host);
}

std::optional<std::string> ReadHostFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> contents;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxHelpFileSize) {
        std::string bytes(size_t(st.st_size), '\0');
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        if (got == bytes.size()) contents = std::move(bytes);
    }
    ::close(fd);
    return contents;
}

// The help file, read afresh at each request; the same text gives the
// same file, so that the viewer keeps its way back through it.
std::shared_ptr<const HelpFile> LoadHelpFile(const char* name) {
    static std::string lastText;
    static std::shared_ptr<const HelpFile> last;
    auto path = HelpFilePath(name);
    if (!path) return nullptr;
    auto bytes = ReadHostFile(*path);
    if (!bytes) return nullptr;
    if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
    auto ansi = AnsiFromUtf8(*bytes);
    if (!ansi) return nullptr;
    if (!last || *ansi != lastText) {
        last = std::make_shared<const HelpFile>(ParseHelpText(*ansi));
        lastText = std::move(*ansi);
    }
    return last;
}

BOOL ShowTopic(const char* helpFile, UINT command, DWORD context) {
    // The fault stands for a viewer that cannot start.
    if (ShouldFail(Fault::WinHelp)) return FALSE;
    auto file = LoadHelpFile(helpFile);
    if (!file || !file->Contents()) return FALSE;
    // The file's first topic is its contents.
    if (command == HELP_INDEX) context = file->Contents()->context;
    return ShowHelp(std::move(file), context) ? TRUE : FALSE;
}

}  // namespace

}  // namespace platform::controls

BOOL WINAPI WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    switch (command) {
    case HELP_CONTEXT:
    case HELP_INDEX:
        return platform::controls::ShowTopic(helpFile, command, data);
    case HELP_QUIT:
        platform::controls::CloseHelpViewer();
        return TRUE;
    default:
        return FALSE;
    }
}
