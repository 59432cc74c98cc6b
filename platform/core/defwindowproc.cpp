// DefWindowProc: what a window does with a message its procedure leaves.
#include "core/class.h"
#include "core/movesize.h"
#include "core/sysmenu.h"
#include "core/systemcontrols.h"
#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

// Where on a sizing border a point lies: an edge, or a corner within a
// caption's height of one.
LRESULT SizingBorderHit(const RECT& r, int x, int y) {
    // Corners reach 20 pixels along each edge. In a window whose top left is (100, 100), the point
    // (101, 115) lies on the left edge but within the top 20, so it gives HTTOPLEFT.
    constexpr int Corner = 20;
    bool left = x < r.left + Corner, right = x >= r.right - Corner;
    bool top = y < r.top + Corner, bottom = y >= r.bottom - Corner;
    int frame = 4;
    if (x < r.left + frame) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    if (x >= r.right - frame) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (y < r.top + frame) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    // The bottom edge is not tested: a point that matched no other edge is taken to be on it. The
    // caller must therefore pass only points on the frame.
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
}

LRESULT HitTest(HWND hwnd, LPARAM lParam) {
    // DefWindowProc has already found a record for this handle, so w is not tested here.
    Window* w = FindWindowRecord(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    // The words are signed: 0xFFFB is -5, a point left of or above the screen's origin.
    int x = int16_t(LOWORD(DWORD(lParam))), y = int16_t(HIWORD(DWORD(lParam)));
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return HTNOWHERE;
    POINT origin = ClientOriginOnScreen(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    if (x >= origin.x && x < origin.x + client.right && y >= origin.y && y < origin.y + client.bottom) return HTCLIENT;
    // Caption and scroll bar are masked out so that the insets give the bare border, whose left
    // width then serves for all four sides.
    int frame = NonClientInsets(w->style & ~(WS_CAPTION | WS_VSCROLL), w->exStyle).left;
    bool inFrame = x < r.left + frame || x >= r.right - frame || y < r.top + frame || y >= r.bottom - frame;
    if (inFrame) return (w->style & WS_THICKFRAME) ? SizingBorderHit(r, x, y) : HTBORDER;
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask must match; a
    // plain border would pass a simple bit test.
    if ((w->style & WS_CAPTION) == WS_CAPTION && y < origin.y) {
        if ((w->style & WS_SYSMENU) && x < r.left + frame + 19) return HTSYSMENU;
        return HTCAPTION;
    }
    return HTBORDER;  // the scroll bar's place, which its window answers for
}

// A press on the frame starts what that part of it does.
LRESULT NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    // Children are left alone: only a top-level window is moved, sized or given a system menu from
    // here.
    if (!w || !IsTopLevel(w)) return 0;
    int code = int16_t(hit);
    // The sizing codes run from HTLEFT, 10, to HTBOTTOMRIGHT, 17, so a size command carries 1 to 8
    // in its low four bits: the bottom right corner sends SC_SIZE | 8.
    if (code == HTCAPTION)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    else if (code == HTSYSMENU)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
    else if (code >= HTLEFT && code <= HTBOTTOMRIGHT)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | (code - HTLEFT + 1), lParam);
    return 0;
}

LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    // The low four bits hold the part of the frame that was hit, so they are masked off to find
    // the command: 0xF012 is SC_MOVE, 0xF010, with HTCAPTION, 2.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // A greyed Close command does not close, whatever asked for it.
        if (!SystemCloseGrayed(hwnd)) SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOVE:
    case SC_SIZE:
        // The unmasked command goes along, since its low bits tell which edge is dragged.
        TrackMoveSize(hwnd, command, lParam);
        return 0;
    case SC_MOUSEMENU:
        CurrentSystemControls().trackSystemMenu(hwnd, false);
        return 0;
    case SC_KEYMENU:
        // Alt+Space opens the system menu; a window without one has no menu
        // for the other keys either.
        if (LOWORD(DWORD(lParam)) == ' ') CurrentSystemControls().trackSystemMenu(hwnd, true);
        return 0;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: {
        // The order runs from the bottom window to the top one, so the back of the candidates is
        // the top-most window that takes input.
        const auto& order = ZOrder();
        std::vector<HWND> candidates;
        for (HWND h : order)
            if (IsWindowVisible(h) && IsWindowEnabled(h)) candidates.push_back(h);
        if (candidates.size() > 1) {
            // With A, B and C, C on top, next raises A from the bottom, and repeating it goes
            // through them all; previous raises B, just under the top.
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
    // Bit 29 says that Alt was held with the key. F10 alone, or a key pressed while no window has
    // the focus, also comes as WM_SYSKEYDOWN but without this bit, and does nothing here.
    bool alt = (DWORD(lParam) & (1u << 29)) != 0;
    if (!alt) return 0;
    // The key arrives at the window with the focus, often a child, while the commands are for the
    // top-level window around it.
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
    // The space sent as lParam is what SysCommand looks for under SC_KEYMENU before it opens the
    // menu.
    case VK_SPACE:
        // A repeat while the key is held opens nothing more.
        if (!(DWORD(lParam) & (1u << 30))) SendMessage(target, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        break;
    }
    return 0;
}

// TRUE means the cursor is settled. A parent that leaves the message to DefWindowProc asks its own
// parent in turn, so the question climbs to the top-level window first.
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
    // Without a cursor of its own the window leaves the current one as it is.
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
    // The cases below read w before they send any message, as a handler may destroy the window;
    // keep that order when adding to them.
    if (!w) return 0;
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        return SysKeyDown(hwnd, wParam, lParam);
    case WM_ACTIVATE:
        // SetActiveWindow records the window as active before it sends this message, so SetFocus
        // does not activate it a second time.
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        return TRUE;
    case WM_NCPAINT:
        CurrentSystemControls().drawNonClient(hwnd);
        return 0;
    case WM_NCHITTEST:
        return HitTest(hwnd, lParam);
    case WM_NCLBUTTONDOWN:
        return NcButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // Going through WM_SYSCOMMAND keeps the test for a greyed Close in force.
        if (wParam == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_GETMINMAXINFO:
        return 0;  // the defaults it came with
    case WM_SETCURSOR:
        return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // A child lets its parent decide.
        if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        return MA_ACTIVATE;
    // The empty BeginPaint and EndPaint pair validates the window; without it WM_PAINT would keep
    // coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : 0;
        // 0 tells the sender that the background is still to be erased.
        if (!brush) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(HDC(wParam), &r, brush);
        return 1;
    }
    case WM_CTLCOLOR: {
        HDC hdc = HDC(wParam);
        SetTextColor(hdc, RGB(0, 0, 0));
        // The high word of lParam holds the kind of control. In both branches the text background
        // has the brush's colour, so text leaves no boxes behind it.
        if (HIWORD(DWORD(lParam)) == CTLCOLOR_BTN) {
            SetBkColor(hdc, RGB(0xC0, 0xC0, 0xC0));
            return GetStockObject(LTGRAY_BRUSH);
        }
        SetBkColor(hdc, RGB(0xFF, 0xFF, 0xFF));
        return GetStockObject(WHITE_BRUSH);
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // A child or a hidden window gets its new text without a repaint from here.
        if (!(w->style & WS_CHILD) && (w->style & WS_VISIBLE)) SendMessage(hwnd, WM_NCPAINT, 0, 0);
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0) return 0;
        char* buffer = reinterpret_cast<char*>(lParam);
        // wParam counts the terminator: "Settings" into 4 bytes gives "Set" and returns 3.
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
