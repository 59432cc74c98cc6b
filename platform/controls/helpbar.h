// The help viewer's button bar: "Inhalt", "Suchen", "Zurück", "Bisher",
// "<<" and ">>" in a row of push buttons on a grey band under the caption.
#pragma once

#include <array>

#include "win16.h"

namespace platform::controls {

enum class HelpButton { Contents, Search, Back, History, Previous, Next };
constexpr int HelpButtonCount = 6;

struct HelpBar {
    RECT band{};  // the band with the line under it
    std::array<RECT, HelpButtonCount> buttons{};
    std::array<bool, HelpButtonCount> enabled{};

    // The button at a point of the client area, or -1.
    int ButtonAt(POINT p) const;
};

// The bar for a client area `width` wide; every button starts enabled.
HelpBar LayOutHelpBar(int width);
// The narrowest client area that shows the whole bar.
int HelpBarWidth();

// `pressed` is the button held down under the mouse, or -1.
void PaintHelpBar(HDC dc, const HelpBar& bar, int pressed);

// The button that a character picks, by the letter its label underlines,
// or -1.
int HelpButtonForKey(char ch);

}  // namespace platform::controls
