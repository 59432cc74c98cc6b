// How the test's X clients know the program's windows: by the class it
// gives every one of them.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

inline bool OfTheProgram(Display* d, Window w) {
    XClassHint hint{};
    bool ours = XGetClassHint(d, w, &hint) && hint.res_name && std::strcmp(hint.res_name, "tessaline") == 0;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return ours;
}
