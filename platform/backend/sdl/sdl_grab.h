// While the covering window shows, keyboard and pointer belong to it, so
// that no other program receives input. SDL's own keyboard grab neither
// checks its result nor outlasts a change of focus, so the grab is made
// here, again whenever SDL may have dropped it.
#pragma once

#include <SDL.h>

namespace platform {

// True when both grabs are held.
bool SdlGrabInput(SDL_Window* window);
void SdlReleaseInput();
bool SdlInputGrabbed();

}  // namespace platform
