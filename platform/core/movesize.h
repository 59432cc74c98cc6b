// Moving and sizing a window with the mouse or the keyboard.
#pragma once

#include "win16/types.h"

namespace platform {

// SC_MOVE and SC_SIZE: an outline follows the pointer or the arrow keys
// until the button goes up or Enter is pressed, and the window goes where
// it ends; Esc leaves it where it was. The low four bits of the command are
// the hit-test code that started it from the frame, or 0 for the keyboard;
// then `pressedAt` is the screen point where the button went down.
void TrackMoveSize(HWND hwnd, WPARAM command, LPARAM pressedAt);

}  // namespace platform
