// The text of a profile file as lines: reading sections and keys, and
// editing them so that every line an edit does not touch stays byte for byte,
// line end included. Works on bytes only; the profile functions and
// platform.ini put files around it.
//
// The rules:
// - A line is a section header when, after leading blanks, it starts with '['
//   and holds a ']'; the name is what lies between them, blanks trimmed.
// - A line is an entry when it is no header, does not start with ';' and
//   holds a '=' with a key before it; key and value are trimmed of blanks.
// - Everything else (comments, garbage, blank lines) is kept and ignored.
// - Names match without regard to ASCII case. Of two sections with one name
//   the first counts, and so does the first of two keys within a section.
// - Values are bytes, passed through as they stand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ini {

enum class LineKind { Blank, Section, Entry, Other };

struct Line {
    std::string text;  // without the line end
    std::string end;   // "\n", "\r\n", or "" for a last line without one
    LineKind kind = LineKind::Other;
    std::string name;   // section name or key, trimmed
    std::string value;  // of an entry, trimmed
};

// Splits `text` into the parts of one line (sets kind, name and value).
void ClassifyLine(Line& line);

bool NamesEqual(std::string_view a, std::string_view b);

// Whether an edit may write these: a name or value that would read back
// differently or break the file's structure (a line break, a ']' in a section
// name, a '=' in a key, a key that would read as header or comment) is refused.
bool IsWritableSection(std::string_view section);
bool IsWritableKey(std::string_view key);
bool IsWritableValue(std::string_view value);

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view bytes);

    std::string Bytes() const;
    const std::vector<Line>& Lines() const { return lines_; }

    bool HasSection(std::string_view section) const;
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    // The keys of the section in file order, each once; empty optional when
    // the section is missing.
    std::optional<std::vector<std::string_view>> Keys(std::string_view section) const;
    // The entries of the section in file order, each key once.
    std::vector<std::pair<std::string_view, std::string_view>> Entries(std::string_view section) const;
    std::vector<std::string_view> Sections() const;

    // Edits. False (and nothing changed) when a name or value is not writable.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    struct Range {
        size_t header;  // index of the header line
        size_t end;     // one past the last line of the body
    };
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<size_t> FindEntry(const Range& range, std::string_view key) const;
    std::string LineEnd() const;
    void Insert(size_t at, std::string text);
    void TerminateLast();

    std::vector<Line> lines_;
};

}  // namespace platform::ini
