// Waits until a window manager runs on the display: until a client has
// selected the root window's substructure redirection (read from the root's
// event masks, without trying to take it, which would make the manager
// give up), and with --composite until a compositing manager owns its
// selection.
//
//   wm_ready [--composite] SECONDS
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool WindowManagerRuns(Display* d) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, DefaultRootWindow(d), &a) && (a.all_event_masks & SubstructureRedirectMask);
}

}  // namespace

int main(int argc, char** argv) {
    bool composite = argc > 1 && std::strcmp(argv[1], "--composite") == 0;
    int seconds = argc > 1 + composite ? std::atoi(argv[1 + composite]) : 10;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    Atom cm = XInternAtom(d, "_NET_WM_CM_S0", False);
    for (int i = 0; i < seconds * 20; ++i) {
        if (WindowManagerRuns(d) && (!composite || XGetSelectionOwner(d, cm) != None)) {
            XCloseDisplay(d);
            return 0;
        }
        usleep(50000);
    }
    XCloseDisplay(d);
    std::fprintf(stderr, "wm_ready: no window manager%s within %d s\n", composite ? " with compositing" : "", seconds);
    return 1;
}
