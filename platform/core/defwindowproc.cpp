// DefWindowProc: what a window does with a message its procedure leaves.
#include "window.h"
#include "win16.h"

namespace platform {

namespace {

constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;

LRESULT HitTest(HWND hwnd, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    int x = int16_t(LOWORD(DWORD(lParam))), y = int16_t(HIWORD(DWORD(lParam)));
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return HTNOWHERE;
    POINT origin = ClientOriginOnScreen(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    if (x >= origin.x && x < origin.x + client.right && y >= origin.y && y < origin.y + client.bottom)
        return HTCLIENT;
    if ((w->style & WS_CAPTION) == WS_CAPTION && y < origin.y) {
        int frame = NonClientInsets(w->style & ~WS_CAPTION, w->exStyle).left;
        if ((w->style & WS_SYSMENU) && x < r.left + frame + 19) return HTSYSMENU;
        return HTCAPTION;
    }
    return HTERROR + 20;  // the frame: HTBORDER
}

LRESULT SysCommand(HWND hwnd, WPARAM command) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: {
        Window* w = FindWindowRecord(hwnd);
        // A greyed Close command does not close, whatever asked for it.
        if (w && !w->closeGrayed) SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: {
        const auto& order = ZOrder();
        std::vector<HWND> candidates;
        for (HWND h : order)
            if (IsWindowVisible(h) && IsWindowEnabled(h)) candidates.push_back(h);
        if (candidates.size() > 1) {
            HWND next = (command & 0xFFF0) == SC_NEXTWINDOW ? candidates.front() : candidates[candidates.size() - 2];
            SetActiveWindow(next);
        }
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT SysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
    bool alt = (DWORD(lParam) & (1u << 29)) != 0;
    if (!alt) return 0;
    Window* top = TopLevelOf(hwnd);
    HWND target = top ? top->handle : hwnd;
    switch (vk) {
    case VK_F4:
        SendMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case VK_TAB:
    case VK_ESCAPE:
        SendMessage(target, WM_SYSCOMMAND, (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
        break;
    }
    return 0;
}

LRESULT SetCursorDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    // A parent gets the first say over its children's cursor.
    if (w && (w->style & WS_CHILD) && w->parent) {
        if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    }
    int16_t hit = int16_t(LOWORD(DWORD(lParam)));
    if (hit != HTCLIENT) {
        SetCursor(LoadCursor(0, IDC_ARROW));
        return FALSE;
    }
    if (w && w->cursor) {
        SetCursor(w->cursor);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

}  // namespace platform

using namespace platform;

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
        return SysKeyDown(hwnd, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        return TRUE;
    case WM_NCPAINT:
        DrawNonClient(hwnd);
        return 0;
    case WM_NCHITTEST:
        return HitTest(hwnd, lParam);
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_SETCURSOR:
        return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return 1;  // MA_ACTIVATE
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : 0;
        if (!brush) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(HDC(wParam), &r, brush);
        return 1;
    }
    case WM_CTLCOLOR: {
        HDC hdc = HDC(wParam);
        SetTextColor(hdc, RGB(0, 0, 0));
        if (HIWORD(DWORD(lParam)) == CTLCOLOR_BTN) {
            SetBkColor(hdc, RGB(0xC0, 0xC0, 0xC0));
            return GetStockObject(LTGRAY_BRUSH);
        }
        SetBkColor(hdc, RGB(0xFF, 0xFF, 0xFF));
        return GetStockObject(WHITE_BRUSH);
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (!(w->style & WS_CHILD) && (w->style & WS_VISIBLE)) SendMessage(hwnd, WM_NCPAINT, 0, 0);
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0) return 0;
        char* buffer = reinterpret_cast<char*>(lParam);
        lstrcpyn(buffer, w->text.c_str(), int(wParam));
        return lstrlen(buffer);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_CREATE:
        return 0;
    default:
        return 0;
    }
}
