// The program's start-up code: joins the arguments into the command line,
// opens the display, finds a previous instance and calls WinMain.
#include <cstdio>
#include <string>

#include "../../backend/backend.h"
#include "../../backend/sdl/sdl_backend.h"
#include "../instance.h"
#include "win16.h"

int main(int argc, char** argv) {
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdLine += ' ';
        cmdLine += argv[i];
    }

    platform::SetBackend(&platform::SdlBackend());
    std::string error;
    if (!platform::CurrentBackend().open(&error)) {
        std::fprintf(stderr, "tessaline: %s\n", error.c_str());
        return 2;
    }

    constexpr HINSTANCE instance = 0x0100;
    HINSTANCE previous = platform::TakeInstanceLock();
    int code = WinMain(instance, previous, cmdLine.data(), SW_SHOWNORMAL);
    platform::CurrentBackend().close();
    return code;
}
