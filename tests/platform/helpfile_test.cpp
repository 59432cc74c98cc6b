// The help file as the viewer reads it: jumps, pop-ups, keywords and
// definitions in the text, the order of browsing, bounds on what it takes
// in, and the program's own file, whose contents reach every topic.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "controls/helpfile.h"
#include "support/testenv.h"

namespace {

using platform::controls::HelpFile;
using platform::controls::HelpLink;
using platform::controls::HelpTopic;
using platform::controls::ParseHelpText;
using Kind = HelpLink::Kind;

// A link's begin and end are offsets into the paragraph's text after the markup is taken out, with
// end exclusive. The index must be below p.links.size(), as nothing here checks it.
std::string LinkText(const platform::controls::HelpParagraph& p, size_t i) {
    return p.text.substr(p.links[i].begin, p.links[i].end - p.links[i].begin);
}

// Lines of one paragraph are joined by a single space, while a blank line, "- " or "# " begins a
// new one and the marker itself is dropped. The seven source lines after the topic line therefore
// give three paragraphs.
TEST(HelpFile, JumpsAndPopupsComeOutOfTheText) {
    HelpFile f = ParseHelpText(
        "@1 Inhalt\n"
        "Siehe [[Bildauswahl|210]] und\n"
        "[[das Wort|?310]], am Ende [[Zeit|220]]\n"
        "\n"
        "- ein Punkt mit [[einem\n"
        "  Umbruch|9000]] darin\n"
        "# [[Kopf|5]]\n");
    ASSERT_EQ(f.topics.size(), 1u);
    const auto& p = f.topics[0].paragraphs;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text, "Siehe Bildauswahl und das Wort, am Ende Zeit");
    struct Want {
        std::string text;
        Kind kind;
        DWORD context;
    };
    // A question mark before the number makes the link a pop-up and is not part of the number:
    // "?310" gives Popup with context 310.
    const std::vector<Want> want = {
        {"Bildauswahl", Kind::Jump, 210}, {"das Wort", Kind::Popup, 310}, {"Zeit", Kind::Jump, 220}};
    ASSERT_EQ(p[0].links.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(LinkText(p[0], i), want[i].text) << i;
        EXPECT_EQ(p[0].links[i].kind, want[i].kind) << i;
        EXPECT_EQ(p[0].links[i].context, want[i].context) << i;
    }
    EXPECT_EQ(p[1].text, "ein Punkt mit einem Umbruch darin");
    ASSERT_EQ(p[1].links.size(), 1u);
    // A link may run over a line break. The newline and the indent after it become one space
    // within the link's text, so the offsets must be counted after the joining.
    EXPECT_EQ(LinkText(p[1], 0), "einem Umbruch");
    EXPECT_EQ(p[2].text, "Kopf");
    ASSERT_EQ(p[2].links.size(), 1u);
}

// Markup that lacks its end, its bar, its text or a valid number is shown literally. 99999999999
// is more than the 4294967295 a DWORD holds. With nested openings the inner one becomes the link
// and the outer brackets stay as text; with doubled endings the first "]]" closes the link and the
// second is shown.
TEST(HelpFile, MarkupThatIsNotWholeStaysAsItIs) {
    const std::pair<std::string, std::string> cases[] = {
        {"[[ohne Ende|5", "[[ohne Ende|5"},
        {"[[keine Zahl|fünf]]", "[[keine Zahl|fünf]]"},
        {"[[ohne Strich]]", "[[ohne Strich]]"},
        {"[[|5]]", "[[|5]]"},
        {"[[zu gross|99999999999]]", "[[zu gross|99999999999]]"},
        {"[[innen [[x|5]] mehr", "[[innen x mehr"},
        {"[[a|?]]", "[[a|?]]"},
        {"[[a|5]]]]", "a]]"},
        {"[Laufwerk] [..] [-c-]", "[Laufwerk] [..] [-c-]"},
    };
    for (const auto& [text, shown] : cases) {
        HelpFile f = ParseHelpText("@1 T\n" + text + "\n");
        ASSERT_EQ(f.topics[0].paragraphs.size(), 1u) << text;
        EXPECT_EQ(f.topics[0].paragraphs[0].text, shown) << text;
        // Cases without a link skip this loop. For the others the offsets must fit the shown text,
        // which is shorter than the source.
        for (const HelpLink& l : f.topics[0].paragraphs[0].links) {
            EXPECT_LE(l.begin, l.end) << text;
            EXPECT_LE(l.end, shown.size()) << text;
        }
    }
}

// The text holds a pop-up definition between ordinary topics and a second topic numbered 2. Both
// are stored, hence six topics, but lookups and browsing treat them differently.
TEST(HelpFile, KeywordsDefinitionsAndTheOrderOfBrowsing) {
    HelpFile f = ParseHelpText(
        "@1 Inhalt\n"
        "!keywords Kennwort;  bilder ; ;Zeit\n"
        "Text.\n"
        "!etwas anderes\n"
        "@2 Zwei\n"
        "!keywords kennwort; Anfang\n"
        "@310 Wort\n"
        "!popup\n"
        "Erklärung.\n"
        "@3 Drei\n"
        "!keywords Bilder\n"
        "@2 Doppelt\n"
        "!keywords Doppelt\n"
        "@4 Vier\n");
    ASSERT_EQ(f.topics.size(), 6u);
    // Keywords are split at semicolons and trimmed, and the empty one between "; ;" is dropped.
    EXPECT_EQ(f.topics[0].keywords, (std::vector<std::string>{"Kennwort", "bilder", "Zeit"}));
    EXPECT_EQ(f.topics[0].paragraphs.size(), 1u) << "directives are no text";
    EXPECT_TRUE(f.topics[2].popup);
    EXPECT_FALSE(f.topics[1].popup);

    // Keywords once each, whatever their case, in alphabetical order; the
    // topic hidden behind an earlier one of its number is not found.
    EXPECT_EQ(f.Keywords(), (std::vector<std::string>{"Anfang", "bilder", "Kennwort", "Zeit"}));
    auto titles = [](const std::vector<const HelpTopic*>& ts) {
        std::vector<std::string> out;
        for (const HelpTopic* t : ts) out.push_back(t->title);
        return out;
    };
    // The lookup ignores case and returns topics in file order, although topic 1 spells the word
    // "Kennwort" and topic 2 "kennwort".
    EXPECT_EQ(titles(f.TopicsWith("KENNWORT")), (std::vector<std::string>{"Inhalt", "Zwei"}));
    EXPECT_EQ(titles(f.TopicsWith("Bilder")), (std::vector<std::string>{"Inhalt", "Drei"}));
    EXPECT_TRUE(f.TopicsWith("Doppelt").empty());
    EXPECT_TRUE(f.TopicsWith("Nichts").empty());

    // Browsing passes over the definition and the hidden double.
    std::vector<std::string> forth, back;
    // Browse returns null past either end, which ends both loops. Going back starts from topic 4,
    // the last one in the file.
    for (const HelpTopic* t = f.Contents(); t; t = f.Browse(*t, 1)) forth.push_back(t->title);
    for (const HelpTopic* t = f.Find(4); t; t = f.Browse(*t, -1)) back.push_back(t->title);
    EXPECT_EQ(forth, (std::vector<std::string>{"Inhalt", "Zwei", "Drei", "Vier"}));
    EXPECT_EQ(back, (std::vector<std::string>{"Vier", "Drei", "Zwei", "Inhalt"}));
    EXPECT_EQ(f.Find(2)->title, "Zwei");
    EXPECT_EQ(f.Find(310)->title, "Wort");
    EXPECT_EQ(f.Find(99), nullptr);
    HelpTopic stranger;
    EXPECT_EQ(f.Browse(stranger, 1), nullptr) << "a topic of no file";
    // A comment line makes no topic, so there is no contents page and callers must be ready for
    // null.
    EXPECT_EQ(ParseHelpText("; nur ein Kommentar\n").Contents(), nullptr);
}

// Each limit is passed by a wide margin: a title of 100000 characters is cut to 255, 12000 topics
// to 10000, and 1000 keywords to 64. What is over the limit is dropped and the rest of the file is
// still usable.
TEST(HelpFile, WhatItTakesInIsBounded) {
    std::string longTitle(100000, 'T');
    std::string manyTopics;
    // Topics are numbered from 1 in file order, so keeping the first 10000 makes 10001 the first
    // number that cannot be found.
    for (int i = 0; i < 12000; ++i) manyTopics += "@" + std::to_string(i + 1) + " x\n";
    std::string manyKeywords = "@1 T\n!keywords ";
    for (int i = 0; i < 1000; ++i) manyKeywords += "k" + std::to_string(i) + ";";
    HelpFile titled = ParseHelpText("@1 " + longTitle + "\nText.\n");
    EXPECT_EQ(titled.topics[0].title.size(), 255u);
    HelpFile many = ParseHelpText(manyTopics);
    EXPECT_EQ(many.topics.size(), 10000u);
    EXPECT_EQ(many.Find(10001), nullptr);
    HelpFile keyed = ParseHelpText(manyKeywords + std::string(300, 'k') + "\n");
    EXPECT_EQ(keyed.topics[0].keywords.size(), 64u);
    // A topic of megabytes is taken whole; the viewer shows what it can.
    std::string big = "@1 Gross\n" + std::string(3 << 20, 'a') + "\n";
    HelpFile huge = ParseHelpText(big);
    ASSERT_EQ(huge.topics[0].paragraphs.size(), 1u);
    EXPECT_EQ(huge.topics[0].paragraphs[0].text.size(), size_t(3 << 20));
}

// The program's own file, which the build puts beside the test programs.
HelpFile ProgramHelp() {
    // The file is stored as UTF-8 and the parser is given ANSI text, so it is converted first. If
    // that fails, the check is recorded and an empty text is parsed; the caller's check for a
    // contents page then stops the test.
    std::string bytes = testenv::ReadFile("TESSALINE.HLP");
    auto ansi = platform::AnsiFromUtf8(bytes);
    EXPECT_TRUE(ansi.has_value());
    return ParseHelpText(ansi.value_or(""));
}

// These are rules for whoever edits the help file: unique topic numbers, a title for each topic,
// keywords for each topic that is no pop-up, and no link without a target.
TEST(HelpFile, TheProgramsContentsReachEveryTopic) {
    HelpFile f = ProgramHelp();
    ASSERT_NE(f.Contents(), nullptr);
    std::set<DWORD> numbers;
    for (const HelpTopic& t : f.topics) {
        // Find returns the first topic of a number, so a second one with the same number could
        // never be shown.
        EXPECT_TRUE(numbers.insert(t.context).second) << "topic " << t.context << " twice";
        EXPECT_FALSE(t.title.empty()) << t.context;
        if (!t.popup) {
            EXPECT_FALSE(t.keywords.empty()) << "topic " << t.context << " has no keywords";
        }
    }
    ASSERT_NE(f.Find(9000), nullptr) << "the change-password dialog asks for it";

    // Every link leads somewhere; pop-ups only to definitions, jumps only
    // to topics.
    std::map<DWORD, std::vector<HelpLink>> links;
    for (const HelpTopic& t : f.topics)
        for (const auto& p : t.paragraphs)
            for (const HelpLink& l : p.links) {
                const HelpTopic* target = f.Find(l.context);
                ASSERT_NE(target, nullptr) << "topic " << t.context << " links to " << l.context;
                // One comparison covers both mistakes: a jump to a definition and a pop-up of an
                // ordinary topic.
                EXPECT_EQ(target->popup, l.kind == Kind::Popup) << t.context << " -> " << l.context;
                links[t.context].push_back(l);
            }

    // The contents jump to every topic that is no definition; each
    // definition is shown from some topic.
    std::set<DWORD> fromContents, popups;
    // Only direct jumps from the contents page count here. A topic reached by way of another topic
    // fails the check below.
    for (const HelpLink& l : links[f.Contents()->context])
        if (l.kind == Kind::Jump) fromContents.insert(l.context);
    for (const auto& [from, ls] : links)
        for (const HelpLink& l : ls)
            if (l.kind == Kind::Popup) popups.insert(l.context);
    for (const HelpTopic& t : f.topics) {
        // Nothing has to link to the contents page itself, so it is skipped, by address.
        if (&t == f.Contents()) continue;
        // Definitions are looked for among the pop-up links of all topics, the other topics among
        // the jumps of the contents page.
        std::set<DWORD>& reached = t.popup ? popups : fromContents;
        EXPECT_TRUE(reached.count(t.context)) << "nothing in the contents leads to topic " << t.context;
    }
}

}  // namespace
