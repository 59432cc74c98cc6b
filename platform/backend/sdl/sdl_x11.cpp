#include "sdl_x11.h"

#include <SDL_syswm.h>

#include <cstdio>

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

}  // namespace

void SdlX11InstallErrorHandler() { XSetErrorHandler(ReportXError); }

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

void SdlX11Raise(SDL_Window* window) {
    // SDL_RaiseWindow would also ask the window manager to activate it.
    if (::Window w = SdlX11WindowOf(window)) XRaiseWindow(display, w);
}

}  // namespace platform
