// Shows one message box of the layer on the real screen, at the scale the
// program's windows would have (platform.ini, GDK_SCALE, the desktop), and
// exits with its answer: the boxes with each icon, which the program itself
// does not all show.
//
//   e2e_msgbox stop|question|exclamation|information TEXT
#include <cstdio>
#include <cstring>
#include <string>

#include "backend/x11/x11_backend.h"
#include "backend/x11/x11_scale.h"
#include "win16.h"

int main(int argc, char** argv) {
    const struct {
        const char* name;
        UINT style;
    } icons[] = {{"stop", MB_OK | MB_ICONHAND},
                 {"question", MB_YESNO | MB_ICONQUESTION},
                 {"exclamation", MB_OK | MB_ICONEXCLAMATION},
                 {"information", MB_OK | MB_ICONASTERISK}};
    UINT style = 0;
    for (const auto& icon : icons)
        if (argc == 3 && std::strcmp(argv[1], icon.name) == 0) style = icon.style;
    if (!style) {
        std::fputs("usage: e2e_msgbox stop|question|exclamation|information TEXT\n", stderr);
        return 2;
    }
    platform::X11AllowScale(true);
    platform::SetBackend(&platform::X11Backend());
    std::string error;
    if (!platform::CurrentBackend().open(&error)) {
        std::fprintf(stderr, "e2e_msgbox: %s\n", error.c_str());
        return 2;
    }
    int answer = MessageBox(0, argv[2], "Tessaline", style);
    platform::CurrentBackend().close();
    return answer;
}
