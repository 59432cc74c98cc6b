// The show drawn into a window that another program owns: xscreensaver's
// window for its hacks (XSCREENSAVER_WINDOW, -window-id, or -root), as
// tessaline-hack runs. The host owns locking, grabs, wake-up and the
// password: nothing of ours is made, grabbed or asked for, the window's size
// is the screen's and follows it, and SIGTERM ends the program at once.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "backend/x11/x11_monitors.h"

namespace platform {

// Before the backend opens: the window to draw into (the root's id for the
// root window).
void X11HostIn(xcb_window_t window);
bool X11Hosted();
xcb_window_t X11HostWindow();
// Learns the window's size and asks to hear of its changes; false when it
// does not exist.
bool X11HostOpen(std::string* error);
// The window as the layer's screen: its size, capped so that no window can
// make the program hold more than a screen's pixels.
X11Rect X11HostScreen();
// The window's size may have changed: read it again.
void X11HostResized();

}  // namespace platform
