// The program's start-up code: joins the arguments into the command line,
// opens the display, finds a previous instance and calls WinMain. A saver
// started with a password set is a screen lock, held by a guard process
// (x11_guard.h) that starts this program again to draw.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/x11/x11_backend.h"
#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_grab.h"
#include "backend/x11/x11_guard.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_scale.h"
#include "kernel/instance.h"
#include "win16.h"

namespace {

constexpr HINSTANCE Instance = 0x0100;

// A saver with a password is a screen lock: one that cannot hold keyboard
// and pointer must not show. Without a password it shows anyway and goes on
// trying to hold them. Read with the program's own texts (its profile
// section, key and file), as the program reads them itself.
bool SaverIsProtected() {
    char section[40], key[40], file[40];
    if (!LoadString(Instance, 1007, section, sizeof section) || !LoadString(Instance, 1000, key, sizeof key) ||
        !LoadString(Instance, 1001, file, sizeof file))
        return true;
    return GetPrivateProfileInt(section, key, 0, file) != 0;
}

// The switches with which the desktop starts a screen saver as a saver.
bool IsSaverSwitch(const std::string& cmdLine) {
    for (const char* s : {"/s", "-s", "s"})
        if (strcasecmp(cmdLine.c_str(), s) == 0) return true;
    return false;
}

// Under Wayland an X grab keeps out X programs only.
bool WaylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (type && strcasecmp(type, "wayland") == 0);
}

int RunGuard(char** argv) {
    if (WaylandSession()) {
        std::fprintf(stderr,
                     "tessaline: in einer Wayland-Sitzung kann Tessaline den Bildschirm nicht sperren: die Sperre "
                     "über X hält nur X-Programme fern; nehmen Sie die Sperre Ihres Desktops\n");
        return platform::X11LockFailedExitCode;
    }
    // One lock at a time: a second saver ends at once, as any second saver does.
    if (!platform::ClaimLockGuard()) return 0;
    std::string error;
    if (!platform::X11Connect(&error)) {
        std::fprintf(stderr, "tessaline: der Bildschirm lässt sich nicht öffnen: %s\n", error.c_str());
        return 2;
    }
    platform::X11MonitorsRefresh();
    platform::X11RunGuard(argv);
}

}  // namespace

int main(int argc, char** argv) {
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdLine += ' ';
        cmdLine += argv[i];
    }
    const bool saverLock = IsSaverSwitch(cmdLine) && SaverIsProtected();
    if (saverLock && !platform::X11StartedByGuard()) return RunGuard(argv);

    // A saver's pictures keep the screen's own pixels; dialogs may grow.
    platform::X11AllowScale(!IsSaverSwitch(cmdLine));
    platform::SetBackend(&platform::X11Backend());
    std::string error;
    if (!platform::CurrentBackend().open(&error)) {
        std::fprintf(stderr, "tessaline: %s\n", error.c_str());
        return 2;
    }
    platform::X11SetGrabStrict(SaverIsProtected());

    HINSTANCE previous = platform::TakeInstanceLock();
    int code = WinMain(Instance, previous, cmdLine.data(), SW_SHOWNORMAL);
    platform::CurrentBackend().close();
    return code;
}
