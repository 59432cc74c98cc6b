// The look of the time, shared by the controls: the standard colour scheme,
// raised 3-D faces, check boxes, the vertical scroll bar and the dotted focus
// rectangle. Everything draws through the public GDI calls into a DC whose
// origin the caller chose.
#pragma once

#include "win16.h"

namespace platform::look {

// The standard colour scheme, as COLORREF (0x00BBGGRR).
constexpr COLORREF ButtonFace = 0x00C0C0C0;
constexpr COLORREF ButtonShadow = 0x00808080;
constexpr COLORREF ButtonHighlight = 0x00FFFFFF;
constexpr COLORREF ButtonText = 0x00000000;
constexpr COLORREF WindowFrame = 0x00000000;
constexpr COLORREF WindowColor = 0x00FFFFFF;
constexpr COLORREF WindowText = 0x00000000;
constexpr COLORREF Highlight = 0x00800000;  // dark blue
constexpr COLORREF HighlightText = 0x00FFFFFF;
constexpr COLORREF GrayText = 0x00808080;
constexpr COLORREF ScrollBarColor = 0x00C0C0C0;

// The width of a vertical scroll bar, as the window manager reserves it.
constexpr int ScrollBarWidth = 16;

void FillSolid(HDC dc, const RECT& r, COLORREF color);
// A one-pixel frame just inside `r`.
void FrameSolid(HDC dc, const RECT& r, COLORREF color);

// A push button: black border with its corners left out (two pixels thick
// for the default button), a light-grey face raised by a white and a grey
// edge, or sunk while pressed. Returns the rectangle for the caption,
// already moved down and right when pressed.
struct ButtonLook {
    bool pressed = false;
    bool isDefault = false;
};
RECT DrawPushButton(HDC dc, const RECT& r, ButtonLook look);

// A raised square with a black frame, the face of scroll arrows and thumbs.
void DrawRaisedBox(HDC dc, const RECT& r, bool pressed);

// The box of a check box, white with a black frame and a cross when checked
// (a grey fill for the third state).
void DrawCheckBox(HDC dc, const RECT& box, int check);
constexpr int CheckBoxSize = 12;

// The dotted rectangle around the caption of the control with the focus.
void DrawFocus(HDC dc, const RECT& r);

// The parts of a vertical scroll bar. `position` runs from 0 to `range`;
// a range of 0 means there is nothing to scroll and no thumb is shown.
enum class ScrollPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

struct ScrollBarLayout {
    RECT bar{}, up{}, down{}, track{}, thumb{};
    bool hasThumb = false;

    ScrollPart HitTest(POINT p) const;
    // The position that puts the thumb's top at `thumbTop` in the track.
    int PositionForThumb(int thumbTop, int range) const;
};

ScrollBarLayout LayoutVScroll(const RECT& bar, int position, int range);
// `pressed` is the part the mouse holds down, drawn sunk.
void DrawVScroll(HDC dc, const ScrollBarLayout& layout, ScrollPart pressed);

}  // namespace platform::look
