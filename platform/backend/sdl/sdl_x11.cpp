#include "sdl_x11.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

#include "sdl_grab.h"

namespace platform {

namespace {

Display* display = nullptr;
Display* own = nullptr;

// Xlib's default handler, and the one SDL puts in front of it, end the
// process; a failed request of ours is reported and the program goes on.
int ReportXError(Display* d, XErrorEvent* e) {
    char text[256] = "";
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "tessaline: X error: %s (request %d.%d, resource 0x%lx)\n", text, e->request_code,
                 e->minor_code, e->resourceid);
    return 0;
}

// Xlib's handler calls exit(), whose destructors would ask the dead
// connection to destroy our windows and wait for ever. Whatever started us
// must learn that the screen is no longer locked.
int ConnectionLost(Display*) {
    std::fprintf(stderr, "tessaline: lost the connection to the X server; ending\n");
    std::fflush(nullptr);
    std::_Exit(SdlLockFailedExitCode);
}

}  // namespace

void SdlX11InstallErrorHandler() {
    XSetErrorHandler(ReportXError);
    XSetIOErrorHandler(ConnectionLost);
}

bool SdlX11Attach(SDL_Window* window) {
    if (display) return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    return true;
}

void SdlX11Detach() { display = nullptr; }

Display* SdlX11Display() { return display; }

::Window SdlX11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

int SdlX11ConnectionFd() { return display ? ConnectionNumber(display) : -1; }

bool SdlX11FlushAndCheckQueued() {
    if (!display) return false;
    XFlush(display);
    return XEventsQueued(display, QueuedAlready) > 0;
}

void SdlX11Sync() {
    if (display) XSync(display, False);
}

bool SdlX11OpenOwn() {
    if (!own) own = XOpenDisplay(nullptr);
    return own != nullptr;
}

void SdlX11CloseOwn() {
    if (own) XCloseDisplay(own);
    own = nullptr;
}

Display* SdlX11Own() { return own; }

void SdlX11Raise(SDL_Window* window) { SdlX11RaiseWindow(SdlX11WindowOf(window)); }

void SdlX11RaiseWindow(::Window w) {
    // SDL_RaiseWindow would also ask the window manager to activate it.
    if (display && w) XRaiseWindow(display, w);
}

void SdlX11MapWindow(::Window w) {
    if (display && w) XMapRaised(display, w);
}

void SdlX11ForgetDestroyed(::Window w) {
    if (!display || !w) return;
    XEvent ev{};
    ev.xunmap.type = UnmapNotify;
    ev.xunmap.display = display;
    ev.xunmap.event = w;
    ev.xunmap.window = w;
    XPutBackEvent(display, &ev);
}

void SdlX11TakeOverFocus(SDL_Window* window) {
    ::Window w = SdlX11WindowOf(window);
    XWindowAttributes attributes{};
    if (!display || !w || !XGetWindowAttributes(display, w, &attributes)) return;
    XSelectInput(display, w, attributes.your_event_mask & ~(FocusChangeMask | EnterWindowMask | LeaveWindowMask));
    XSetWindowBackground(display, w, BlackPixel(display, DefaultScreen(display)));
}

}  // namespace platform
