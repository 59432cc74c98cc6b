/*
 * Takes keyboard and pointer with active X grabs on the root window and remembers whether both are
 * held. SdlGrabInput repeats TryOnce until both succeed or its patience ends; the last status of
 * each device stays in the shared state, from which SdlGrabFailed takes its message.
 * SdlGrabMayBeLost clears only the flag, while SdlReleaseInput ungrabs and resets everything.
 */
#include "sdl_grab.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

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
    // While every retry gives AlreadyGrabbed, only the first prints; a success in between resets
    // last, so a later failure is told again.
    if (status != GrabSuccess && status != *last)
        std::fprintf(stderr, "tessaline: cannot grab the %s: %s; trying again\n", device, GrabFailure(status));
    *last = status;
}

bool TryOnce(Display* d) {
    ::Window root = DefaultRootWindow(d);
    // The pointer is tried even when the keyboard fails, so both statuses are current. X grants a
    // client a grab it already holds, so a retry only renews that one.
    int keyboard = XGrabKeyboard(d, root, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    int pointer = XGrabPointer(d, root, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                               GrabModeAsync, None, None, CurrentTime);
    Report("keyboard", keyboard, &state.lastKeyboard);
    Report("pointer", pointer, &state.lastPointer);
    return keyboard == GrabSuccess && pointer == GrabSuccess;
}

}  // namespace

bool SdlGrabInput(int patienceMs) {
    Display* d = SdlX11Display();
    if (!d) return state.held = false;
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(patienceMs);
    // Another program may hold a grab for a moment, as a menu does.
    while (!TryOnce(d)) {
        // Checked after a failed try, so a patience of 0 still makes one attempt.
        if (Clock::now() >= giveUp) return state.held = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return state.held = true;
}

void SdlGrabFailed() {
    const char* device = state.lastKeyboard != GrabSuccess ? "keyboard" : "pointer";
    int status = state.lastKeyboard != GrabSuccess ? state.lastKeyboard : state.lastPointer;
    std::fprintf(stderr, "tessaline: cannot lock the screen: the %s stays taken (%s); ending\n", device,
                 GrabFailure(status));
    // _Exit need not flush stdio, so buffered output could be lost without this.
    std::fflush(nullptr);
    // The X server takes our windows down with the connection; nothing of
    // the layer above may run on, so no destructors either.
    std::_Exit(SdlLockFailedExitCode);
}

void SdlGrabMayBeLost() { state.held = false; }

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
