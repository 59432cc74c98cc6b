// A help topic laid out for a width: its title and paragraphs broken into
// lines of runs, each run in one style, with the boxes of its jumps and
// pop-ups, and painted from there. The viewer's page and its pop-ups both
// show topics so.
#pragma once

#include <string>
#include <vector>

#include "controls/helpfile.h"
#include "win16.h"

namespace platform::controls {

// The fonts a topic is set in, made and deleted by their owner.
struct HelpFonts {
    HFONT text = 0;
    HFONT bold = 0;  // headings
    HFONT title = 0;
};

struct HelpRun {
    enum class Style { Text, Bold, Title, Bullet };
    Style style = Style::Text;
    int x = 0, y = 0, width = 0, height = 0;  // in the topic, from its top-left corner
    std::string text;
    int link = -1;  // index into HelpLayout::links, or -1
};

// One jump or pop-up of the topic, with every box it takes on the page (a
// link broken over two lines takes two).
struct HelpHotspot {
    HelpLink link;
    std::vector<RECT> boxes;
};

struct HelpLayout {
    std::vector<HelpRun> runs;
    std::vector<HelpHotspot> links;  // in the order of the text, for Tab
    int height = 0;
    bool cut = false;  // the topic went on past what can be shown
};

// Lays the topic out `width` pixels wide, with its title when asked; a
// topic that would be taller than the layer can scroll through is cut
// short, with a line that says so.
HelpLayout LayOutTopic(const HelpTopic& topic, const HelpFonts& fonts, int width, bool withTitle);

// Paints the layout with its (0, 0) at (left, top) of the DC, into `clip`;
// the hotspot `focused` shows chosen.
void PaintTopic(HDC dc, const HelpLayout& layout, const HelpFonts& fonts, int left, int top, const RECT& clip,
                int focused);

// The hotspot at a point of the layout, or -1.
int HotspotAt(const HelpLayout& layout, POINT p);

// The text that ends a topic too long to show.
extern const char TopicCutText[];

}  // namespace platform::controls
