// Prints whether the pointer shows at all where it is: "visible" or
// "invisible"; exit code 2 when the X server cannot tell.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) return 2;
    bool visible = false;
    for (int i = 0; i < image->width * image->height; ++i)
        if (image->pixels[i] >> 24) visible = true;
    std::puts(visible ? "visible" : "invisible");
    XFree(image);
    XCloseDisplay(d);
    return 0;
}
