// Fonts and text: metrics, extents, TextOut and DrawText's layout, checked
// on the pixels drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/font.h"
#include "support/memorybitmap.h"
#include "support/testenv.h"
#include "win16.h"

namespace {

using testenv::MemoryBitmap;

// Doubles as the paper colour: TextBitmap starts out filled with it, and Ink() treats every other
// colour as drawn.
const COLORREF White = RGB(255, 255, 255);
const COLORREF Black = RGB(0, 0, 0);

// CP1252 bytes, as the text calls take them. The text has no line feed, so a break in it comes
// from word wrapping alone.
const char Prompt[] =
    "Der Bildschirmschoner, den Sie benutzen, ist kennwortgesch\xFCtzt. Sie m\xFCssen nun Ihr Kennwort eingeben, "
    "um den Bildschirmschoner zu deaktivieren.";

// Ink of black text, antialiased edges left out.
bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// The height is 8 * 96 / 72 = 10.67 rounded to the nearest pixel: adding 36, half the divisor,
// gives 804 / 72 = 11 in integer arithmetic. The minus sign asks for a character height rather
// than a cell height. The caller has to delete the font; TextBitmap does so for those passed to
// it.
HFONT DialogFont(const char* face = "MS Sans Serif") {
    // 8 points at 96 dpi, as the dialog manager asks for it.
    return CreateFont(-(8 * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                      VARIABLE_PITCH | FF_SWISS, face);
}

// A bitmap with the dialog font selected, black on white.
class TextBitmap : public MemoryBitmap {
public:
    // Takes over the font. The base class is built first, so dc exists by the time the font is
    // selected.
    TextBitmap(int w, int h, HFONT font) : MemoryBitmap(w, h, White), font_(font) { old_ = SelectObject(dc, font_); }
    // The old font goes back first, because a font must not be deleted while a DC has it selected.
    // The base destructor runs after this body, so dc is still there.
    ~TextBitmap() {
        SelectObject(dc, old_);
        DeleteObject(font_);
    }
    TEXTMETRIC Metrics() const {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        return tm;
    }
    // GetTextExtent packs the width into the low word and the height into the high word.
    int Width(const char* text) const { return LOWORD(GetTextExtent(dc, text, int(std::strlen(text)))); }
    // Bounds of all that is not white. Text on the default white background yields the glyphs
    // alone, but with another opaque background colour the whole cell counts as ink.
    RECT Ink() const { return BoundsOfAllBut(White); }

private:
    HFONT font_;
    HFONT old_ = 0;
};

class Text : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no test sees the environment of another.
    testenv::Environment env{640, 480};
};

TEST_F(Text, EightPointDialogFontsHavePlausibleMetrics) {
    for (const char* face : {"MS Sans Serif", "Helv"}) {
        TextBitmap b(10, 10, DialogFont(face));
        TEXTMETRIC tm = b.Metrics();
        EXPECT_GE(tm.tmHeight, 12) << face;
        EXPECT_LE(tm.tmHeight, 16) << face;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face;
        // Internal leading is the part of the cell above the character height. Taking it off must
        // leave the 11 pixels that DialogFont asked for.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << face << ": a negative height is the character height";
        EXPECT_GE(tm.tmAveCharWidth, 4) << face;
        EXPECT_LE(tm.tmAveCharWidth, 8) << face;
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << face;
        EXPECT_EQ(tm.tmWeight, FW_NORMAL) << face;
        EXPECT_EQ(GetDeviceCaps(b.dc, LOGPIXELSY), 96);

        // Sums all 52 letters in 26 pairs, "aA" to "zZ", to work out the average width
        // independently of the font's own figure.
        int letters = 0;
        for (char c = 'a'; c <= 'z'; ++c) {
            char both[3] = {c, char(c - 'a' + 'A'), 0};
            letters += b.Width(both);
        }
        // Adding 26, half of 52, rounds to the nearest pixel: a sum of 300 gives 326 / 52 = 6,
        // where plain division would give 5.
        EXPECT_EQ(tm.tmAveCharWidth, (letters + 26) / 52) << face;
    }

    // The same face with a positive height: now tmHeight itself has to match, internal leading
    // included.
    TextBitmap cell(10, 10, CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"));
    EXPECT_EQ(cell.Metrics().tmHeight, 20) << "a positive height is the cell height";

    // A plain MemoryBitmap, since TextBitmap would select a font of its own.
    MemoryBitmap sys(10, 10, White);  // a new DC starts with the system font
    TEXTMETRIC tm{};
    GetTextMetrics(sys.dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_GE(tm.tmHeight, 14);
    EXPECT_LE(tm.tmHeight, 18);
}

TEST_F(Text, ExtentsAddUpCharacterByCharacter) {
    TextBitmap b(10, 10, DialogFont());
    DWORD extent = GetTextExtent(b.dc, "Kennwort", 8);
    int sum = 0;
    // Measures one character at a time. The sum matches only if the extent of a string has no
    // kerning and no extra for overhang.
    for (const char* c = "Kennwort"; *c; ++c) sum += LOWORD(GetTextExtent(b.dc, c, 1));
    EXPECT_EQ(LOWORD(extent), sum);
    EXPECT_EQ(HIWORD(extent), b.Metrics().tmHeight);
    EXPECT_LT(b.Width("iiii"), b.Width("WWWW"));
    // The count decides, not the terminator: 4 of the 8 characters are measured.
    EXPECT_EQ(LOWORD(GetTextExtent(b.dc, "Kennwort", 4)), b.Width("Kenn"));
    EXPECT_GT(b.Width("\x80"), 0) << "the euro sign of code page 1252";
}

TEST_F(Text, OpaqueTextFillsItsCellsTransparentTextDoesNot) {
    const COLORREF blue = RGB(0, 0, 255);
    TextBitmap b(80, 30, DialogFont());
    int w = b.Width("Hg");
    int h = b.Metrics().tmHeight;
    // A new DC draws opaque text, so the blue fills the cells. As blue is not white, Ink() then
    // returns the exact cell rectangle, w by h from (5, 6).
    SetBkColor(b.dc, blue);
    EXPECT_TRUE(TextOut(b.dc, 5, 6, "Hg", 2));
    RECT ink = b.Ink();
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.top, 6);
    EXPECT_EQ(ink.right, 5 + w);
    EXPECT_EQ(ink.bottom, 6 + h);
    EXPECT_GT(b.CountWhere(Dark), 10);
    EXPECT_GT(b.Count(blue), 10);

    b.Fill(White);
    // The background colour stays blue; the mode alone must keep it off the bitmap.
    SetBkMode(b.dc, TRANSPARENT);
    TextOut(b.dc, 5, 6, "Hg", 2);
    EXPECT_EQ(b.Count(blue), 0);
    ink = b.Ink();
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 6);
    // Without a filled cell the bounds are those of the glyphs, which may lie inside the cell. One
    // pixel of overhang is allowed on the right.
    EXPECT_LE(ink.right, 5 + w + 1);
    EXPECT_LE(ink.bottom, 6 + h);
    EXPECT_GT(b.CountWhere(Dark), 10);

    SetTextColor(b.dc, RGB(255, 0, 0));
    b.Fill(White);
    TextOut(b.dc, 5, 6, "H", 1);
    // Looks for full red with little green, so paler edge pixels are left out. The same pixels
    // fail Dark, whose limit for red is 100, and the count of dark ones must drop to 0.
    EXPECT_GT(b.CountWhere([](COLORREF c) { return GetRValue(c) == 255 && GetGValue(c) < 128; }), 5);
    EXPECT_EQ(b.CountWhere(Dark), 0);
}

TEST_F(Text, AmpersandUnderlinesTheNextCharacter) {
    TextBitmap marked(100, 30, DialogFont());
    TextBitmap plain(100, 30, DialogFont());
    RECT r{2, 2, 100, 30};
    DrawText(marked.dc, "&Kennwort:", -1, &r, DT_LEFT | DT_SINGLELINE);
    DrawText(plain.dc, "Kennwort:", -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);

    // What differs is a line of ink under the K, as wide as the K's cell.
    RECT diff{100, 30, 0, 0};
    // diff starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first differing pixel sets all four sides. The + 1 makes right and bottom exclusive, as in
    // any RECT. If nothing differs, left stays 100 and the check against 2 fails.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (marked.At(x, y) != plain.At(x, y)) {
                EXPECT_EQ(marked.At(x, y), Black) << x << "," << y;
                diff.left = std::min<int16_t>(diff.left, int16_t(x));
                diff.right = std::max<int16_t>(diff.right, int16_t(x + 1));
                diff.top = std::min<int16_t>(diff.top, int16_t(y));
                diff.bottom = std::max<int16_t>(diff.bottom, int16_t(y + 1));
            }
    TEXTMETRIC tm = marked.Metrics();
    EXPECT_EQ(diff.left, 2);
    EXPECT_EQ(diff.right, 2 + marked.Width("K"));
    // The line belongs in the descent, between the baseline and the foot of the cell. The 2 is the
    // top of r.
    EXPECT_GE(diff.top, 2 + tm.tmAscent);
    EXPECT_LE(diff.bottom, 2 + tm.tmHeight);
    // Bounds alone would also fit scattered pixels, so the top row is checked to be solid from end
    // to end.
    for (int x = diff.left; x < diff.right; ++x) EXPECT_EQ(marked.At(x, diff.top), Black) << x;

    // "&&" is one literal ampersand; DT_NOPREFIX shows every '&'.
    TextBitmap doubled(100, 30, DialogFont());
    TextBitmap literal(100, 30, DialogFont());
    DrawText(doubled.dc, "A&&B", -1, &r, DT_SINGLELINE);
    DrawText(literal.dc, "A&B", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(doubled.At(x, y), literal.At(x, y)) << x << "," << y;
    // DT_CALCRECT writes its result into the rectangle, so each measurement gets a new copy of r.
    RECT calc = r;
    DrawText(literal.dc, "&K", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(calc.right - calc.left, literal.Width("&K"));
    calc = r;
    DrawText(literal.dc, "&K", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right - calc.left, literal.Width("K"));
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
    TextBitmap b(200, 60, DialogFont());
    int h = b.Metrics().tmHeight;
    RECT r{10, 5, 190, 55};
    // r is 180 pixels wide, far more than the word. DT_CENTER must not shift the measured
    // rectangle: left and top stay, while right and bottom shrink to the text.
    EXPECT_EQ(DrawText(b.dc, "Abbrechen", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_CENTER), h);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 10 + b.Width("Abbrechen"));
    EXPECT_EQ(r.bottom, 5 + h);
    EXPECT_EQ(b.Count(White), 200 * 60);

    // The widest line sets the right edge. "\\r\\n" counts as one break, DT_SINGLELINE measures
    // the line feed along with the other characters, and a lone "\\n" separates two empty lines,
    // giving height 2 * h and width 0.
    const struct {
        const char* text;
        UINT format;
        int lines;
        const char* widest;
    } cases[] = {
        {"eins\nzwei\ndrei", DT_LEFT, 3, "zwei"},
        {"eins\r\nzwei", DT_LEFT, 2, "zwei"},
        {"eins\nzwei", DT_SINGLELINE, 1, "eins\nzwei"},
        {"\n", DT_LEFT, 2, ""},
    };
    for (const auto& c : cases) {
        RECT m{0, 0, 190, 55};
        EXPECT_EQ(DrawText(b.dc, c.text, -1, &m, c.format | DT_CALCRECT), c.lines * h) << c.text;
        EXPECT_EQ(m.bottom, c.lines * h) << c.text;
        // m starts at 0, so its right edge is the width itself.
        EXPECT_EQ(m.right, b.Width(c.widest)) << c.text;
    }
    RECT empty{3, 4, 50, 60};
    // Unlike "\\n", an empty string has no line at all: the height is 0 and the rectangle
    // collapses to its corner at (3, 4).
    EXPECT_EQ(DrawText(b.dc, "", -1, &empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty.right, 3);
    EXPECT_EQ(empty.bottom, 4);
}

TEST_F(Text, WordBreakWrapsAtBlanksInsideTheRectangle) {
    TextBitmap b(300, 200, DialogFont());
    int h = b.Metrics().tmHeight;

    // Two words break exactly when both no longer fit on one line.
    int both = b.Width("aaa bbb");
    // A line exactly as wide as the rectangle still fits; one pixel less forces the break.
    RECT fits{0, 0, int16_t(both), 100};
    EXPECT_EQ(DrawText(b.dc, "aaa bbb", -1, &fits, DT_WORDBREAK | DT_CALCRECT), h);
    RECT narrow{0, 0, int16_t(both - 1), 100};
    EXPECT_EQ(DrawText(b.dc, "aaa bbb", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 2 * h);
    EXPECT_EQ(narrow.right, std::max(b.Width("aaa"), b.Width("bbb"))) << "the blank at the break is dropped";

    // The prompt's text in its static control, 140 pixels wide.
    RECT calc{10, 10, 150, 200};
    int height = DrawText(b.dc, Prompt, -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    // Integer division drops any remainder, so the next check proves that the height is a whole
    // number of lines.
    int lines = height / h;
    EXPECT_EQ(height, lines * h);
    EXPECT_GE(lines, 4);
    EXPECT_LE(lines, 7);
    EXPECT_LE(calc.right, 150);
    // With the left edge at 10, the widest line must cover more than 100 of the 140 pixels.
    EXPECT_GT(calc.right, 110) << "lines are filled before they break";

    RECT box{10, 10, 150, 200};
    // Drawing has to break the lines where measuring did, hence the same height.
    EXPECT_EQ(DrawText(b.dc, Prompt, -1, &box, DT_WORDBREAK), height);
    RECT ink = b.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 150);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + height);
    // Looks for one non-white pixel in each band of h rows. Total bounds would not reveal an empty
    // line in the middle.
    for (int line = 0; line < lines; ++line) {
        bool inked = false;
        for (int y = 10 + line * h; y < 10 + (line + 1) * h && !inked; ++y)
            for (int x = 10; x < 150 && !inked; ++x) inked = b.At(x, y) != White;
        EXPECT_TRUE(inked) << "line " << line;
    }

    // The notice's text: line feeds break too, blank lines count.
    RECT notice{0, 0, 130, 200};
    // The two line feeds end "Falsches Kennwort; " and the line holding just a blank, and the
    // sentence after them needs at least two more lines at 130 pixels: four or more in all. The
    // literal is split after \\xDC and \\xFC because the b and f that follow would be read as
    // further hex digits.
    int noticeHeight = DrawText(b.dc,
                                "Falsches Kennwort; \n \n\xDC"
                                "berpr\xFC"
                                "fen Sie Ihr Kennwort und versuchen Sie es nochmal.",
                                -1, &notice, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(noticeHeight, 4 * h);

    // A word wider than the line is cut where it reaches the edge.
    RECT thin{0, 0, 30, 200};
    int cut = DrawText(b.dc, "Bildschirmschoner", -1, &thin, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(cut, 3 * h);
    EXPECT_LE(thin.right, 30);
}

TEST_F(Text, AlignmentPlacesTheTextInTheRectangle) {
    TextBitmap b(200, 60, DialogFont());
    int h = b.Metrics().tmHeight;
    int w = b.Width("OK");
    RECT r{20, 10, 180, 50};
    // With DT_VCENTER the result runs from the top of the rectangle to the foot of the text, not
    // just over the text. The rectangle is 40 high, so an h of 14 gives (40 - 14) / 2 + 14 = 27.
    EXPECT_EQ(DrawText(b.dc, "OK", 2, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE), (40 - h) / 2 + h);
    RECT ink = b.Ink();
    int left = ink.left - 20, right = 180 - ink.right;
    // The cells are centred, not the ink, so the glyphs' side bearings and an odd leftover pixel
    // may make the margins differ a little.
    EXPECT_LE(std::abs(left - right), 2) << left << " vs " << right;
    int top = ink.top - 10, bottom = 50 - ink.bottom;
    // More slack than sideways: the capitals leave the descent of the centred cell empty.
    EXPECT_LE(std::abs(top - bottom), 4) << top << " vs " << bottom;

    b.Fill(White);
    DrawText(b.dc, "OK", 2, &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    ink = b.Ink();
    EXPECT_GE(ink.left, 180 - w);
    EXPECT_LE(ink.right, 180);
    EXPECT_GE(ink.right, 178);
    EXPECT_LE(ink.bottom, 50);
    EXPECT_GE(ink.top, 50 - h);

    // Text is clipped to the rectangle unless DT_NOCLIP.
    b.Fill(White);
    // Only 6 pixels wide, less than the text needs, so clipping or its absence shows at x = 26.
    RECT small{20, 10, 26, 50};
    DrawText(b.dc, "WWWW", -1, &small, DT_LEFT | DT_SINGLELINE);
    EXPECT_LE(b.Ink().right, 26);
    b.Fill(White);
    DrawText(b.dc, "WWWW", -1, &small, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(b.Ink().right, 30);
}

TEST_F(Text, GlyphsComeFromCodePage1252) {
    TextBitmap u(40, 30, DialogFont());
    TextBitmap umlaut(40, 30, DialogFont());
    TextOut(u.dc, 5, 5, "U", 1);
    TextOut(umlaut.dc, 5, 5, "\xDC", 1);
    EXPECT_LT(umlaut.Ink().top, u.Ink().top) << "the dots sit above the U";
    // Both letters stand on the same baseline, so only the top may differ.
    EXPECT_EQ(umlaut.Ink().bottom, u.Ink().bottom);

    TextBitmap euro(40, 30, DialogFont());
    SetBkMode(euro.dc, TRANSPARENT);
    TextOut(euro.dc, 5, 5, "\x80", 1);
    EXPECT_GT(euro.CountWhere(Dark), 5);
}

TEST_F(Text, GlyphsAreInkOrPaperWithNoEdgeBetween) {
    struct Case {
        const char* name;
        // The loop below deletes the fonts created for this table.
        HFONT font;  // 0 for the system font
    };
    const Case cases[] = {
        {"system font", 0},
        {"bold dialog font", CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Helv")},
        {"small regular", DialogFont()},
        {"large serif italic",
         CreateFont(-23, 0, 0, 0, FW_NORMAL, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, "Tms Rmn")},
        {"fixed pitch", CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier")},
    };
    std::string all;
    // Counts in an int because a signed char cannot reach 0xFF. The string holds 223 characters,
    // from just after the blank up to 0xFF.
    for (int c = 0x21; c <= 0xFF; ++c) all += char(c);
    const COLORREF ink = RGB(0x80, 0, 0);
    for (const Case& c : cases) {
        MemoryBitmap b(2400, 40, White);
        // With no font of its own the case keeps the one the DC starts with; old stays 0 and
        // nothing is put back.
        HGDIOBJ old = c.font ? SelectObject(b.dc, c.font) : 0;
        SetTextColor(b.dc, ink);
        SetBkMode(b.dc, TRANSPARENT);
        TextOut(b.dc, 3, 3, all.c_str(), int(all.size()));
        EXPECT_GT(b.Count(ink), 1000) << c.name;
        // Each pixel must be exactly ink or exactly white. A single blended one makes the sum fall
        // short of 2400 * 40 = 96000.
        EXPECT_EQ(b.Count(ink) + b.Count(White), b.width * b.height) << c.name << ": blended pixels";
        // Reselecting comes before deleting, as in ~TextBitmap.
        if (old) SelectObject(b.dc, old);
        if (c.font) DeleteObject(c.font);
    }
}

TEST_F(Text, FaceNamesMapToFreeFonts) {
    using platform::gdi::FindFontFile;
    // Known Windows names, an unknown one and an empty one all end at the same sans serif family.
    for (const char* face : {"MS Sans Serif", "Helv", "System", "Keine Schrift", ""})
        EXPECT_EQ(FindFontFile(face, false, false, false).family, "Liberation Sans") << face;
    EXPECT_EQ(FindFontFile("Courier", false, false, false).family, "Liberation Mono");
    // The last flag asks for fixed pitch and decides when no face is named.
    EXPECT_EQ(FindFontFile("", false, false, true).family, "Liberation Mono") << "fixed pitch asked for";
    platform::gdi::FontFile bold = FindFontFile("System", true, false, false);
    EXPECT_TRUE(bold.bold);
    // A different path means that bold has a font file of its own.
    EXPECT_NE(bold.path, FindFontFile("System", false, false, false).path);
}

TEST_F(Text, PlatformSettingsOverrideTheFaceMapping) {
    // Written before the first lookup of this test. The key is the face name asked for, so Helv,
    // which otherwise maps to the same family, keeps its default.
    testenv::WriteFile(env.path("platform.ini"), "[Fonts]\nMS Sans Serif=DejaVu Sans\n");
    EXPECT_EQ(platform::gdi::FindFontFile("MS Sans Serif", false, false, false).family, "DejaVu Sans");
    EXPECT_EQ(platform::gdi::FindFontFile("Helv", false, false, false).family, "Liberation Sans");
}

}  // namespace
