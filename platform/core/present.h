// What the screen shows: the desktop under the windows, the screen as the
// windows make it up, and handing the visible windows to the backend.
#pragma once

#include "base/surface.h"
#include "win16/types.h"

namespace platform {

struct Window;

// What lies under all windows: the screen as the program found it.
Surface& DesktopSurface();

// The screen as the windows make it up, for tests and new windows; the area
// one fills out with the part of it at (left, top), black off the screen.
void ComposeScreen(Surface* out);
void ComposeScreenArea(int left, int top, Surface* out);
// The same without the windows that `leaveOut` names.
void ComposeScreenArea(int left, int top, Surface* out, bool (*leaveOut)(HWND));

// Whether the backend shows, below a window over the whole screen that has
// not been drawn on, what the screen showed (and no other window of ours).
bool ScreenKeptBelow();
bool CoversScreenAsCreated(const Window* w);

// A part of a top-level window's pixels changed: show it at the next present.
void SurfaceChanged(HWND top, const PixelBox& area);
void MarkScreenDirty();
void PresentIfDirty();

}  // namespace platform
