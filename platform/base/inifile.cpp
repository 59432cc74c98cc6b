/*
 * Edits an INI file as a list of lines, so that whatever an edit does not touch, comments and odd
 * spacing included, comes back byte for byte. The constructor splits the bytes and ClassifyLine
 * labels each line; lookups go by those labels, and edits change the list and label new text
 * again. Where names repeat, the first section and its first matching entry count. The views that
 * lookups return point into the lines and may not outlive an edit.
 */
#include "base/inifile.h"

#include <algorithm>

namespace platform::ini {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z fold. Bytes from 0x80 up compare exactly, whatever the locale or code page.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool Contains(std::string_view s, std::string_view chars) { return s.find_first_of(chars) != s.npos; }

// The explicit length keeps the null in the set; without it the view would end before it.
const std::string_view LineBreakOrNul{"\r\n\0", 3};

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// Has to run again whenever a line's text changes, as lookups read only kind, name and value.
// Clearing both first leaves nothing stale on a blank or other line.
void ClassifyLine(Line& line) {
    line.name.clear();
    line.value.clear();
    std::string_view text = Trim(line.text);
    if (text.empty()) {
        line.kind = LineKind::Blank;
        return;
    }
    if (text.front() == '[') {
        // Text after the first ']' is ignored: "[ Main ] x" is the section "Main". Without a ']'
        // the line is judged like any other, so "[a=1" is an entry named "[a".
        size_t close = text.find(']');
        if (close != text.npos) {
            line.kind = LineKind::Section;
            line.name = Trim(text.substr(1, close - 1));
            return;
        }
    }
    // The first '=' divides the line: "a = b = c" is the key "a" with the value "b = c". Quotes
    // stay part of the value. A line without '=', or with nothing before it, is kept as Other.
    size_t equals = text.find('=');
    std::string_view key = equals == text.npos ? std::string_view{} : Trim(text.substr(0, equals));
    if (text.front() == ';' || key.empty()) {
        line.kind = LineKind::Other;
        return;
    }
    line.kind = LineKind::Entry;
    line.name = key;
    line.value = Trim(text.substr(equals + 1));
}

// What is written has to read back the same: "[a]b]" would come back as the section "a". An empty
// name passes.
bool IsWritableSection(std::string_view section) {
    return !Contains(section, LineBreakOrNul) && !Contains(section, "]");
}

// A leading '[' or ';' could turn the entry into a header or a comment, and an '=' would end the
// key too early.
bool IsWritableKey(std::string_view key) {
    key = Trim(key);
    return !key.empty() && key.front() != '[' && key.front() != ';' && !Contains(key, LineBreakOrNul) &&
           !Contains(key, "=");
}

// Blanks around a value pass, but reading trims them away.
bool IsWritableValue(std::string_view value) { return !Contains(value, LineBreakOrNul); }

IniFile::IniFile(std::string_view bytes) {
    while (!bytes.empty()) {
        Line line;
        size_t newline = bytes.find('\n');
        if (newline == bytes.npos) {
            line.text = bytes;
            bytes = {};
        } else {
            // The line end is stored apart from the text, so that mixed ends survive. "a=1\r\nb=2"
            // gives two lines, ending in CR LF and in nothing; a final line break adds no empty
            // line.
            size_t textEnd = (newline > 0 && bytes[newline - 1] == '\r') ? newline - 1 : newline;
            line.text = bytes.substr(0, textEnd);
            line.end = bytes.substr(textEnd, newline + 1 - textEnd);
            bytes.remove_prefix(newline + 1);
        }
        ClassifyLine(line);
        lines_.push_back(std::move(line));
    }
}

std::string IniFile::Bytes() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

// The range runs from the header's index to one past the section's last line, blank lines and
// comments included. Lines above the first header belong to no section. Inserting or erasing lines
// makes a range stale.
std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
    section = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Section || !NamesEqual(lines_[i].name, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::FindEntry(const Range& range, std::string_view key) const {
    key = Trim(key);
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (lines_[i].kind == LineKind::Entry && NamesEqual(lines_[i].name, key)) return i;
    }
    return std::nullopt;
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section).has_value(); }

// A key that stands only in a second section of the same name is not found.
std::optional<std::string_view> IniFile::Value(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range) return std::nullopt;
    auto entry = FindEntry(*range, key);
    if (!entry) return std::nullopt;
    return std::string_view{lines_[*entry].value};
}

std::vector<std::pair<std::string_view, std::string_view>> IniFile::Entries(std::string_view section) const {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    auto range = FindSection(section);
    if (!range) return entries;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        const Line& line = lines_[i];
        if (line.kind != LineKind::Entry) continue;
        // A repeated key keeps its first value, the same one that Value returns.
        bool seen = std::ranges::any_of(entries, [&](const auto& e) { return NamesEqual(e.first, line.name); });
        if (!seen) entries.emplace_back(line.name, line.value);
    }
    return entries;
}

// Tells a missing section (no value) from one without entries (an empty list); Entries returns an
// empty list for both.
std::optional<std::vector<std::string_view>> IniFile::Keys(std::string_view section) const {
    if (!HasSection(section)) return std::nullopt;
    std::vector<std::string_view> keys;
    for (const auto& entry : Entries(section)) keys.push_back(entry.first);
    return keys;
}

std::vector<std::string_view> IniFile::Sections() const {
    std::vector<std::string_view> sections;
    for (const Line& line : lines_) {
        if (line.kind != LineKind::Section) continue;
        bool seen = std::ranges::any_of(sections, [&](std::string_view s) { return NamesEqual(s, line.name); });
        if (!seen) sections.push_back(line.name);
    }
    return sections;
}

// New lines follow the file's own line ends, so a file written elsewhere with
// CR LF stays uniform.
std::string IniFile::LineEnd() const {
    for (const Line& line : lines_) {
        if (!line.end.empty()) return line.end;
    }
    return "\n";
}

// An empty text makes a blank line. Every index from `at` on moves up by one.
void IniFile::Insert(size_t at, std::string text) {
    Line line;
    line.text = std::move(text);
    line.end = LineEnd();
    ClassifyLine(line);
    lines_.insert(lines_.begin() + ptrdiff_t(at), std::move(line));
}

// A last line without a line end gets one before anything is added after it.
void IniFile::TerminateLast() {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = LineEnd();
}

bool IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // All checks come before the first change, so false means that the file is untouched.
    if (!IsWritableSection(section) || !IsWritableKey(key) || !IsWritableValue(value)) return false;

    std::string entry = std::string(key) + "=" + std::string(value);
    auto range = FindSection(section);
    if (!range) {
        // Adding y=2 to a new section B after "[A]\nx=1" gives "[A]\nx=1\n\n[B]\ny=2\n": the open
        // line is ended first, then a blank line sets the sections apart.
        TerminateLast();
        if (!lines_.empty() && lines_.back().kind != LineKind::Blank) Insert(lines_.size(), "");
        Insert(lines_.size(), "[" + std::string(section) + "]");
        Insert(lines_.size(), std::move(entry));
        return true;
    }
    if (auto found = FindEntry(*range, key)) {
        // Only the text is replaced: the line keeps its place and its line end, but loses any
        // spacing around the old '='.
        Line& line = lines_[*found];
        line.text = std::move(entry);
        ClassifyLine(line);
        return true;
    }
    // Steps back over trailing blank lines, so that the new entry joins the others. In "[A]",
    // "x=1", "", "[B]" the range of A ends at 3 and the entry goes in at 2. The bound keeps it
    // below the header.
    size_t at = range->end;
    while (at > range->header + 1 && lines_[at - 1].kind == LineKind::Blank) --at;
    if (at == lines_.size()) TerminateLast();
    Insert(at, std::move(entry));
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    if (!IsWritableSection(Trim(section)) || !IsWritableKey(key)) return false;
    auto range = FindSection(section);
    // Nothing to delete counts as success; false is kept for names that could not be written.
    if (!range) return true;
    // Every copy of the key goes, so that no later duplicate shows through.
    key = Trim(key);
    size_t end = range->end;
    // Going backwards, an erase moves only lines already visited, so the indexes still to come
    // stay right. The header itself is never reached.
    for (size_t i = end; i-- > range->header + 1;) {
        if (lines_[i].kind == LineKind::Entry && NamesEqual(lines_[i].name, key)) {
            lines_.erase(lines_.begin() + ptrdiff_t(i));
        }
    }
    return true;
}

bool IniFile::DeleteSection(std::string_view section) {
    if (!IsWritableSection(Trim(section))) return false;
    // Every section of that name goes, so that no later duplicate shows through.
    while (auto range = FindSection(section)) {
        // Comments and blank lines up to the next header go too. Each round removes at least the
        // header, so the loop ends.
        lines_.erase(lines_.begin() + ptrdiff_t(range->header), lines_.begin() + ptrdiff_t(range->end));
    }
    return true;
}

}  // namespace platform::ini
