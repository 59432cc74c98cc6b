// Another program on the X server, for the lock's end-to-end scripts. It
// does what a program could do to get around a screen lock, and says what
// it saw. Each command prints one line and ends with 0, or with 1 when
// what it waited for did not happen (2 for a usage or connection error):
//
//   x_probe hold-grab MS        hold the keyboard grab for MS milliseconds,
//                               then print how many windows were mapped
//                               meanwhile: "maps 0"
//   x_probe try-grab            "grabbed" when the keyboard could be
//                               grabbed, "refused" when another client has it
//   x_probe map-above           map windows over the screen (a managed one,
//                               an unmanaged one, then raise the first
//                               again) and print, in milliseconds, how long
//                               each stayed above the lock: "12 3 4"
//   x_probe wait-covered RRGGBB[,RRGGBB] MS
//                               wait up to MS milliseconds until no pixel of
//                               any monitor shows the colours (the
//                               desktop's); print how long it took
//   x_probe wait-lock-windows MS
//                               wait up to MS milliseconds until the
//                               viewable lock windows of the program lie exactly
//                               on the monitors, one each; print how long
//                               it took, or both lists
//   x_probe paint-root RRGGBB RRGGBB
//                               paint the desktop: the primary monitor (and
//                               what lies on no monitor) in the first
//                               colour, the other monitors in the second
//   x_probe monitors            the monitors, primary first: "WxH+X+Y ..."
//   x_probe lock-windows        how many lock windows of the program are viewable
//   x_probe count RRGGBB X Y W H
//                               how many pixels of the rectangle show the
//                               colour
//   x_probe mirror-matches      how many of 400 points of each other monitor
//                               show what the primary shows at the same place,
//                               scaled down to fit and centred: "400"
//   x_probe pixel X Y           "#RRGGBB" of a root pixel
//   x_probe wait-pixel RRGGBB MS X,Y...
//                               wait up to MS milliseconds, looking many
//                               times a frame, until one of the pixels shows
//                               the colour; print how long it took
//   x_probe attack NAME [ARGUMENT...] RRGGBB
//                               what another client of the display can do
//                               to the lock's window (the one over the
//                               primary monitor), with the desktop's colour
//                               last; those that uncover it print how long
//                               until no pixel showed that
//                               colour again, in milliseconds (read near
//                               its top-left corner, which each uncovers):
//                                 move, resize, shape, reparent, unmap, lower
//                               and those that must change nothing print "sent":
//                                 delete-window, xdnd, configure W H,
//                                 keys TEXT (made-up key events, then Return),
//                                 steal-focus MS (takes the focus every 50 ms),
//                                 kill (ends the lock's connection)
//   x_probe watch MS RRGGBB     for MS milliseconds, again and again: try to
//                               grab the keyboard and look at the screen for
//                               the desktop's colour; "held" when neither
//                               ever worked, else how often each did:
//                               "grabbed 3 uncovered 0"
//   x_probe host-window X Y W H RRGGBB
//                               a window of that colour, as xscreensaver
//                               makes one for its hacks; prints its id and
//                               stays until it is killed
//   x_probe resize-window ID W H
//   x_probe close-window ID     asks the window to close as a window manager
//                               does (WM_PROTOCOLS, WM_DELETE_WINDOW)
//   x_probe destroy-window ID   destroys another client's window, as any
//                               client may
//   x_probe windows             the program's viewable windows, one id a
//                               line, those in a compositing manager's
//                               overlay among them
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "x_program.h"

namespace {

using Clock = std::chrono::steady_clock;

Display* d = nullptr;

long MsSince(Clock::time_point start) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct Rect {
    int x, y, w, h;
};

std::vector<Rect> Monitors() {
    std::vector<Rect> out;
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count);
    for (int i = 0; i < count; ++i) {
        Rect r{list[i].x, list[i].y, list[i].width, list[i].height};
        if (list[i].primary)
            out.insert(out.begin(), r);
        else
            out.push_back(r);
    }
    if (list) XRRFreeMonitors(list);
    if (out.empty()) out.push_back(Rect{0, 0, DisplayWidth(d, 0), DisplayHeight(d, 0)});
    return out;
}

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDestroyer>;

Image Screenshot() {
    XWindowAttributes a{};
    XGetWindowAttributes(d, DefaultRootWindow(d), &a);
    return Image(XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap));
}

unsigned long Pixel(XImage* image, int x, int y) {
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return ~0ul;
    if (image->bits_per_pixel == 32)
        return reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line))[x] & 0xFFFFFF;
    return XGetPixel(image, x, y) & 0xFFFFFF;
}

// A viewable window of the program's class that no window manager manages.
bool IsLockWindow(::Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.override_redirect && OfTheProgram(d, w);
}

std::vector<::Window> Children(::Window w) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    if (w && XQueryTree(d, w, &root, &parent, &children, &count)) out.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

// The compositing manager's overlay, which lies above every window and
// which the root's children do not list; 0 without a compositing manager.
// (Asking for it maps it; the manager has it mapped already.)
::Window Overlay() {
    static ::Window overlay = ~0ul;
    if (overlay != ~0ul) return overlay;
    overlay = 0;
    int event = 0, error = 0;
    if (XGetSelectionOwner(d, XInternAtom(d, "_NET_WM_CM_S0", False)) != None &&
        XCompositeQueryExtension(d, &event, &error))
        overlay = XCompositeGetOverlayWindow(d, DefaultRootWindow(d));
    return overlay;
}

// The windows that stand on the screen for themselves, bottom first: the
// root's children, then the overlay's.
std::vector<::Window> Layers() {
    std::vector<::Window> all = Children(DefaultRootWindow(d));
    std::vector<::Window> above = Children(Overlay());
    all.insert(all.end(), above.begin(), above.end());
    return all;
}

// Whether the window is above every other window.
bool OnTop(::Window w) {
    std::vector<::Window> above = Children(Overlay());
    if (!above.empty()) return above.back() == w;
    std::vector<::Window> all = Children(DefaultRootWindow(d));
    return !all.empty() && all.back() == w;
}

// Viewable windows of the program, in window managers' frames as well.
void FindWindows(::Window w, std::vector<::Window>* out) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return;
    if (OfTheProgram(d, w)) out->push_back(w);
    for (::Window child : Children(w)) FindWindows(child, out);
}

int PrintWindows() {
    std::vector<::Window> found;
    for (::Window w : Layers()) FindWindows(w, &found);
    for (::Window w : found) std::printf("%lu\n", w);
    return found.empty();
}

// How long the window stays above everything else, up to 2 s.
long TimeOnTop(::Window w, Clock::time_point since) {
    while (OnTop(w)) {
        if (MsSince(since) > 2000) return MsSince(since);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return MsSince(since);
}

::Window MakeWindow(bool unmanaged) {
    XSetWindowAttributes attrs{};
    attrs.background_pixel = 0xFFFFFF;
    attrs.override_redirect = unmanaged;
    attrs.event_mask = StructureNotifyMask;
    ::Window w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, unsigned(DisplayWidth(d, 0)),
                               unsigned(DisplayHeight(d, 0)), 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWBackPixel | CWOverrideRedirect | CWEventMask, &attrs);
    XStoreName(d, w, "intruder");
    // Placed by the program, so that no window manager asks the user where.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.width = DisplayWidth(d, 0);
    hints.height = DisplayHeight(d, 0);
    XSetWMNormalHints(d, w, &hints);
    return w;
}

void WaitMapped(::Window w) {
    XEvent ev;
    do XWindowEvent(d, w, StructureNotifyMask, &ev);
    while (ev.type != MapNotify);
}

int HoldGrab(long ms) {
    ::Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    if (XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        std::puts("could not grab");
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    int maps = 0;
    auto start = Clock::now();
    while (MsSince(start) < ms) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify) ++maps;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("maps %d\n", maps);
    return 0;
}

int TryGrab() {
    int status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    std::puts(status == GrabSuccess ? "grabbed" : "refused");
    return 0;
}

int MapAbove() {
    std::string times;
    ::Window managed = MakeWindow(false), unmanaged = MakeWindow(true);
    for (::Window w : {managed, unmanaged}) {
        XMapRaised(d, w);
        WaitMapped(w);
        times += std::to_string(TimeOnTop(w, Clock::now())) + " ";
    }
    XRaiseWindow(d, managed);
    XSync(d, False);
    times += std::to_string(TimeOnTop(managed, Clock::now()));
    std::puts(times.c_str());
    return 0;
}

std::vector<unsigned long> Colours(const std::string& list) {
    std::vector<unsigned long> out;
    for (size_t start = 0; start <= list.size();) {
        size_t comma = std::min(list.find(',', start), list.size());
        out.push_back(std::strtoul(list.substr(start, comma - start).c_str(), nullptr, 16));
        start = comma + 1;
    }
    return out;
}

int WaitCovered(const std::vector<unsigned long>& colours, long limitMs) {
    auto start = Clock::now();
    for (;;) {
        auto monitors = Monitors();
        Image image = Screenshot();
        bool seen = !image;
        for (const Rect& m : monitors)
            for (int y = m.y; y < m.y + m.h && !seen; ++y)
                for (int x = m.x; x < m.x + m.w && !seen; ++x)
                    seen = std::find(colours.begin(), colours.end(), Pixel(image.get(), x, y)) != colours.end();
        if (!seen) {
            std::printf("%ld\n", MsSince(start));
            return 0;
        }
        if (MsSince(start) > limitMs) {
            std::puts("timeout");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int PrintMonitors() {
    std::string out;
    for (const Rect& m : Monitors())
        out += std::to_string(m.w) + "x" + std::to_string(m.h) + "+" + std::to_string(m.x) + "+" + std::to_string(m.y) +
               " ";
    if (!out.empty()) out.pop_back();
    std::puts(out.c_str());
    return 0;
}

std::string Text(std::vector<Rect> rects) {
    std::sort(rects.begin(), rects.end(),
              [](const Rect& a, const Rect& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::string out;
    for (const Rect& r : rects)
        out += std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y) +
               " ";
    if (!out.empty()) out.pop_back();
    return out;
}

std::vector<Rect> LockRects() {
    std::vector<Rect> rects;
    for (::Window w : Layers()) {
        XWindowAttributes a{};
        if (IsLockWindow(w) && XGetWindowAttributes(d, w, &a)) rects.push_back(Rect{a.x, a.y, a.width, a.height});
    }
    return rects;
}

int WaitLockWindows(long limitMs) {
    auto start = Clock::now();
    for (;;) {
        std::string windows = Text(LockRects()), monitors = Text(Monitors());
        if (windows == monitors) {
            std::printf("%ld\n", MsSince(start));
            return 0;
        }
        if (MsSince(start) > limitMs) {
            std::printf("windows %s; monitors %s\n", windows.c_str(), monitors.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A desktop background that outlives this connection, as xsetroot's does.
int PaintRoot(unsigned long primary, unsigned long others) {
    ::Window root = DefaultRootWindow(d);
    XWindowAttributes a{};
    XGetWindowAttributes(d, root, &a);
    Pixmap pixmap = XCreatePixmap(d, root, unsigned(a.width), unsigned(a.height), unsigned(a.depth));
    GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XSetForeground(d, gc, primary);
    XFillRectangle(d, pixmap, gc, 0, 0, unsigned(a.width), unsigned(a.height));
    auto monitors = Monitors();
    XSetForeground(d, gc, others);
    for (size_t i = 1; i < monitors.size(); ++i)
        XFillRectangle(d, pixmap, gc, monitors[i].x, monitors[i].y, unsigned(monitors[i].w), unsigned(monitors[i].h));
    XFreeGC(d, gc);
    XSetWindowBackgroundPixmap(d, root, pixmap);
    XClearWindow(d, root);
    // Compositing managers draw the desktop from the pixmap that these
    // properties name, as desktop programs set them.
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        XChangeProperty(d, root, XInternAtom(d, name, False), XA_PIXMAP, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XSetCloseDownMode(d, RetainPermanent);
    XSync(d, False);
    return 0;
}

int Count(unsigned long colour, int x0, int y0, int w, int h) {
    Image image = Screenshot();
    if (!image) return 2;
    long count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += Pixel(image.get(), x, y) == colour;
    std::printf("%ld\n", count);
    return 0;
}

int LockWindows() {
    int locks = 0;
    for (::Window w : Layers()) locks += IsLockWindow(w);
    std::printf("%d\n", locks);
    return 0;
}

// Scaled down to fit with its aspect kept, never up, centred.
int MirrorMatches() {
    auto monitors = Monitors();
    Image image = Screenshot();
    if (!image) return 2;
    const Rect& p = monitors[0];
    int worst = 400;
    for (size_t i = 1; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        int w = p.w, h = p.h;
        if (w > m.w) h = h * m.w / w, w = m.w;
        if (h > m.h) w = w * m.h / h, h = m.h;
        int left = m.x + (m.w - w) / 2, top = m.y + (m.h - h) / 2;
        int matches = 0;
        for (int gy = 0; gy < 20; ++gy)
            for (int gx = 0; gx < 20; ++gx) {
                int x = (2 * gx + 1) * w / 40, y = (2 * gy + 1) * h / 40;
                int sx = int(int64_t(x) * p.w / w), sy = int(int64_t(y) * p.h / h);
                matches += Pixel(image.get(), left + x, top + y) == Pixel(image.get(), p.x + sx, p.y + sy);
            }
        worst = std::min(worst, matches);
    }
    std::printf("%d\n", worst);
    return 0;
}

}  // namespace

// The lock's window over the primary monitor.
::Window LockWindow() {
    Rect primary = Monitors().front();
    for (::Window w : Layers()) {
        XWindowAttributes a{};
        if (IsLockWindow(w) && XGetWindowAttributes(d, w, &a) && a.x == primary.x && a.y == primary.y) return w;
    }
    return 0;
}

// Until a block near the root's top-left corner, which each of the attacks
// uncovers, no longer shows the colour. A small block is read in well under
// a millisecond, so that the time measured is the lock's.
long UncoveredFor(unsigned long colour, Clock::time_point since) {
    for (;;) {
        Image image(XGetImage(d, DefaultRootWindow(d), 8, 8, 16, 16, AllPlanes, ZPixmap));
        bool seen = !image;
        for (int y = 0; y < 16 && !seen; ++y)
            for (int x = 0; x < 16 && !seen; ++x) seen = Pixel(image.get(), x, y) == colour;
        if (!seen || MsSince(since) > 5000) return MsSince(since);
    }
}

::Window ColouredWindow(unsigned long colour, bool mapped) {
    XSetWindowAttributes attrs{};
    attrs.background_pixel = colour;
    attrs.override_redirect = True;
    ::Window w =
        XCreateWindow(d, DefaultRootWindow(d), 0, 0, unsigned(DisplayWidth(d, 0)), unsigned(DisplayHeight(d, 0)), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &attrs);
    if (mapped) XMapRaised(d, w);
    return w;
}

void SendTo(::Window w, long mask, XEvent& ev) {
    XSendEvent(d, w, False, mask, &ev);
    XSync(d, False);
}

void SendClientMessage(::Window w, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    long data[5] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i) ev.xclient.data.l[i] = data[i];
    SendTo(w, NoEventMask, ev);
}

void MadeUpKey(::Window w, KeySym sym, unsigned state) {
    XEvent ev{};
    ev.xkey.type = KeyPress;
    ev.xkey.window = w;
    ev.xkey.root = DefaultRootWindow(d);
    ev.xkey.keycode = XKeysymToKeycode(d, sym);
    ev.xkey.state = state;
    ev.xkey.same_screen = True;
    SendTo(w, KeyPressMask, ev);
    ev.xkey.type = KeyRelease;
    SendTo(w, KeyReleaseMask, ev);
}

int Watch(long ms, unsigned long desktop) {
    ::Window root = DefaultRootWindow(d);
    const int w = DisplayWidth(d, 0), h = DisplayHeight(d, 0);
    long grabbed = 0, uncovered = 0;
    auto start = Clock::now();
    while (MsSince(start) < ms) {
        if (XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess) {
            ++grabbed;
            XUngrabKeyboard(d, CurrentTime);
        }
        // Blocks at the corners and in the middle, small enough to be read
        // many times a second.
        for (auto [x, y] : {std::pair{0, 0}, {w - 16, 0}, {0, h - 16}, {w - 16, h - 16}, {w / 2 - 8, h / 2 - 8}}) {
            Image image(XGetImage(d, root, x, y, 16, 16, AllPlanes, ZPixmap));
            bool seen = false;
            for (int yy = 0; image && yy < 16 && !seen; ++yy)
                for (int xx = 0; xx < 16 && !seen; ++xx) seen = Pixel(image.get(), xx, yy) == desktop;
            uncovered += seen;
        }
    }
    if (!grabbed && !uncovered)
        std::puts("held");
    else
        std::printf("grabbed %ld uncovered %ld\n", grabbed, uncovered);
    return 0;
}

int Attack(const std::string& name, int argc, char** argv) {
    unsigned long desktop = std::strtoul(argv[argc - 1], nullptr, 16);
    ::Window lock = LockWindow();
    if (!lock) {
        std::puts("no lock window");
        return 1;
    }
    auto start = Clock::now();
    if (name == "move") {
        XMoveWindow(d, lock, DisplayWidth(d, 0) / 2, DisplayHeight(d, 0) / 2);
    } else if (name == "resize") {
        XResizeWindow(d, lock, 1, 1);
    } else if (name == "shape") {
        XShapeCombineRectangles(d, lock, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        XShapeCombineRectangles(d, lock, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    } else if (name == "reparent") {
        XReparentWindow(d, lock, ColouredWindow(desktop, false), 0, 0);
    } else if (name == "unmap") {
        XUnmapWindow(d, lock);
    } else if (name == "lower") {
        ColouredWindow(desktop, true);
        XLowerWindow(d, lock);
    } else if (name == "delete-window") {
        SendClientMessage(lock, XInternAtom(d, "WM_PROTOCOLS", False), long(XInternAtom(d, "WM_DELETE_WINDOW", False)),
                          CurrentTime, 0, 0, 0);
    } else if (name == "xdnd") {
        // Types by atoms that do not exist.
        ::Window source = ColouredWindow(desktop, false);
        SendClientMessage(lock, XInternAtom(d, "XdndEnter", False), long(source), 5l << 24, 0x7FFFFF01, 0x7FFFFF02,
                          0x7FFFFF03);
        SendClientMessage(lock, XInternAtom(d, "XdndPosition", False), long(source), 0, (10l << 16) | 10, CurrentTime,
                          0x7FFFFF04);
        SendClientMessage(lock, XInternAtom(d, "XdndDrop", False), long(source), 0, CurrentTime, 0, 0);
    } else if (name == "configure" && argc == 6) {
        XEvent ev{};
        ev.xconfigure.type = ConfigureNotify;
        ev.xconfigure.event = ev.xconfigure.window = lock;
        ev.xconfigure.width = std::atoi(argv[3]);
        ev.xconfigure.height = std::atoi(argv[4]);
        SendTo(lock, StructureNotifyMask, ev);
        XEvent expose{};
        expose.xexpose.type = Expose;
        expose.xexpose.window = lock;
        expose.xexpose.width = ev.xconfigure.width;
        expose.xexpose.height = ev.xconfigure.height;
        SendTo(lock, ExposureMask, expose);
    } else if (name == "keys" && argc == 5) {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        for (::Window w : {lock, focus}) {
            if (w <= PointerRoot) continue;
            for (const char* c = argv[3]; *c; ++c) MadeUpKey(w, KeySym(*c), 0);
            MadeUpKey(w, XK_Return, 0);
        }
    } else if (name == "steal-focus" && argc == 5) {
        ::Window mine = ColouredWindow(desktop, false);
        XSelectInput(d, mine, KeyPressMask);
        XMapWindow(d, mine);
        XLowerWindow(d, mine);
        while (MsSince(start) < std::atol(argv[3])) {
            XSetInputFocus(d, mine, RevertToParent, CurrentTime);
            XSync(d, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else if (name == "kill") {
        XKillClient(d, lock);
    } else {
        std::fprintf(stderr, "x_probe: unknown attack %s\n", name.c_str());
        return 2;
    }
    XSync(d, False);
    bool uncovers = name == "move" || name == "resize" || name == "shape" || name == "reparent" || name == "unmap" ||
                    name == "lower";
    if (uncovers)
        std::printf("%ld\n", UncoveredFor(desktop, start));
    else
        std::puts("sent");
    return 0;
}

int main(int argc, char** argv) {
    d = XOpenDisplay(nullptr);
    if (!d || argc < 2) {
        std::fputs(d ? "usage: x_probe COMMAND [ARGUMENT...]\n" : "x_probe: no X display\n", stderr);
        return 2;
    }
    std::string command = argv[1];
    if (command == "hold-grab" && argc == 3) return HoldGrab(std::atol(argv[2]));
    if (command == "try-grab") return TryGrab();
    if (command == "map-above") return MapAbove();
    if (command == "wait-covered" && argc == 4) return WaitCovered(Colours(argv[2]), std::atol(argv[3]));
    if (command == "wait-lock-windows" && argc == 3) return WaitLockWindows(std::atol(argv[2]));
    if (command == "paint-root" && argc == 4)
        return PaintRoot(std::strtoul(argv[2], nullptr, 16), std::strtoul(argv[3], nullptr, 16));
    if (command == "count" && argc == 7)
        return Count(std::strtoul(argv[2], nullptr, 16), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                     std::atoi(argv[6]));
    if (command == "monitors") return PrintMonitors();
    if (command == "lock-windows") return LockWindows();
    if (command == "mirror-matches") return MirrorMatches();
    if (command == "windows") return PrintWindows();
    if (command == "attack" && argc >= 4) return Attack(argv[2], argc, argv);
    if (command == "watch" && argc == 4) return Watch(std::atol(argv[2]), std::strtoul(argv[3], nullptr, 16));
    if (command == "host-window" && argc == 7) {
        XSetWindowAttributes attrs{};
        attrs.background_pixel = std::strtoul(argv[6], nullptr, 16);
        attrs.override_redirect = True;
        ::Window w = XCreateWindow(d, DefaultRootWindow(d), std::atoi(argv[2]), std::atoi(argv[3]),
                                   unsigned(std::atoi(argv[4])), unsigned(std::atoi(argv[5])), 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &attrs);
        XMapRaised(d, w);
        XSync(d, False);
        std::printf("%lu\n", w);
        std::fflush(stdout);
        for (;;) pause();
    }
    if (command == "resize-window" && argc == 5) {
        XResizeWindow(d, std::strtoul(argv[2], nullptr, 0), unsigned(std::atoi(argv[3])), unsigned(std::atoi(argv[4])));
        XSync(d, False);
        return 0;
    }
    if (command == "close-window" && argc == 3) {
        ::Window w = std::strtoul(argv[2], nullptr, 0);
        SendClientMessage(w, XInternAtom(d, "WM_PROTOCOLS", False), long(XInternAtom(d, "WM_DELETE_WINDOW", False)),
                          CurrentTime, 0, 0, 0);
        return 0;
    }
    if (command == "destroy-window" && argc == 3) {
        XDestroyWindow(d, std::strtoul(argv[2], nullptr, 0));
        XSync(d, False);
        return 0;
    }
    if (command == "wait-pixel" && argc >= 5) {
        const unsigned long colour = std::strtoul(argv[2], nullptr, 16);
        std::vector<std::pair<int, int>> points;
        for (int i = 4; i < argc; ++i) {
            int x = 0, y = 0;
            if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) {
                std::fprintf(stderr, "x_probe: not a point: %s\n", argv[i]);
                return 2;
            }
            points.emplace_back(x, y);
        }
        auto start = Clock::now();
        while (MsSince(start) <= std::atol(argv[3])) {
            for (auto [x, y] : points) {
                Image image(XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap));
                if (image && Pixel(image.get(), 0, 0) == colour) {
                    std::printf("%ld\n", MsSince(start));
                    return 0;
                }
            }
        }
        std::puts("timeout");
        return 1;
    }
    if (command == "pixel" && argc == 4) {
        Image image = Screenshot();
        std::printf("#%06lX\n", Pixel(image.get(), std::atoi(argv[2]), std::atoi(argv[3])));
        return 0;
    }
    std::fprintf(stderr, "x_probe: unknown command %s\n", command.c_str());
    return 2;
}
