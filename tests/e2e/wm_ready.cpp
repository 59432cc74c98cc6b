// Waits until a window manager runs on the display and manages new windows:
// until a client has selected the root window's substructure redirection
// (read from the root's event masks, without trying to take it, which would
// make the manager give up), then until a probe window of ours is
// reparented into a frame, and with --composite until a compositing manager
// owns its selection. Openbox selects the redirection well before it
// handles map requests, and one that comes in between is lost: a test's
// first window then stays unmapped for good.
//
//   wm_ready [--composite] SECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool WindowManagerRuns(Display* d) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, DefaultRootWindow(d), &a) && (a.all_event_masks & SubstructureRedirectMask);
}

bool Reparented(Display* d, Window probe) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, probe, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    return parent != root;
}

}  // namespace

int main(int argc, char** argv) {
    bool composite = argc > 1 && std::strcmp(argv[1], "--composite") == 0;
    int seconds = argc > 1 + composite ? std::atoi(argv[1 + composite]) : 10;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    Atom cm = XInternAtom(d, "_NET_WM_CM_S0", False);
    Window probe = 0;
    for (int i = 0; i < seconds * 20; ++i) {
        if (!probe && WindowManagerRuns(d)) {
            probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
            XStoreName(d, probe, "wm_ready");
            // A position of the user's own, or twm waits for one to be
            // chosen with the pointer.
            XSizeHints hints{};
            hints.flags = USPosition | USSize;
            XSetWMNormalHints(d, probe, &hints);
        }
        if (probe && Reparented(d, probe) && (!composite || XGetSelectionOwner(d, cm) != None)) {
            XDestroyWindow(d, probe);
            XCloseDisplay(d);
            return 0;
        }
        // Asked again every half second: a request the manager lost while
        // starting is never answered.
        if (probe && i % 10 == 0) XMapWindow(d, probe);
        XSync(d, False);
        usleep(50000);
    }
    XCloseDisplay(d);
    std::fprintf(stderr, "wm_ready: no window manager%s that frames windows within %d s\n",
                 composite ? " with compositing" : "", seconds);
    return 1;
}
