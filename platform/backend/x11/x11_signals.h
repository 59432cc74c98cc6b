// SIGTERM and SIGINT become the session's request to end, read through a
// pipe that the wait watches; SIGPIPE (standard error whose reader is gone)
// never ends the program.
#pragma once

namespace platform {

// A process that draws for a guard leaves SIGTERM and SIGINT as they are:
// they end it, and the guard holds the screen.
bool X11SignalsOpen(bool forGuard);
void X11SignalsClose();
int X11SignalsFd();
// True when a signal came since the last call.
bool X11SignalsTake();

}  // namespace platform
