// The program's start-up code: joins the arguments into the command line,
// opens the display, finds a previous instance and calls WinMain.
#include <cstdio>
#include <string>

#include "kernel/instance.h"
#include "win16.h"
#include "x11_backend.h"
#include "x11_grab.h"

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

}  // namespace

int main(int argc, char** argv) {
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdLine += ' ';
        cmdLine += argv[i];
    }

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
