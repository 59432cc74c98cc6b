// The frame of the pop-ups of the time, menus and help pop-ups alike: a
// black line round a white face, and a black shadow two pixels deep below
// and to the right. The two corners beside the shadow belong to what lies
// below the pop-up.
#pragma once

#include "win16.h"

namespace platform::controls {

constexpr int ShadowDepth = 2;

// Frame and shadow for a window `width` x `height` that includes the shadow;
// the face inside the frame is left to the caller.
void DrawShadowedFrame(HDC dc, int width, int height);

// Puts what lies below into the corners beside the shadow: the screen
// there may have been drawn since the pop-up opened.
void ShowBelowShadowCorners(HWND popup);

}  // namespace platform::controls
