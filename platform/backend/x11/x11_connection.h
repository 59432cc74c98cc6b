// The one connection to the X server: the screen, the atoms the backend
// speaks, the extensions it uses, and what happens when a request fails or
// the connection goes.
//
// A failed request is reported on standard error and the program goes on;
// a lost connection ends the program at once with X11LockFailedExitCode,
// since whatever started a lock must learn that the screen is open.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

constexpr int X11LockFailedExitCode = 3;

// A reply of xcb's, freed as xcb wants.
struct X11Free {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using X11Reply = std::unique_ptr<T, X11Free>;

enum class X11AtomId {
    WmProtocols,
    WmDeleteWindow,
    WmName,
    WmClass,
    WmClientMachine,
    WmTransientFor,
    WmHints,
    WmNormalHints,
    WmState,
    Utf8String,
    NetWmName,
    NetWmPid,
    NetWmIcon,
    NetWmPing,
    NetWmWindowType,
    NetWmWindowTypeDialog,
    NetWmState,
    NetWmStateAbove,
    NetActiveWindow,
    NetSupportingWmCheck,
    NetWmCmS0,
    MotifWmHints,
    Count
};

struct X11Extensions {
    bool randr = false;
    uint8_t randrEvent = 0;
    bool shm = false;  // with file descriptors (1.2)
    bool xkb = false;
    bool shape = false;
    uint8_t shapeEvent = 0;
    bool composite = false;
    bool xfixes = false;
};

// Connects to $DISPLAY; on failure says why in *error.
bool X11Connect(std::string* error);
void X11Disconnect();
bool X11Connected();

xcb_connection_t* X11C();
xcb_screen_t* X11Screen();
xcb_window_t X11Root();
xcb_atom_t X11Atom(X11AtomId id);
const X11Extensions& X11Ext();
// The largest request the server takes, in bytes.
size_t X11MaxRequestBytes();

// A request's error that reached the event stream, in words a user reads.
void X11ReportError(const xcb_generic_error_t* error);
// Ends the program when the connection is gone; call after a null reply or
// event.
void X11CheckConnection();
// Waits until the server has carried out everything sent so far; the
// errors it reports on the way are handled by the event drain.
void X11Sync();
// For a request whose failure is expected (a window another client may
// have destroyed): true when it succeeded, and its error is not reported.
bool X11Succeeded(xcb_void_cookie_t cookie);

}  // namespace platform
