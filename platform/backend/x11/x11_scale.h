// The layer's windows on large screens: each pixel of a dialog, a message
// box, the help viewer or the chooser is shown as a square of s x s pixels
// of the screen (nearest neighbour), so that they look as on a 640 x 480
// screen, only larger, and the pointer maps back. The layer's screen is the
// monitor's pixels divided by s. A saver keeps the screen's own pixels for
// its pictures and runs at scale 1, as a hosted show does.
//
// The scale comes from platform.ini ([Display] Scale=2, a whole number from
// 1 to 8), else from the desktop's GDK_SCALE or the X resources' Xft.dpi
// (96 dots an inch for each step), else it is 1 below 2,000 pixels of screen
// width and 2 from there on.
#pragma once

namespace platform {

// Before the backend opens: false keeps scale 1.
void X11AllowScale(bool allowed);
// At the opening, once the monitors are known.
void X11ChooseScale();
int X11Scale();
// A length or offset of the screen's pixels in the layer's, rounded down:
// a point a screen pixel left of a window stands in the layer's pixel left
// of it too, not in the window's first.
int X11Unscaled(int pixels);

}  // namespace platform
