// SIGTERM and SIGINT become the session's request to end, read through a
// pipe that the wait watches; SIGPIPE (standard error whose reader is gone)
// never ends the program.
#pragma once

namespace platform {

enum class X11SignalMode {
    Own,       // SIGTERM and SIGINT ask the program to end
    ForGuard,  // they end it as they would any program; the guard holds the screen
    Hosted,    // they end it at once: the host wants its window back
};
bool X11SignalsOpen(X11SignalMode mode);
void X11SignalsClose();
int X11SignalsFd();
// True when a signal came since the last call.
bool X11SignalsTake();

}  // namespace platform
