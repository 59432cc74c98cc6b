// WinHelp: opens the layer's help viewer on a topic of a help file, shows
// other topics in it, and quits it.
//
// A help file is UTF-8 text, turned into code page 1252 when it is read.
// A line "@<context number> <title>" begins a topic; the lines after it, up
// to the next topic, are its text. Lines next to each other make one
// paragraph and an empty line ends it; a line that begins with "# " is a
// heading of its own, one that begins with "- " starts a list item. A line
// that begins with ';' is a comment wherever it stands, and lines before the
// first topic are not shown. Of two topics with one number the first counts.
//
// A file name with a directory is a DOS path, or a host path when it starts
// with '/'; a bare name is looked for beside the program, without regard to
// case as DOS would.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/helpviewer.h"
#include "core/faults.h"
#include "dos/dosname.h"
#include "dos/dospath.h"
#include "kernel/codepage.h"
#include "win16.h"

namespace platform {

namespace {

using controls::HelpParagraph;
using controls::HelpTopic;

// Far more than any help file needs; a larger file is none.
constexpr off_t MaxHelpFileSize = 1 << 20;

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

std::string_view Trimmed(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == s.npos) return {};
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// "@<number> <title>": the number and the title, or nothing for a line
// that is not a topic's first.
std::optional<HelpTopic> TopicHeader(std::string_view line) {
    if (line.size() < 2 || line[0] != '@') return std::nullopt;
    size_t i = 1;
    uint64_t number = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        number = number * 10 + uint64_t(line[i] - '0');
        if (number > 0xFFFFFFFFu) return std::nullopt;
    }
    if (i == 1 || (i < line.size() && line[i] != ' ' && line[i] != '\t')) return std::nullopt;
    HelpTopic topic;
    topic.context = DWORD(number);
    topic.title = std::string(Trimmed(line.substr(i)));
    return topic;
}

// A line that its first two characters mark as a heading or a list item.
std::optional<HelpParagraph::Kind> MarkedKind(std::string_view line) {
    if (line.size() < 2 || line[1] != ' ') return std::nullopt;
    if (line[0] == '#') return HelpParagraph::Kind::Heading;
    if (line[0] == '-') return HelpParagraph::Kind::Item;
    return std::nullopt;
}

// The file's text, already in code page 1252, as topics.
std::vector<HelpTopic> ParseTopics(const std::string& text) {
    std::vector<HelpTopic> topics;
    bool inParagraph = false;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (!line.empty() && line[0] == ';') continue;
        if (auto header = TopicHeader(line)) {
            topics.push_back(std::move(*header));
            inParagraph = false;
            continue;
        }
        if (topics.empty()) continue;
        std::string_view content = Trimmed(line);
        if (content.empty()) {
            inParagraph = false;
            continue;
        }
        auto& paragraphs = topics.back().paragraphs;
        if (auto kind = MarkedKind(content)) {
            paragraphs.push_back(HelpParagraph{*kind, std::string(Trimmed(content.substr(2)))});
            // A heading stands alone; an item's next lines continue it.
            inParagraph = *kind == HelpParagraph::Kind::Item;
            continue;
        }
        if (inParagraph) {
            paragraphs.back().text += ' ';
            paragraphs.back().text += content;
        } else {
            paragraphs.push_back(HelpParagraph{HelpParagraph::Kind::Text, std::string(content)});
        }
        inParagraph = true;
    }
    return topics;
}

// The topics of a help file; nothing when it cannot be read or holds a
// character that code page 1252 has not.
std::optional<std::vector<HelpTopic>> LoadHelpFile(const char* name) {
    auto path = HelpFilePath(name);
    if (!path) return std::nullopt;
    auto bytes = ReadHostFile(*path);
    if (!bytes) return std::nullopt;
    if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
    auto ansi = AnsiFromUtf8(*bytes);
    if (!ansi) return std::nullopt;
    return ParseTopics(*ansi);
}

BOOL ShowTopic(const char* helpFile, UINT command, DWORD context) {
    // The fault stands for a viewer that cannot start.
    if (ShouldFail(Fault::WinHelp)) return FALSE;
    auto topics = LoadHelpFile(helpFile);
    if (!topics || topics->empty()) return FALSE;
    const HelpTopic* topic = nullptr;
    if (command == HELP_INDEX) {
        // The file's first topic is its contents.
        topic = &topics->front();
    } else {
        for (const HelpTopic& t : *topics)
            if (t.context == context) {
                topic = &t;
                break;
            }
    }
    return topic && controls::ShowHelpTopic(*topic) ? TRUE : FALSE;
}

}  // namespace

}  // namespace platform

BOOL WINAPI WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    switch (command) {
    case HELP_CONTEXT:
    case HELP_INDEX:
        return platform::ShowTopic(helpFile, command, data);
    case HELP_QUIT:
        platform::controls::CloseHelpViewer();
        return TRUE;
    default:
        return FALSE;
    }
}
