// Jumps are green and underlined, pop-ups green with a dotted line under
// them, as the help of the time showed them; the chosen one is dark blue
// with white text.
#include "controls/helptext.h"

#include <algorithm>

#include "controls/control.h"
#include "controls/look.h"

namespace platform::controls {

const char TopicCutText[] = "Der Rest dieses Themas ist zu lang, um ihn anzuzeigen.";

namespace {

constexpr COLORREF LinkColor = 0x00008000;  // green
constexpr int ItemIndent = 16;
constexpr char BulletMark[] = "\x95";
// Far below the 16-bit coordinates that drawing takes.
constexpr int MaxHeight = 30000;
constexpr size_t Piece = 512;

HFONT FontFor(const HelpFonts& f, HelpRun::Style style) {
    switch (style) {
    case HelpRun::Style::Bold:
        return FontOrSystem(f.bold);
    case HelpRun::Style::Title:
        return FontOrSystem(f.title);
    default:
        return FontOrSystem(f.text);
    }
}

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

// Breaks one paragraph into lines of runs: at blanks where it can, inside a
// word that is wider than a line alone.
class Setter {
public:
    Setter(HelpLayout& out, const HelpFonts& fonts) : out_(out), fonts_(fonts) {}

    // Returns the paragraph's height; stops at `bottom`.
    int Set(const std::string& text, const std::vector<HelpLink>& links, HelpRun::Style style, int left, int width,
            int top, int bottom) {
        Measure m(FontFor(fonts_, style));
        lineHeight_ = m.LineHeight();
        left_ = left;
        right_ = left + std::max(width, 1);
        y_ = top;
        x_ = left;
        size_t link = 0;  // the next link not yet passed
        size_t i = 0;
        while (i < text.size() && y_ < bottom) {
            while (link < links.size() && links[link].end <= i) ++link;
            bool inLink = link < links.size() && links[link].begin <= i;
            size_t limit = inLink ? links[link].end : (link < links.size() ? links[link].begin : text.size());
            // A word, or a run of blanks, up to the next change of link; a
            // word longer than any line is taken a piece at a time.
            size_t end = i;
            bool blank = text[i] == ' ';
            while (end < limit && end - i < Piece && (text[end] == ' ') == blank) ++end;
            int w = m.Width(text.data(), int(i), int(end));
            int hotspot = inLink ? HotspotFor(links[link]) : -1;
            if (blank) {
                // Blanks at a line's end take no room; at its start none are shown.
                if (x_ > left_ && x_ + w <= right_)
                    Put(style, text.substr(i, end - i), w, hotspot);
                else if (x_ > left_)
                    NewLine();
                i = end;
                continue;
            }
            if (x_ + w > right_ && x_ > left_) NewLine();
            if (w > right_ - left_) {
                // A word wider than the line: as many characters as fit.
                size_t fit = i + 1;
                while (fit < end && m.Width(text.data(), int(i), int(fit + 1)) <= right_ - x_) ++fit;
                end = fit;
                w = m.Width(text.data(), int(i), int(end));
            }
            Put(style, text.substr(i, end - i), w, hotspot);
            i = end;
        }
        if (i < text.size()) out_.cut = true;
        return y_ + lineHeight_ - top;
    }

private:
    // Links come in the order of the text: one is either the last one met
    // or a new one.
    int HotspotFor(const HelpLink& l) {
        if (source_.empty() || source_.back() != &l) {
            out_.links.push_back(HelpHotspot{l, {}});
            source_.push_back(&l);
        }
        return int(out_.links.size() - 1);
    }

    void Put(HelpRun::Style style, std::string text, int width, int hotspot) {
        out_.runs.push_back(HelpRun{style, x_, y_, width, lineHeight_, std::move(text), hotspot});
        if (hotspot >= 0) {
            auto& boxes = out_.links[size_t(hotspot)].boxes;
            RECT r = Box(x_, y_, x_ + width, y_ + lineHeight_);
            // Runs of one link on one line make one box, the blanks between included.
            if (!boxes.empty() && boxes.back().top == r.top && boxes.back().right <= r.left)
                boxes.back().right = r.right;
            else
                boxes.push_back(r);
        }
        x_ += width;
    }

    void NewLine() {
        x_ = left_;
        y_ += lineHeight_;
    }

    HelpLayout& out_;
    const HelpFonts& fonts_;
    std::vector<const HelpLink*> source_;
    int lineHeight_ = 16, left_ = 0, right_ = 0, x_ = 0, y_ = 0;
};

}  // namespace

HelpLayout LayOutTopic(const HelpTopic& topic, const HelpFonts& fonts, int width, bool withTitle) {
    HelpLayout out;
    width = std::max(width, 1);
    int gap = Measure(FontOrSystem(fonts.text)).LineHeight() / 2;
    int y = 0;
    Setter setter(out, fonts);
    if (withTitle && !topic.title.empty())
        y += setter.Set(topic.title, {}, HelpRun::Style::Title, 0, width, y, MaxHeight) + gap;
    for (const HelpParagraph& p : topic.paragraphs) {
        if (p.text.empty()) continue;
        if (y >= MaxHeight) {
            out.cut = true;
            break;
        }
        if (p.kind == HelpParagraph::Kind::Item) {
            Measure m(FontOrSystem(fonts.text));
            int bullet = m.Width(BulletMark, 0, 1);
            out.runs.push_back(HelpRun{HelpRun::Style::Bullet, 2, y, bullet, m.LineHeight(), BulletMark, -1});
        }
        int indent = p.kind == HelpParagraph::Kind::Item ? ItemIndent : 0;
        HelpRun::Style style = p.kind == HelpParagraph::Kind::Heading ? HelpRun::Style::Bold : HelpRun::Style::Text;
        y += setter.Set(p.text, p.links, style, indent, width - indent, y, MaxHeight) + gap;
    }
    if (out.cut) y += setter.Set(TopicCutText, {}, HelpRun::Style::Bold, 0, width, y, MaxHeight + 200) + gap;
    out.height = std::max(0, y - gap);
    return out;
}

void PaintTopic(HDC dc, const HelpLayout& layout, const HelpFonts& fonts, int left, int top, const RECT& clip,
                int focused) {
    SetBkMode(dc, TRANSPARENT);
    for (const HelpRun& run : layout.runs) {
        int x = left + run.x, y = top + run.y;
        if (y + run.height <= clip.top || y >= clip.bottom) continue;
        bool chosen = run.link >= 0 && run.link == focused;
        bool link = run.link >= 0;
        if (chosen) look::FillSolid(dc, Box(x, y, x + run.width, y + run.height), look::Highlight);
        SelectObject(dc, FontFor(fonts, run.style));
        COLORREF ink = chosen ? look::HighlightText : link ? LinkColor : look::WindowText;
        SetTextColor(dc, ink);
        TextOut(dc, x, y, run.text.c_str(), int(run.text.size()));
        if (!link) continue;
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        int line = y + std::min<int>(tm.tmAscent + 1, run.height - 1);
        if (layout.links[size_t(run.link)].link.kind == HelpLink::Kind::Jump) {
            look::FillSolid(dc, Box(x, line, x + run.width, line + 1), ink);
        } else {
            for (int px = x; px < x + run.width; ++px)
                if (((px - left) & 1) == 0) SetPixel(dc, px, line, ink);
        }
    }
}

int HotspotAt(const HelpLayout& layout, POINT p) {
    for (size_t i = 0; i < layout.links.size(); ++i)
        for (const RECT& r : layout.links[i].boxes)
            if (PtInRect(&r, p)) return int(i);
    return -1;
}

}  // namespace platform::controls
