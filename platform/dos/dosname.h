// File names compared as DOS compares them: without regard to case, with the
// wildcards * and ? in a search pattern. Names are compared as code points,
// so the host's UTF-8 names and the program's ANSI names meet on equal terms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

// A name as upper-case code points; empty optional for text that is not UTF-8.
std::optional<std::u32string> FoldedName(std::string_view utf8);

// The last part of a search pattern. As on DOS, the part before the last dot
// and the extension behind it are matched separately ("*.BMP" takes every
// name whose extension is BMP, "*.*" every name); a pattern without a dot
// takes only names without an extension. '*' stands for any run of
// characters, '?' for one character or for none at the end of either part.
class NamePattern {
public:
    explicit NamePattern(std::u32string_view folded);
    bool Matches(std::u32string_view foldedName) const;

private:
    std::u32string base_;
    std::u32string extension_;
};

}  // namespace platform::dos
