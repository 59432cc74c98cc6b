// The X connection behind SDL's windows, for what SDL does not offer:
// checked grabs, stacking, waiting on the connection, and an error handler
// that does not end the program. And a connection of our own for questions
// that SDL would answer from a cache filled only when events are read.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

namespace platform {

// For the time SDL is up: SDL puts Xlib's own handler back when it quits.
// A lost connection ends the program at once with SdlLockFailedExitCode.
void SdlX11InstallErrorHandler();

// Learns SDL's connection from one of its windows; every window shares it.
bool SdlX11Attach(SDL_Window* window);
void SdlX11Detach();
Display* SdlX11Display();  // null before the first window
::Window SdlX11WindowOf(SDL_Window* window);

// -1 before the first window.
int SdlX11ConnectionFd();
// Sends what is buffered; true when events already wait in Xlib's queue,
// which the connection's descriptor would not show.
bool SdlX11FlushAndCheckQueued();
void SdlX11Raise(SDL_Window* window);
void SdlX11RaiseWindow(::Window w);
void SdlX11MapWindow(::Window w);
// SDL drops every keyboard grab of its connection when one of its windows
// gains or loses the focus or the pointer; it must not see those events.
// The watch reports focus changes instead. Also gives the window a black
// background, which the X server shows until the first frame is drawn.
void SdlX11TakeOverFocus(SDL_Window* window);
// Before SDL lets go of a window that another client destroyed: SDL hides a
// window before destroying it and waits for the X server to report it
// unmapped, which it never will for a window that is gone.
void SdlX11ForgetDestroyed(::Window w);
// Waits until the X server has carried out what SDL's connection sent.
void SdlX11Sync();

bool SdlX11OpenOwn();
void SdlX11CloseOwn();
Display* SdlX11Own();  // null when not open

}  // namespace platform
