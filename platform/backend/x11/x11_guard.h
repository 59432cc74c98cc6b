// A protected lock runs in two processes, so that nothing but its password
// opens it, not even a crash.
//
// The process started as `tessaline /s` (the one an idle timer waits for)
// becomes the guard: with a connection of its own it makes the lock's
// windows, holds keyboard and pointer, puts back what other clients change,
// and hands keys and pointer events to the drawing process, which it starts
// below itself and which draws the show into the guard's windows. Whenever
// the drawing process is gone for any reason but the right password (a
// crash, a signal, its own lost connection), the guard goes on holding the
// screen and starts it again, which then asks for the password at the first
// key. Only the drawing process's exit 0 after it covered the screen, which
// comes only through its password gate, ends the guard, with exit code 0.
// SIGTERM and SIGINT end it too, with 128 and the signal's number; the other
// signals that would end a program are ignored.
//
// The guard is the least code that can hold an X screen: no fonts, no
// pictures, no dialogs, none of the layer above the backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/x11/x11_cover.h"

namespace platform {

// In the process started as the saver: runs the guard and ends with its
// exit code. `argv` starts the drawing process again.
[[noreturn]] void X11RunGuard(char** argv);

// True in a process that a guard started to draw for it.
bool X11StartedByGuard();

// The drawing process's side.
// True when this process draws for a guard (it was started by one); then
// opens the way to it and waits for its windows.
bool X11GuardedOpen(std::string* error);
bool X11Guarded();
int X11GuardFd();
// The guard's windows, bottom first: the mirrors, then the cover.
const std::vector<X11LockWindow>& X11GuardWindows();
// Reads what the guard sent; input events go to `onEvent`, and true comes
// back when its windows changed. Ends the process when the guard is gone.
bool X11GuardTake(void (*onEvent)(const uint8_t* event));
// The drawing process covers the screen now: its exit 0 from here on means
// the password opened the lock.
void X11GuardSendCovering();
void X11GuardSendCursor(bool visible);

}  // namespace platform
