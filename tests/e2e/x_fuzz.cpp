// A client that sends made-up events of every type to every window of the
// program, for as long as it is told: random core events (keys, buttons,
// motion, exposes, configures of any size, maps, reparents, property and
// selection events, client messages with any type, format and data) through
// SendEvent, as any client of the display may. Prints how many it sent.
//
//   x_fuzz SECONDS [SEED]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "x_program.h"

namespace {

Display* d = nullptr;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

void Collect(::Window w, std::vector<::Window>* out, int depth) {
    if (OfTheProgram(d, w)) out->push_back(w);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (depth > 3 || !XQueryTree(d, w, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) Collect(children[i], out, depth + 1);
    if (children) XFree(children);
}

}  // namespace

int main(int argc, char** argv) {
    d = XOpenDisplay(nullptr);
    if (!d || argc < 2) {
        std::fputs(d ? "usage: x_fuzz SECONDS [SEED]\n" : "x_fuzz: no X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const double seconds = std::atof(argv[1]);
    std::mt19937 random(argc > 2 ? unsigned(std::atoi(argv[2])) : std::random_device{}());
    auto any = [&](uint32_t n) { return uint32_t(random() % n); };
    const auto start = std::chrono::steady_clock::now();
    long sent = 0;
    std::vector<::Window> targets;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        if (sent % 2000 == 0) {
            targets.clear();
            Collect(DefaultRootWindow(d), &targets, 0);
            targets.push_back(DefaultRootWindow(d));
        }
        XEvent ev;
        for (auto& word : ev.pad) word = long(uint64_t(random()) * uint64_t(random()));
        ev.type = int(2 + any(34));  // KeyPress to MappingNotify
        if (any(4) == 0) ev.type = ClientMessage;
        ::Window target = targets[any(uint32_t(targets.size()))];
        ev.xany.window = target;
        ev.xany.display = d;
        if (ev.type == ClientMessage) {
            static const char* const names[] = {
                "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING",       "XdndEnter",     "XdndPosition",
                "XdndDrop",     "_NET_WM_STATE",    "_NET_ACTIVE_WINDOW", "WM_TAKE_FOCUS", "_XEMBED"};
            ev.xclient.message_type = any(3) ? XInternAtom(d, names[any(10)], False) : Atom(random());
            ev.xclient.format = any(4) ? 32 : int(any(3) * 8);
            if (any(2)) ev.xclient.data.l[0] = long(XInternAtom(d, names[any(10)], False));
        }
        if (ev.type == ConfigureNotify) {
            ev.xconfigure.event = ev.xconfigure.window = target;
            ev.xconfigure.width = int(any(3) ? any(70000) : any(5));
            ev.xconfigure.height = int(any(3) ? any(70000) : any(5));
        }
        XSendEvent(d, target, any(2) ? True : False, long(random()) & 0x1FFFFFF, &ev);
        if (++sent % 500 == 0) XSync(d, False);
    }
    XSync(d, False);
    std::printf("%ld\n", sent);
    return 0;
}
