#include "sdl_watch.h"

#include <X11/extensions/Xrandr.h>

#include "sdl_x11.h"

namespace platform {

namespace {

struct WatchState {
    bool open = false;
    bool randr = false;
    int randrEvent = 0;
};

WatchState state;

void Note(const XEvent& ev, SdlWatchNews& news) {
    switch (ev.type) {
    case MapNotify:
    case ConfigureNotify:
    case CirculateNotify:
    case ReparentNotify: news.stacking = true; break;
    case UnmapNotify: news.unmapped = true; break;
    case DestroyNotify: news.destroyed = true; break;
    case FocusIn:
    case FocusOut:
        news.focus = true;
        // The root window is our grab window: its focus events in this mode
        // mean that a grab on it ended or moved; so may those of our windows.
        if (ev.xfocus.mode == NotifyUngrab) news.ungrab = true;
        break;
    default:
        if (state.randr && (ev.type == state.randrEvent + RRScreenChangeNotify || ev.type == state.randrEvent + RRNotify)) {
            XRRUpdateConfiguration(const_cast<XEvent*>(&ev));
            news.monitors = true;
        }
        break;
    }
}

}  // namespace

bool SdlWatchOpen() {
    Display* d = SdlX11Own();
    if (!d) return false;
    if (state.open) return true;
    ::Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask | FocusChangeMask);
    int error = 0;
    state.randr = XRRQueryExtension(d, &state.randrEvent, &error);
    if (state.randr)
        XRRSelectInput(d, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    XFlush(d);
    state.open = true;
    return true;
}

void SdlWatchClose() { state = WatchState{}; }

void SdlWatchWindow(::Window w) {
    if (Display* d = SdlX11Own(); d && state.open && w) {
        XSelectInput(d, w, FocusChangeMask);
        XFlush(d);
    }
}

int SdlWatchFd() {
    Display* d = SdlX11Own();
    return d && state.open ? ConnectionNumber(d) : -1;
}

bool SdlWatchQueued() {
    Display* d = SdlX11Own();
    return d && state.open && XEventsQueued(d, QueuedAlready) > 0;
}

SdlWatchNews SdlWatchTake() {
    SdlWatchNews news;
    Display* d = SdlX11Own();
    if (!d || !state.open) return news;
    // Only flags: a flood of another program's events costs no memory here.
    while (XPending(d) > 0) {
        XEvent ev;
        XNextEvent(d, &ev);
        Note(ev, news);
    }
    return news;
}

}  // namespace platform
