/*
 * Parses help source text into topics with paragraphs, links and keywords, and answers lookups
 * over them. ParseHelpText works line by line, joins the lines of a paragraph, and only then has
 * ResolveLinks turn the markup into ranges. Where several topics share a number, the first one
 * counts: Find returns it, and browsing and the keyword lookups pass over the rest. The topic
 * pointers handed out lead into the topics vector, so they hold only as long as it is neither
 * changed nor destroyed.
 */
#include "controls/helpfile.h"

#include <algorithm>
#include <optional>

#include "win16.h"

namespace platform::controls {

namespace {

// Also the limit for one keyword, counted in bytes; with its NUL such a keyword just fits the
// search dialog's 256-byte buffer.
constexpr size_t MaxTitle = 255;
constexpr size_t MaxTopics = 10000;
constexpr size_t MaxKeywords = 64;  // of one topic

std::string_view Trimmed(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == s.npos) return {};
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

std::string Cut(std::string_view s, size_t most) { return std::string(s.substr(0, most)); }

// Digits as a context number; nothing when they are none or too many.
std::optional<DWORD> Number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + uint64_t(c - '0');
        // Tested after every digit, so the 64-bit sum cannot overflow however long the input is.
        // 4294967295 passes and 4294967296 does not.
        if (n > 0xFFFFFFFFu) return std::nullopt;
    }
    return DWORD(n);
}

// "@<number> <title>": the number and the title, or nothing for a line
// that is not a topic's first.
std::optional<HelpTopic> TopicHeader(std::string_view line) {
    if (line.size() < 2 || line[0] != '@') return std::nullopt;
    // For "@12 Drucken" this is 3, so the number is "12" and the title "Drucken". "@12x" is
    // refused by the separator test below, and "@ x" by Number, which gets an empty string.
    size_t digits = line.find_first_not_of("0123456789", 1);
    if (digits == line.npos) digits = line.size();
    if (digits < line.size() && line[digits] != ' ' && line[digits] != '\t') return std::nullopt;
    auto number = Number(line.substr(1, digits - 1));
    if (!number) return std::nullopt;
    HelpTopic topic;
    topic.context = *number;
    topic.title = Cut(Trimmed(line.substr(digits)), MaxTitle);
    return topic;
}

std::optional<HelpParagraph::Kind> MarkedKind(std::string_view line) {
    // The space is required, so "#1" or "-5" is ordinary text.
    if (line.size() < 2 || line[1] != ' ') return std::nullopt;
    if (line[0] == '#') return HelpParagraph::Kind::Heading;
    if (line[0] == '-') return HelpParagraph::Kind::Item;
    return std::nullopt;
}

void Directive(std::string_view line, HelpTopic& topic) {
    if (line == "!popup") {
        topic.popup = true;
        return;
    }
    // The space at the end belongs to the name: a bare "!keywords" matches nothing and is ignored.
    constexpr std::string_view KeywordsDirective = "!keywords ";
    if (!line.starts_with(KeywordsDirective)) return;  // another directive: left alone
    std::string_view rest = line.substr(KeywordsDirective.size());
    while (!rest.empty()) {
        size_t semicolon = rest.find(';');
        std::string_view word = Trimmed(rest.substr(0, semicolon));
        // Empty entries are dropped, so "Drucken; ;Papier" gives two keywords. Several keyword
        // lines in a topic add up, and the limit holds for their sum.
        if (!word.empty() && topic.keywords.size() < MaxKeywords) topic.keywords.push_back(Cut(word, MaxTitle));
        if (semicolon == rest.npos) break;
        rest.remove_prefix(semicolon + 1);
    }
}

// Takes the links' markup out of a paragraph's text. Markup that is not
// whole ("[[" without "]]", no number after the bar) stays as it is.
void ResolveLinks(HelpParagraph& p) {
    // The text is rebuilt without markup, and the link offsets refer to the rebuilt text. "Siehe
    // [[Drucken|12]]." becomes "Siehe Drucken." with a link to 12 from 6 up to, but not including,
    // 13.
    const std::string raw = std::move(p.text);
    p.text.clear();
    size_t at = 0;
    while (at < raw.size()) {
        size_t open = raw.find("[[", at);
        if (open == raw.npos) break;
        size_t close = raw.find("]]", open + 2);
        if (close == raw.npos) break;
        std::string_view inner(raw.data() + open + 2, close - open - 2);
        // The last bar separates the number, so the shown text may contain bars itself.
        size_t bar = inner.rfind('|');
        std::string_view target = bar == inner.npos ? std::string_view{} : inner.substr(bar + 1);
        HelpLink link;
        if (target.starts_with('?')) {
            link.kind = HelpLink::Kind::Popup;
            target.remove_prefix(1);
        }
        auto number = Number(target);
        std::string_view shown = bar == inner.npos ? inner : Trimmed(inner.substr(0, bar));
        if (!number || shown.empty() || shown.find("[[") != shown.npos) {
            // Only the two brackets are copied and the scan goes on right behind them. That way
            // "[[x [[Drucken|12]]" keeps its first brackets as text and still yields the inner
            // link.
            p.text.append(raw, at, open + 2 - at);
            at = open + 2;
            continue;
        }
        p.text.append(raw, at, open - at);
        link.context = *number;
        link.begin = p.text.size();
        p.text.append(shown);
        link.end = p.text.size();
        p.links.push_back(link);
        at = close + 2;
    }
    p.text.append(raw, std::min(at, raw.size()));
}

bool SameWord(std::string_view a, std::string_view b) {
    return lstrcmpi(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

}  // namespace

HelpFile ParseHelpText(std::string_view text) {
    HelpFile file;
    auto& topics = file.topics;
    bool inParagraph = false;
    bool skipping = false;  // past the last topic the viewer takes
    // Ends the open paragraph, if there is one. It works on the last paragraph of the last topic,
    // so it has to run before a new topic or paragraph is added.
    auto finish = [&] {
        if (!topics.empty() && inParagraph) ResolveLinks(topics.back().paragraphs.back());
        inParagraph = false;
    };
    size_t begin = 0;
    // The last line needs no newline: end is then the text's size, and begin passes it by one,
    // which ends the loop.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == text.npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Skipped before anything else, so a comment line between two lines of a paragraph does
        // not break it. The semicolon must be in the first column.
        if (!line.empty() && line[0] == ';') continue;
        if (auto header = TopicHeader(line)) {
            finish();
            // Headers are still recognized past the limit, and the lines under them dropped;
            // otherwise they would be added to the last topic kept.
            skipping = topics.size() >= MaxTopics;
            if (!skipping) topics.push_back(std::move(*header));
            continue;
        }
        if (topics.empty() || skipping) continue;
        HelpTopic& topic = topics.back();
        std::string_view content = Trimmed(line);
        if (content.empty()) {
            finish();
            continue;
        }
        if (content[0] == '!') {
            Directive(content, topic);
            continue;
        }
        if (auto kind = MarkedKind(content)) {
            finish();
            topic.paragraphs.push_back(HelpParagraph{*kind, std::string(Trimmed(content.substr(2))), {}});
            // A heading stands alone; an item's next lines continue it.
            inParagraph = true;
            if (*kind == HelpParagraph::Kind::Heading) finish();
            continue;
        }
        // A line that follows directly continues the paragraph or item, joined by one space; a
        // blank line, a marked line or a new topic ends it.
        if (inParagraph) {
            topic.paragraphs.back().text += ' ';
            topic.paragraphs.back().text += content;
        } else {
            topic.paragraphs.push_back(HelpParagraph{HelpParagraph::Kind::Text, std::string(content), {}});
            inParagraph = true;
        }
    }
    finish();
    return file;
}

const HelpTopic* HelpFile::Find(DWORD context) const {
    for (const HelpTopic& t : topics)
        if (t.context == context) return &t;
    return nullptr;
}

const HelpTopic* HelpFile::Contents() const { return topics.empty() ? nullptr : &topics.front(); }

const HelpTopic* HelpFile::Browse(const HelpTopic& from, int direction) const {
    // Popups and later topics with a number already used are stepped over.
    auto browsed = [&](const HelpTopic& t) { return !t.popup && Find(t.context) == &t; };
    // The position comes from the address, so from has to be an element of this file's topics and
    // not a copy.
    long i = long(&from - topics.data());
    if (i < 0 || size_t(i) >= topics.size()) return nullptr;
    // direction is the step itself, 1 forward or -1 back; it must not be 0, or i would stand
    // still.
    for (i += direction; i >= 0 && size_t(i) < topics.size(); i += direction)
        if (browsed(topics[size_t(i)])) return &topics[size_t(i)];
    return nullptr;
}

std::vector<std::string> HelpFile::Keywords() const {
    std::vector<std::string> all;
    for (const HelpTopic& t : topics)
        if (Find(t.context) == &t)
            for (const std::string& k : t.keywords) all.push_back(k);
    // The sort ignores case and is stable, so of "Drucken" and "drucken" the one that comes first
    // in the file is kept. It has to come before unique, which only removes neighbours.
    std::stable_sort(all.begin(), all.end(),
                     [](const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
    auto same = [](const std::string& a, const std::string& b) { return SameWord(a, b); };
    all.erase(std::unique(all.begin(), all.end(), same), all.end());
    return all;
}

std::vector<const HelpTopic*> HelpFile::TopicsWith(std::string_view keyword) const {
    std::vector<const HelpTopic*> out;
    for (const HelpTopic& t : topics) {
        if (Find(t.context) != &t) continue;
        for (const std::string& k : t.keywords)
            if (SameWord(k, keyword)) {
                out.push_back(&t);
                // A topic appears once even when it has the same keyword in two spellings.
                break;
            }
    }
    return out;
}

}  // namespace platform::controls
