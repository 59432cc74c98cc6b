// The non-client area: frames and captions in the look of the time.
#include "../core/window.h"
#include "win16.h"

namespace platform {

void DrawNonClient(HWND) {}

}  // namespace platform
