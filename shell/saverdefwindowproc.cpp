// The saver window's default handling: the wake-up watch, the password gate
// and closing.
#include "shell.h"

namespace {

POINT MouseAnchor;
int16_t AnchorSet;
int16_t GateBusy;

LRESULT PassOn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

LRESULT WakeUp(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (GateBusy) return 0;
    GateBusy = 1;
    if (VerifyPassword(SaverWindow)) {
        // GateBusy stays set: nothing opens a second prompt until the
        // window is gone.
        PostMessage(hwnd, WM_CLOSE, 0, 0L);
    } else {
        GateBusy = 0;
        SetFocus(hwnd);
        if (msg == WM_MOUSEMOVE) AnchorSet = 0;
    }
    return PassOn(hwnd, msg, wParam, lParam);
}

// The cursor is read when the message is handled, never taken from lParam,
// and small movements add up against the first position seen.
LRESULT MovementCheck(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!AnchorSet) {
        GetCursorPos(&MouseAnchor);
        AnchorSet = 1;
        return PassOn(hwnd, msg, wParam, lParam);
    }
    POINT now;
    GetCursorPos(&now);
    int16_t dx = int16_t(now.x - MouseAnchor.x);
    int16_t dy = int16_t(now.y - MouseAnchor.y);
    if (dx < 0) dx = int16_t(-dx);
    if (dy < 0) dy = int16_t(-dy);
    if (int16_t(dx + dy) > 3) return WakeUp(hwnd, msg, wParam, lParam);
    return PassOn(hwnd, msg, wParam, lParam);
}

void CursorNudge() {
    POINT p, q;
    GetCursorPos(&p);
    p.x = int16_t(p.x + 1);
    p.y = int16_t(p.y + 1);
    SetCursorPos(p.x, p.y);
    GetCursorPos(&q);
    if (q.x != p.x && q.y != p.y) p.x = int16_t(p.x - 2);
    p.y = int16_t(p.y - 2);
    SetCursorPos(p.x, p.y);
}

}  // namespace

LRESULT SaverDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0) return MovementCheck(hwnd, msg, wParam, lParam);
        break;

    case WM_SETCURSOR:
        SetCursor(0);
        break;

    case WM_NCACTIVATE:
        if (wParam == 0 && !GateBusy) return 0;
        break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_NOPICTURES:
        return WakeUp(hwnd, msg, wParam, lParam);

    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) return 0;
        break;

    case WM_MOUSEMOVE:
        return MovementCheck(hwnd, msg, wParam, lParam);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        CursorNudge();
        return WakeUp(hwnd, msg, wParam, lParam);
    }
    return PassOn(hwnd, msg, wParam, lParam);
}
