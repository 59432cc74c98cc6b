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
    bool ready = false;
    for (int i = 0; i < seconds * 20 && !ready; ++i) {
        ready = WindowManagerRuns(d) && (!composite || XGetSelectionOwner(d, cm) != None);
        if (!ready) usleep(50000);
    }
    // Closed, so that the leak checker of the sanitizer build has nothing
    // to report and the exit code stays this program's answer.
    XCloseDisplay(d);
    if (ready) return 0;
    std::fprintf(stderr, "wm_ready: no window manager%s within %d s\n", composite ? " with compositing" : "", seconds);
    return 1;
}
