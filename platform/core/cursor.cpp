// The pointer: GetCursorPos, SetCursorPos, SetCursor, ShowCursor.
#include <algorithm>

#include "core/backend.h"
#include "win16.h"

namespace platform {
namespace {

struct CursorState {
    HCURSOR current = 1;  // the arrow
    int showCount = 0;
};

CursorState& State() {
    static CursorState s;
    return s;
}

void Apply() { CurrentBackend().showCursor(State().current != 0 && State().showCount >= 0); }

}  // namespace
}  // namespace platform

using namespace platform;

void WINAPI GetCursorPos(LPPOINT point) {
    if (!point) return;
    int x = 0, y = 0;
    CurrentBackend().getCursor(&x, &y);
    point->x = int16_t(x);
    point->y = int16_t(y);
}

void WINAPI SetCursorPos(int x, int y) {
    // The pointer stays on the screen, as on the original system.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    x = std::clamp(x, 0, std::max(width - 1, 0));
    y = std::clamp(y, 0, std::max(height - 1, 0));
    CurrentBackend().setCursor(x, y);
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR old = State().current;
    State().current = cursor;
    if (old != cursor) Apply();
    return old;
}

HCURSOR WINAPI LoadCursor(HINSTANCE, LPCSTR name) {
    // One cursor shape, the arrow, under any name.
    return name ? 1 : 0;
}

int WINAPI ShowCursor(BOOL show) {
    State().showCount += show ? 1 : -1;
    Apply();
    return State().showCount;
}

void WINAPI MessageBeep(UINT) {}
