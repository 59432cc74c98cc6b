#include "sdl_display.h"

#include <SDL.h>

namespace platform {

namespace {

SdlScreenRect& Current() {
    static SdlScreenRect screen;
    return screen;
}

}  // namespace

const SdlScreenRect& SdlScreen() { return Current(); }

bool SdlScreenRefresh() {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) return false;
    SdlScreenRect fresh{r.x, r.y, r.w, r.h};
    if (fresh == Current()) return false;
    Current() = fresh;
    return true;
}

}  // namespace platform
