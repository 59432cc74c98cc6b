// Making the X windows of the backend and telling window managers what they
// are: title, class, owner, type, icon, no decoration (the layer draws the
// frames and captions of Windows 3.1 itself).
#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "backend/x11/x11_monitors.h"

namespace platform {

// Event masks of the windows of ours.
constexpr uint32_t X11InputEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                    XCB_EVENT_MASK_POINTER_MOTION;
constexpr uint32_t X11WindowEvents =
    X11InputEvents | XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

enum class X11WindowKind {
    Dialog,  // managed by the window manager, a dialog to it
    Cover,   // unmanaged: no window manager may move, restack or frame it
    Popup,   // unmanaged too, for a moment over the others: a menu
};

// A new unmapped window with a black background at the given place of the
// root (or of `parent`), with our event masks and the program's class.
xcb_window_t X11CreateWindow(X11WindowKind kind, const X11Rect& place, xcb_window_t parent = 0);

// Moves and sizes a window (for a managed one, asks its window manager to).
void X11PlaceWindow(xcb_window_t window, const X11Rect& place);
// WM_NAME and _NET_WM_NAME from a text in code page 1252.
void X11SetTitle(xcb_window_t window, const std::string& ansi);
// The window manager's hints of a dialog: its place and fixed size, its
// owner (0 for none), and whether it stays above others.
void X11SetPlacementHints(xcb_window_t window, const X11Rect& place);
void X11SetOwner(xcb_window_t window, xcb_window_t owner);
void X11SetAbove(xcb_window_t window, bool above);

// Whether a window manager that speaks EWMH runs.
bool X11HaveWindowManager();
// Asks for the keyboard focus of one of our windows: through the window
// manager where one runs (it may refuse), directly otherwise.
void X11Activate(xcb_window_t window, xcb_timestamp_t time);

}  // namespace platform
