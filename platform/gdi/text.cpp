// Text: metrics, extents, TextOut and DrawText's layout (alignment, word
// wrap, '&' prefixes).
#include <cstring>
#include <string>
#include <vector>

#include "gdi/dcstate.h"
#include "gdi/font.h"
#include "gdi/gdiobj.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// The text attributes of a device context as one drawing call sees them, with the colours already
// turned into surface pixel values. The font pointer does not own the font.
struct TextStyle {
    const RealFont* font = nullptr;
    bool underline = false;
    bool strikeOut = false;
    uint32_t ink = 0;
    bool opaque = false;
    uint32_t paper = 0;
};

// Underline and strike-out are read from the logical font, since here they are bars that DrawRun
// paints and not part of the glyphs. A font handle without FontData leaves both off.
TextStyle StyleOf(const DcState& dc) {
    TextStyle s;
    s.font = &RealizedFont(dc.font);
    if (auto* data = FindObjectData<FontData>(dc.font)) {
        s.underline = data->log.lfUnderline != 0;
        s.strikeOut = data->log.lfStrikeOut != 0;
    }
    s.ink = PixelFromColorref(dc.textColor);
    s.opaque = dc.bkMode == OPAQUE;
    s.paper = PixelFromColorref(dc.bkColor);
    return s;
}

// A negative count means the text ends at its NUL. Null text counts as empty whatever the count
// says, so the callers' loops never touch the pointer.
int Length(LPCSTR text, int count) {
    if (!text) return 0;
    return count < 0 ? int(std::strlen(text)) : count;
}

// Text as it is laid out: the characters to show and which of them a '&'
// marked for underlining.
struct Marked {
    // Both members have the same length and share one index: underlined[i] belongs to chars[i].
    // Layout works with these indices, not with offsets into the caller's text.
    std::string chars;
    std::vector<bool> underlined;
};

// With prefixes on, "&File" becomes "File" with its F marked, and "A&&B" becomes "A&B" with no
// mark. With prefixes off each character is copied as it is.
Marked Mark(const char* text, int length, bool prefixes) {
    Marked m;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        bool underline = false;
        if (prefixes && c == '&') {
            // A lone '&' at the end has nothing to mark and is dropped.
            if (++i >= length) break;
            c = text[i];
            underline = c != '&';
        }
        m.chars.push_back(c);
        m.underlined.push_back(underline);
    }
    return m;
}

// Measures with the same advances that DrawRun draws with, so alignment and wrapping agree with
// the pixels. It keeps a reference to the font, which must outlive it.
struct Layout {
    const RealFont& font;
    bool expandTabs;

    // The room a character takes at `pen` pixels into its line.
    int Advance(char c, int pen) const {
        if (c == '\t' && expandTabs) {
            // Tab stops lie every eight average widths from the start of the line. With an average
            // of 7 the stop is 56: a tab at pen 60 advances 52, to 112, and one exactly at 56
            // advances a full 56. The lower bound of 1 keeps the division valid.
            int stop = std::max(1, 8 * font.Metrics().aveCharWidth);
            return (pen / stop + 1) * stop - pen;
        }
        return font.Advance(BYTE(c));
    }
    // Adds up from pen 0, so `begin` has to be the start of a line for tabs to come out right. An
    // empty range gives 0.
    int Width(const std::string& s, size_t begin, size_t end) const {
        int pen = 0;
        for (size_t i = begin; i < end; ++i) pen += Advance(s[i], pen);
        return pen;
    }
};

// Draws chars [begin, end) with the top-left corner of the first cell at
// surface pixel (x, y).
void DrawRun(const Canvas& c, const TextStyle& style, const Layout& layout, const Marked& m, size_t begin, size_t end,
             int x, int y) {
    const FontMetrics& fm = style.font->Metrics();
    int width = layout.Width(m.chars, begin, end);
    // The paper goes down once for the whole run before any glyph. Filled cell by cell, it would
    // wipe out the parts of a glyph that reach into its neighbour's cell.
    if (style.opaque) FillBox(c, {x, y, x + width, y + fm.height}, style.paper);
    int pen = 0;
    for (size_t i = begin; i < end; ++i) {
        BYTE ch = BYTE(m.chars[i]);
        int advance = layout.Advance(m.chars[i], pen);
        const Glyph& g = style.font->GlyphOf(ch);
        // A tab never shows a glyph, even when tabs are not expanded, but its advance still moves
        // the pen.
        if (!g.coverage.empty() && ch != '\t')
            BlendMask(c, x + pen + g.left, y + fm.ascent - g.top, g.coverage.data(), g.width, g.height, style.ink);
        if (m.underlined[i])
            FillBox(c, {x + pen, y + fm.underlineTop, x + pen + advance, y + fm.underlineTop + fm.underlineHeight},
                    style.ink);
        pen += advance;
    }
    // The font's own underline is one bar over the whole run, so it also crosses blanks and tab
    // gaps, unlike the mark of a prefix above.
    if (style.underline)
        FillBox(c, {x, y + fm.underlineTop, x + width, y + fm.underlineTop + fm.underlineHeight}, style.ink);
    if (style.strikeOut) FillBox(c, {x, y + fm.strikeTop, x + width, y + fm.strikeTop + fm.strikeHeight}, style.ink);
}

// A half-open range of indices into Marked::chars; begin equal to end is an empty line that still
// takes up its height.
struct Line {
    size_t begin, end;
};

// Breaks a paragraph [begin, end) into lines no wider than `room`: at the
// last blank that fits, or inside a word that is wider than the line alone.
void Wrap(const Marked& m, const Layout& layout, size_t begin, size_t end, int room, std::vector<Line>* lines) {
    const std::string& s = m.chars;
    size_t start = begin;
    for (;;) {
        size_t cut = std::string::npos;  // the first blank of the last run of blanks
        int pen = 0;
        size_t i = start;
        bool broke = false;
        for (; i < end; ++i) {
            // Only the first blank of a run is noted, so that a line cut here ends without
            // trailing blanks. Blanks at the start of a line are no place to cut.
            if (s[i] == ' ' && i > start && s[i - 1] != ' ') cut = i;
            int advance = layout.Advance(s[i], pen);
            // Blanks may hang over the edge without causing a break. Requiring i > start puts at
            // least one character on each line, so the loop advances even when `room` is zero or
            // negative.
            if (s[i] != ' ' && pen + advance > room && i > start) {
                // With 10-pixel characters and room 50, "aaa bbb" overflows at index 5; the cut at
                // 3 gives the line {0, 3}, and the next one starts at 4, past the blank. Without a
                // cut the word is split at i.
                size_t lineEnd = cut != std::string::npos ? cut : i;
                lines->push_back({start, lineEnd});
                start = lineEnd;
                while (start < end && s[start] == ' ') ++start;
                broke = true;
                break;
            }
            pen += advance;
        }
        if (!broke) {
            // The rest fits. An empty paragraph comes here at once and yields one empty line,
            // which keeps blank lines in the text.
            lines->push_back({start, end});
            return;
        }
        if (start >= end) return;
    }
}

// DT_SINGLELINE wins over DT_WORDBREAK and leaves line breaks in the text as ordinary characters.
// Otherwise each '\n' ends a paragraph, so "A\n" gives {0, 1} and the empty line {2, 2}.
std::vector<Line> LinesOf(const Marked& m, const Layout& layout, UINT format, int room) {
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back({0, m.chars.size()});
        return lines;
    }
    size_t begin = 0;
    for (;;) {
        size_t nl = m.chars.find('\n', begin);
        size_t end = nl == std::string::npos ? m.chars.size() : nl;
        size_t shown = end;
        // Takes the '\r' of a "\r\n" pair off the shown text; the test against `begin` keeps it
        // from looking into the previous paragraph.
        if (shown > begin && m.chars[shown - 1] == '\r') --shown;
        if (format & DT_WORDBREAK)
            Wrap(m, layout, begin, shown, room, &lines);
        else
            lines.push_back({begin, shown});
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return lines;
}

}  // namespace

BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* metrics) {
    DcState* dc = FindDc(hdc);
    if (!dc || !metrics) return FALSE;
    TextStyle style = StyleOf(*dc);
    const FontMetrics& fm = style.font->Metrics();
    // Zeroed first, so that tmOverhang, which is not set below, reads 0.
    TEXTMETRIC tm{};
    tm.tmHeight = int16_t(fm.height);
    tm.tmAscent = int16_t(fm.ascent);
    tm.tmDescent = int16_t(fm.descent);
    tm.tmInternalLeading = int16_t(fm.internalLeading);
    tm.tmExternalLeading = int16_t(fm.externalLeading);
    tm.tmAveCharWidth = int16_t(fm.aveCharWidth);
    tm.tmMaxCharWidth = int16_t(fm.maxCharWidth);
    tm.tmWeight = int16_t(fm.weight);
    tm.tmItalic = fm.italic;
    tm.tmUnderlined = style.underline;
    tm.tmStruckOut = style.strikeOut;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    // The low bit set means a variable pitch, against what its name says.
    tm.tmPitchAndFamily = BYTE((fm.fixedPitch ? 0 : 1) | fm.family);
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    *metrics = tm;
    return TRUE;
}

// Packs the width into the low word and the height into the high word: 50 by 16 gives 0x00100032.
// Tabs are not expanded and '&' counts as a character, as in TextOut. Empty text still reports the
// font's height.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DcState* dc = FindDc(hdc);
    if (!dc) return 0;
    const RealFont& font = RealizedFont(dc->font);
    int length = Length(text, count);
    int width = 0;
    for (int i = 0; i < length; ++i) width += font.Advance(BYTE(text[i]));
    return DWORD(MAKELONG(WORD(width), WORD(font.Metrics().height)));
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DcState* dc = FindDc(hdc);
    Canvas c;
    if (!dc || !ResolveCanvas(*dc, &c)) return FALSE;
    TextStyle style = StyleOf(*dc);
    int length = Length(text, count);
    Marked m = Mark(text, length, false);
    // The cast keeps 16-bit coordinates signed: 65535 means -1. The canvas offset then moves the
    // point to surface pixels.
    DrawRun(c, style, Layout{*style.font, false}, m, 0, m.chars.size(), int16_t(x) + c.dx, int16_t(y) + c.dy);
    CanvasChanged(c, c.clip);
    return TRUE;
}

// Returns the distance from the top of the rectangle to the bottom of the text, or 0 when nothing
// could be laid out or drawn.
int WINAPI DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DcState* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    int length = Length(text, count);
    if (length == 0) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    TextStyle style = StyleOf(*dc);
    Layout layout{*style.font, (format & DT_EXPANDTABS) != 0};
    // Prefixes are taken out before measuring, so that a removed '&' adds nothing to widths or
    // wrapping.
    Marked m = Mark(text, length, !(format & DT_NOPREFIX));
    Box box = Box::From(*rect);
    std::vector<Line> lines = LinesOf(m, layout, format, box.Width());
    int lineHeight = style.font->Metrics().height;
    int textHeight = lineHeight * int(lines.size());

    // Measuring returns before the canvas is resolved, so it draws nothing. Left and top stay;
    // right and bottom move to enclose the text, with right set by the widest line.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, layout.Width(m.chars, line.begin, line.end));
        rect->right = int16_t(box.left + widest);
        rect->bottom = int16_t(box.top + textHeight);
        return textHeight;
    }

    int top = box.top;
    // Vertical alignment applies to single lines only. A 16-pixel line centred in a box of height
    // 40 at top 10 starts at 10 + 12 = 22, and the call then returns 12 + 16 = 28.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = box.top + (box.Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = box.bottom - lineHeight;
    }
    Canvas c;
    if (!ResolveCanvas(*dc, &c)) return 0;
    // Narrows the clip of this call's local canvas. With DT_NOCLIP the clip the canvas came with
    // still holds.
    if (!(format & DT_NOCLIP)) c.clip = c.Clipped(box);
    for (size_t i = 0; i < lines.size(); ++i) {
        int width = layout.Width(m.chars, lines[i].begin, lines[i].end);
        int x = box.left;
        if (format & DT_CENTER)
            x = box.left + (box.Width() - width) / 2;
        else if (format & DT_RIGHT)
            x = box.right - width;
        DrawRun(c, style, layout, m, lines[i].begin, lines[i].end, x + c.dx, top + int(i) * lineHeight + c.dy);
    }
    CanvasChanged(c, c.clip);
    return top - box.top + textHeight;
}
