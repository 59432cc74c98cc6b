// A help file as the help viewer reads it: topics with a context number, a
// title, paragraphs whose text may hold jumps to other topics and pop-ups
// of them, and keywords for the search. All text in code page 1252.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace platform::controls {

// A jump to another topic, or a pop-up that shows one over the text, on the
// characters [begin, end) of its paragraph's text.
struct HelpLink {
    enum class Kind { Jump, Popup };
    Kind kind = Kind::Jump;
    DWORD context = 0;
    size_t begin = 0, end = 0;
};

struct HelpParagraph {
    // A heading is set in bold; an item is a list entry, set off by a bullet.
    enum class Kind { Text, Heading, Item };
    Kind kind = Kind::Text;
    std::string text;
    std::vector<HelpLink> links;  // in the order of the text, not overlapping
};

struct HelpTopic {
    DWORD context = 0;
    std::string title;
    std::vector<HelpParagraph> paragraphs;
    std::vector<std::string> keywords;
    bool popup = false;  // a definition for pop-ups, not browsed
};

struct HelpFile {
    std::vector<HelpTopic> topics;

    // The topic with the number; of two with one number the first.
    const HelpTopic* Find(DWORD context) const;
    // The first topic of the file; null for a file without topics.
    const HelpTopic* Contents() const;
    // The topic before or after `from` in the file's order of browsing:
    // every topic that is no pop-up and not hidden by an earlier one of its
    // number. Null past either end.
    const HelpTopic* Browse(const HelpTopic& from, int direction) const;
    // Every keyword of the topics that can be found once, in alphabetical
    // order without regard to case.
    std::vector<std::string> Keywords() const;
    // The topics that have the keyword, in the file's order.
    std::vector<const HelpTopic*> TopicsWith(std::string_view keyword) const;
};

// The help file's text, already in code page 1252. The format:
//
//   ; a comment, wherever it stands
//   @<context number> <title>        begins a topic
//   !keywords <word>; <word>; ...    the topic's keywords for the search
//   !popup                           the topic is a definition for pop-ups
//   # <heading>
//   - <list item>, continued on the lines after it
//   lines of a paragraph, up to an empty line
//
// In a paragraph, [[text|210]] jumps to topic 210 and [[text|?310]] shows
// topic 310 in a pop-up. Lines before the first topic are not shown.
// What the viewer can show is bounded: titles and keywords are cut at 255
// characters, and topics past the 10 000th are left out.
HelpFile ParseHelpText(std::string_view text);

}  // namespace platform::controls
