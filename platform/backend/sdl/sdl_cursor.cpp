#include "sdl_cursor.h"

#include <SDL.h>

#include <algorithm>

#include "sdl_display.h"
#include "sdl_mirror.h"
#include "sdl_x11.h"

namespace platform {

void SdlGetCursor(int* x, int* y) {
    // SDL's global mouse state lags behind until its events are read; the
    // saver reads the pointer right after a warp or a movement.
    int gx = 0, gy = 0;
    if (Display* d = SdlX11Own()) {
        ::Window root = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &gx, &gy, &wx, &wy, &mask);
    } else {
        SDL_GetGlobalMouseState(&gx, &gy);
    }
    // On a mirrored monitor, where the pointer stands on the primary's picture.
    if (SdlMirrorRootPoint(gx, gy, x, y)) return;
    *x = gx - SdlScreen().x;
    *y = gy - SdlScreen().y;
}

void SdlSetCursor(int x, int y) {
    // As on Windows, the pointer stays on the screen.
    const SdlScreenRect& s = SdlScreen();
    x = std::clamp(x, 0, std::max(s.width - 1, 0));
    y = std::clamp(y, 0, std::max(s.height - 1, 0));
    SDL_WarpMouseGlobal(s.x + x, s.y + y);
}

void SdlShowCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    SdlX11Sync();
}

void SdlCursorReapply() { SDL_SetCursor(nullptr); }

}  // namespace platform
