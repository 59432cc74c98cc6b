#include "dos/dosname.h"

namespace platform::dos {
namespace {

// Upper case for the letters of Latin-1 and Latin Extended-A, which hold
// every letter of the two code pages the program's names come in.
char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c > 0x17F) return c;
    // Latin Extended-A pairs upper and lower case as even and odd code
    // points, except in two runs where the pairing is shifted by one.
    const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F) return c;
    const bool lower = shifted ? (c % 2 == 0) : (c % 2 == 1);
    return lower ? c - 1 : c;
}

std::optional<char32_t> DecodeOne(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= text.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(text[i++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < Smallest[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

// '*' takes any run, '?' one character; '?' and '*' left over when the name
// has run out take nothing, as DOS pads a name part with blanks.
bool MatchPart(std::u32string_view pattern, std::u32string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t star = std::u32string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != std::u32string_view::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == U'*' || pattern[p] == U'?')) ++p;
    return p == pattern.size();
}

std::pair<std::u32string_view, std::u32string_view> SplitAtLastDot(std::u32string_view name) {
    const size_t dot = name.rfind(U'.');
    if (dot == std::u32string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::optional<std::u32string> FoldedName(std::string_view utf8) {
    std::u32string folded;
    folded.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto c = DecodeOne(utf8, i);
        if (!c) return std::nullopt;
        folded.push_back(UpperCase(*c));
    }
    return folded;
}

NamePattern::NamePattern(std::u32string_view folded) {
    auto [base, extension] = SplitAtLastDot(folded);
    base_ = base;
    extension_ = extension;
}

bool NamePattern::Matches(std::u32string_view foldedName) const {
    auto [base, extension] = SplitAtLastDot(foldedName);
    return MatchPart(base_, base) && MatchPart(extension_, extension);
}

}  // namespace platform::dos
