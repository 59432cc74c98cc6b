// What other clients do to the screen, seen on our own X connection:
// windows that come up or move above ours, ours being unmapped or destroyed
// by another client, monitors that come, go or change, the keyboard focus
// moving and grabs ending.
// SDL sees none of this (or acts on it in ways a lock must not), so the
// backend watches for it itself and acts at once, without polling.
#pragma once

#include <X11/Xlib.h>

namespace platform {

struct SdlWatchNews {
    bool stacking = false;  // some top-level window was mapped, moved or restacked
    bool unmapped = false;  // some top-level window was unmapped
    bool destroyed = false;  // some top-level window was destroyed
    bool monitors = false;
    bool focus = false;   // the keyboard focus moved to, from or between our windows
    bool ungrab = false;  // a grab ended: perhaps ours
    SdlWatchNews& operator|=(const SdlWatchNews& o) {
        stacking |= o.stacking;
        unmapped |= o.unmapped;
        destroyed |= o.destroyed;
        monitors |= o.monitors;
        focus |= o.focus;
        ungrab |= o.ungrab;
        return *this;
    }
};

// On the connection of SdlX11Own; false without it.
bool SdlWatchOpen();
void SdlWatchClose();
// Focus changes of one of our windows.
void SdlWatchWindow(::Window w);
// -1 when not open.
int SdlWatchFd();
// Events already read along with a reply, which the descriptor would not show.
bool SdlWatchQueued();
// Reads everything the X server has sent; what it says since the last call.
SdlWatchNews SdlWatchTake();

}  // namespace platform
