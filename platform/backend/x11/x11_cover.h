// The lock on the screen: the cover and the mirrors stay where they belong
// whatever other clients do. Each change another client makes to them
// (moved, resized, reshaped, reparented, unmapped, lowered, covered, the
// focus or a grab taken) is put back as soon as its event is read, and a
// check once a second puts back what no event told of.
//
// With a compositing manager running, the lock's windows live in the
// composite overlay window, above everything the manager draws. A manager
// that lets a full-screen window onto the screen itself hides its overlay;
// the lock's windows then stand on the root, above all, until it shows the
// overlay again.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "backend/x11/x11_monitors.h"

namespace platform {

struct X11LockWindow {
    xcb_window_t id;
    X11Rect place;  // where it belongs on the root
};
// Who made the lock's windows tells which they are, bottom first (the
// mirrors, then the cover); none while no lock shows.
void X11LockSetWindows(std::vector<X11LockWindow> (*windows)());
bool X11IsLockWindow(xcb_window_t window);
bool X11LockShows();

// The parent of the lock's windows: the overlay while a compositing
// manager runs, the root otherwise.
xcb_window_t X11LockParent();
// Selects what a new lock window must report (shape changes).
void X11LockPrepareWindow(xcb_window_t window);
// The lock ends: the overlay is given back.
void X11LockEnd();

// The compositing manager's overlay was mapped or unmapped; false for a
// window that is not the overlay.
bool X11LockOverlayMapped(xcb_window_t window, bool mapped);
// What an event of the server says of the lock: another client's window
// came, went, moved or was restacked; one of the lock's windows was moved,
// unmapped, reparented or reshaped; the focus moved, or the server broke a
// grab (its ungrab keys). The events of no concern to the lock pass.
void X11LockFollow(const xcb_generic_event_t* event);
// Events of other clients that may have changed the lock.
void X11LockNoteStacking();
void X11LockNoteFocus();
// A configure, unmap, reparent or shape event for one of the lock's windows.
void X11LockNoteWindow(xcb_window_t window);
// Puts back what the events told of, and everything when the periodic check
// is due. Returns the time (X11Now) of the next periodic check, or
// UINT64_MAX while no lock shows.
uint64_t X11LockHold();

// xss-lock --transfer-sleep-lock hands its delay of the system's suspend to
// the locker in XSS_SLEEP_LOCK_FD; the lock lets go of it once it holds.
void X11ReleaseSleepLock();

}  // namespace platform
