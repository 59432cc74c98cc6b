#include "sdl_grab.h"

#include <cstdio>

#include "sdl_x11.h"

namespace platform {

namespace {

struct GrabState {
    bool held = false;
    int lastKeyboard = GrabSuccess;
    int lastPointer = GrabSuccess;
};

GrabState state;

const char* GrabFailure(int status) {
    switch (status) {
    case AlreadyGrabbed: return "another program holds it";
    case GrabNotViewable: return "the window is not visible";
    case GrabFrozen: return "another program froze it";
    case GrabInvalidTime: return "invalid time";
    default: return "unknown reason";
    }
}

// Reports a failure when it first appears, not at every retry.
void Report(const char* device, int status, int* last) {
    if (status != GrabSuccess && status != *last)
        std::fprintf(stderr, "tessaline: cannot grab the %s: %s; trying again\n", device, GrabFailure(status));
    *last = status;
}

}  // namespace

bool SdlGrabInput(SDL_Window* window) {
    Display* d = SdlX11Display();
    ::Window w = SdlX11WindowOf(window);
    if (!d || !w) return state.held = false;
    int keyboard = XGrabKeyboard(d, w, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    int pointer = XGrabPointer(d, w, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                               GrabModeAsync, None, None, CurrentTime);
    Report("keyboard", keyboard, &state.lastKeyboard);
    Report("pointer", pointer, &state.lastPointer);
    return state.held = keyboard == GrabSuccess && pointer == GrabSuccess;
}

void SdlReleaseInput() {
    if (Display* d = SdlX11Display()) {
        XUngrabKeyboard(d, CurrentTime);
        XUngrabPointer(d, CurrentTime);
        XFlush(d);
    }
    state = GrabState{};
}

bool SdlInputGrabbed() { return state.held; }

}  // namespace platform
