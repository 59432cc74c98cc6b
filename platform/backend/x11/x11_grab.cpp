/*
 * Holds keyboard and pointer for the lock by active grabs on the root window. Each attempt goes
 * through TryOnce, which asks the server for both and keeps the two answers; its callers differ in
 * how long they go on trying and in what a failure leads to. The result stays in the shared
 * `state`, where `held` means that the last attempt got both and nothing has put that in doubt
 * since.
 */
#include "backend/x11/x11_grab.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_cursor.h"

namespace platform {

namespace {

// How long the lock waits for another program to let go of a grab.
constexpr int GrabPatienceMs = 1000;

struct GrabState {
    bool strict = true;
    bool held = false;
    bool pointerVisible = false;
    uint8_t lastKeyboard = XCB_GRAB_STATUS_SUCCESS;
    uint8_t lastPointer = XCB_GRAB_STATUS_SUCCESS;
};

GrabState state;

// Needed again when only the cursor changes: changing an active grab replaces its event mask too,
// so both calls must pass the same set.
constexpr uint16_t PointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

const char* GrabFailure(uint8_t status) {
    switch (status) {
    case XCB_GRAB_STATUS_ALREADY_GRABBED:
        return "ein anderes Programm hält sie";
    case XCB_GRAB_STATUS_NOT_VIEWABLE:
        return "das Fenster ist nicht sichtbar";
    case XCB_GRAB_STATUS_FROZEN:
        return "ein anderes Programm hat sie eingefroren";
    case XCB_GRAB_STATUS_INVALID_TIME:
        return "ungültige Zeit";
    default:
        return "unbekannter Grund";
    }
}

// Reports a failure when it first appears, not at every retry.
void Report(const char* device, uint8_t status, uint8_t* last) {
    // `*last` is written on success too, so a device that is lost again after a good grab is
    // reported again.
    if (status != XCB_GRAB_STATUS_SUCCESS && status != *last)
        std::fprintf(stderr, "tessaline: %s nicht zu bekommen: %s; neuer Versuch\n", device, GrabFailure(status));
    *last = status;
}

// Both requests go out before either reply is awaited, which saves a round trip. When only one
// grab succeeds it is kept, and the next try takes it again.
bool TryOnce() {
    xcb_connection_t* c = X11C();
    // Events for windows of ours go to them; all others to the root.
    auto keyboard = xcb_grab_keyboard(c, 1, X11Root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    auto pointer = xcb_grab_pointer(c, 1, X11Root(), PointerEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                    state.pointerVisible ? XCB_NONE : X11InvisibleCursor(), XCB_CURRENT_TIME);
    X11Reply<xcb_grab_keyboard_reply_t> k(xcb_grab_keyboard_reply(c, keyboard, nullptr));
    X11Reply<xcb_grab_pointer_reply_t> p(xcb_grab_pointer_reply(c, pointer, nullptr));
    X11CheckConnection();
    const uint8_t taken = XCB_GRAB_STATUS_ALREADY_GRABBED;
    // A missing reply counts as held by another program, so an error does not pass for a grab.
    uint8_t ks = k ? k->status : taken, ps = p ? p->status : taken;
    Report("Tastatur", ks, &state.lastKeyboard);
    Report("Zeiger", ps, &state.lastPointer);
    return ks == XCB_GRAB_STATUS_SUCCESS && ps == XCB_GRAB_STATUS_SUCCESS;
}

}  // namespace

bool X11GrabInput(int patienceMs) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(patienceMs);
    while (!TryOnce()) {
        // The clock is read only after a failed try, so a patience of 0 still gives one; 1000 ms
        // with pauses of 20 gives about 50 at most.
        if (Clock::now() >= giveUp) return state.held = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return state.held = true;
}

bool X11GrabInputOnce() { return state.held = TryOnce(); }

void X11GrabFailed() {
    // When both failed, the message names the keyboard.
    bool keyboard = state.lastKeyboard != XCB_GRAB_STATUS_SUCCESS;
    std::fprintf(stderr, "tessaline: der Bildschirm lässt sich nicht sperren: %s bleibt belegt (%s); Ende\n",
                 keyboard ? "die Tastatur" : "der Zeiger",
                 GrabFailure(keyboard ? state.lastKeyboard : state.lastPointer));
    std::fflush(nullptr);
    // The X server takes our windows down with the connection; nothing of
    // the layer above may run on, so no destructors either.
    std::_Exit(X11LockFailedExitCode);
}

void X11GrabMayBeLost() { state.held = false; }

void X11SetGrabStrict(bool strict) { state.strict = strict; }

void X11HoldGrab() {
    // Held already: grabbing again costs a round trip and proves it.
    if (state.held && TryOnce()) return;
    state.held = false;
    if (!state.strict) {
        X11GrabInputOnce();
        return;
    }
    if (!X11GrabInput(GrabPatienceMs)) X11GrabFailed();
}

void X11ReleaseInput() {
    if (X11Connected()) {
        xcb_ungrab_keyboard(X11C(), XCB_CURRENT_TIME);
        xcb_ungrab_pointer(X11C(), XCB_CURRENT_TIME);
        xcb_flush(X11C());
    }
    // The reset forgets the last statuses, so the next lock reports its failures anew; strictness
    // and the pointer's look outlive the release.
    bool visible = state.pointerVisible, strict = state.strict;
    state = GrabState{};
    state.pointerVisible = visible;
    state.strict = strict;
}

bool X11InputGrabbed() { return state.held; }

void X11GrabShowPointer(bool visible) {
    state.pointerVisible = visible;
    // Without a grab there is nothing to change on the server; the stored look goes in with the
    // next TryOnce.
    if (state.held)
        xcb_change_active_pointer_grab(X11C(), visible ? XCB_NONE : X11InvisibleCursor(), XCB_CURRENT_TIME,
                                       PointerEvents);
}

}  // namespace platform
