// tessaline-hack: the picture show for xscreensaver and the savers that run
// its hacks, drawn into the window they give (XSCREENSAVER_WINDOW,
// -window-id ID, or -root), as the saver draws it on its own screen: the
// same wipes, pictures and settings from control.ini. The host owns
// locking, grabs, wake-up and the password; SIGTERM ends it at once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/x11/x11_backend.h"
#include "backend/x11/x11_host.h"
#include "kernel/instance.h"
#include "win16.h"

namespace {

constexpr HINSTANCE Instance = 0x0100;

// A window id as xscreensaver writes it: 0x... or decimal.
xcb_window_t WindowId(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    unsigned long id = std::strtoul(text, &end, 0);
    return end && !*end && id <= 0xFFFFFFFFul ? xcb_window_t(id) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // xscreensaver's window stands in for the root where it is given, as
    // its hacks have always taken it.
    const xcb_window_t given = WindowId(std::getenv("XSCREENSAVER_WINDOW"));
    xcb_window_t window = given;
    for (int i = 1; i < argc; ++i) {
        // Both spellings of each, as hacks take them; what else xscreensaver
        // passes (-fps, -install, ...) does not concern the show.
        const char* a = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (std::strcmp(a, "-root") == 0) {
            window = given ? given : 1;
        } else if ((std::strcmp(a, "-window-id") == 0 || std::strcmp(a, "-window") == 0) && i + 1 < argc) {
            window = WindowId(argv[++i]);
            if (!window) {
                std::fprintf(stderr, "tessaline-hack: %s ist keine Fensternummer\n", argv[i]);
                return 2;
            }
        }
    }
    if (!window) {
        std::fprintf(stderr,
                     "tessaline-hack: kein Fenster zum Zeichnen (XSCREENSAVER_WINDOW, -window-id ID oder "
                     "-root)\n");
        return 2;
    }
    platform::X11HostIn(window);
    platform::SetBackend(&platform::X11Backend());
    std::string error;
    if (!platform::CurrentBackend().open(&error)) {
        std::fprintf(stderr, "tessaline-hack: %s\n", error.c_str());
        return 2;
    }
    platform::KeepClassesToInstance();
    char saver[] = "/s";
    int code = WinMain(Instance, 0, saver, SW_SHOWNORMAL);
    platform::CurrentBackend().close();
    return code;
}
