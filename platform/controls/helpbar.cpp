/*
 * Lays out, paints and hit-tests the viewer's row of buttons, and finds the button for a typed
 * letter. An index into Labels identifies a button everywhere, so the order there has to match
 * HelpButton and the two arrays in HelpBar. LayOutHelpBar and HelpBarWidth both size the buttons
 * through MetricsOfBar, which keeps the rectangles and the reported width in step.
 */
#include "controls/helpbar.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "controls/control.h"
#include "controls/look.h"

namespace platform::controls {

namespace {

// The third label is split because a hex escape takes in every hex digit after it, and the "c"
// would become part of \xFC.
constexpr const char* Labels[HelpButtonCount] = {"&Inhalt",
                                                 "&Suchen",
                                                 ("&Zur\xFC"
                                                  "ck"),
                                                 "&Bisher",
                                                 "&<<",
                                                 "&>>"};
constexpr int Margin = 4;  // round the buttons, and between two of them

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

struct Metrics {
    int buttonWidth = 60, buttonHeight = 24;
};

// Every button as wide as the widest label needs, in the system font.
Metrics MetricsOfBar() {
    Measure m(0);
    Metrics out;
    int widest = 0;
    for (const char* label : Labels) {
        std::string shown;
        // The ampersand only marks the underlined letter and takes no room on screen, so it is not
        // measured.
        for (const char* c = label; *c; ++c)
            if (*c != '&') shown += *c;
        widest = std::max(widest, m.Width(shown.c_str(), 0, int(shown.size())));
    }
    out.buttonWidth = std::max(widest + 16, 56);
    out.buttonHeight = m.LineHeight() + 8;
    return out;
}

}  // namespace

// Disabled buttons are reported too, so a caller that cares has to look at enabled itself.
int HelpBar::ButtonAt(POINT p) const {
    for (int i = 0; i < HelpButtonCount; ++i)
        if (PtInRect(&buttons[size_t(i)], p)) return i;
    return -1;
}

HelpBar LayOutHelpBar(int width) {
    Metrics m = MetricsOfBar();
    HelpBar bar;
    // The extra 1 is the line under the band: buttons 24 high give 24 + 8 + 1 = 33.
    bar.band = Box(0, 0, std::max(width, 0), m.buttonHeight + 2 * Margin + 1);
    for (int i = 0; i < HelpButtonCount; ++i) {
        // Buttons 60 wide start at 4, 68, 132 and so on.
        int left = Margin + i * (m.buttonWidth + Margin);
        bar.buttons[size_t(i)] = Box(left, Margin, left + m.buttonWidth, Margin + m.buttonHeight);
        bar.enabled[size_t(i)] = true;
    }
    return bar;
}

int HelpBarWidth() {
    Metrics m = MetricsOfBar();
    return Margin + HelpButtonCount * (m.buttonWidth + Margin);
}

void PaintHelpBar(HDC dc, const HelpBar& bar, int pressed) {
    RECT band = bar.band;
    // The band's last row is left to the dividing line, which the next fill draws.
    band.bottom = int16_t(band.bottom - 1);
    look::FillSolid(dc, band, look::ButtonFace);
    look::FillSolid(dc, Box(band.left, band.bottom, band.right, band.bottom + 1), look::WindowFrame);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < HelpButtonCount; ++i) {
        RECT face = look::DrawPushButton(dc, bar.buttons[size_t(i)], look::ButtonLook{i == pressed, false});
        SetTextColor(dc, bar.enabled[size_t(i)] ? look::ButtonText : look::GrayText);
        DrawText(dc, Labels[i], -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (old) SelectObject(dc, old);
}

int HelpButtonForKey(char ch) {
    char wanted[2] = {ch, 0};
    AnsiUpper(wanted);
    for (int i = 0; i < HelpButtonCount; ++i) {
        const char* amp = std::strchr(Labels[i], '&');
        char letter[2] = {amp ? amp[1] : '\0', 0};
        // Both letters are upper-cased, so "z" and "Z" both give 2. A label without an ampersand
        // leaves a NUL here, which the next test refuses.
        AnsiUpper(letter);
        if (letter[0] && letter[0] == wanted[0]) return i;
    }
    return -1;
}

}  // namespace platform::controls
