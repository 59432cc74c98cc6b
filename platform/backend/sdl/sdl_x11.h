// The X connection behind SDL's windows, for what SDL does not offer:
// checked grabs, stacking, waiting on the connection, and an error handler
// that does not end the program. And a connection of our own for questions
// that SDL would answer from a cache filled only when events are read.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

namespace platform {

// For the time SDL is up: SDL puts Xlib's own handler back when it quits.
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
// Waits until the X server has carried out what SDL's connection sent.
void SdlX11Sync();

bool SdlX11OpenOwn();
void SdlX11CloseOwn();
Display* SdlX11Own();  // null when not open

}  // namespace platform
