// The real pointer, in the layer's screen coordinates.
#pragma once

namespace platform {

void SdlGetCursor(int* x, int* y);
void SdlSetCursor(int x, int y);
void SdlShowCursor(bool visible);
// New windows take the pointer's look only when it is set again.
void SdlCursorReapply();

}  // namespace platform
