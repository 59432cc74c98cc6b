/*
 * Lays out one help topic, opens a framed window sized to it, and holds the caller in a nested
 * message loop until input, lost capture or a vanished window ends it. The layout lives in a
 * struct on that call's stack, and the window procedure reaches it through a file-wide pointer.
 * That pointer must therefore be set before the first paint and put back before the call returns.
 */
#include "controls/helppopup.h"

#include <algorithm>

#include "controls/look.h"
#include "controls/shadow.h"
#include "core/class.h"

namespace platform::controls {

namespace {

constexpr char PopupClass[] = "WinHelpPopup";
constexpr int Pad = 6;  // between the frame and the text

struct Shown {
    HWND hwnd = 0;
    const HelpFonts* fonts = nullptr;
    HelpLayout layout;
};

// The innermost running popup; null when none runs.
Shown* current = nullptr;

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // A paint for a window that is not the current popup draws nothing, but still validates its
    // region.
    if (dc && current && current->hwnd == hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        DrawShadowedFrame(dc, r.right, r.bottom);
        RECT face = Box(1, 1, r.right - ShadowDepth - 1, r.bottom - ShadowDepth - 1);
        look::FillSolid(dc, face, look::WindowColor);
        PaintTopic(dc, current->layout, *current->fonts, 1 + Pad, 1 + Pad, face, -1);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;  // the viewer stays active
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void Register() {
    if (FindClass(PopupClass)) return;
    WNDCLASS wc{};
    // Short-lived and never active, as menus are.
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = PopupClass;
    RegisterSystemClass(wc);
}

bool Closes(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
}

}  // namespace

void ShowHelpPopup(HWND viewer, const HelpTopic& topic, const HelpFonts& fonts, const RECT& under, int maxWidth) {
    Register();
    Shown shown;
    shown.fonts = &fonts;
    // Takes off what the window's width adds again below: padding, frame and shadow. Narrow limits
    // still leave 40 pixels for text.
    shown.layout = LayOutTopic(topic, fonts, std::max(maxWidth - 2 * Pad - 2 - ShadowDepth, 40), false);
    // As narrow as its longest line.
    int textWidth = 0;
    for (const HelpRun& run : shown.layout.runs) textWidth = std::max(textWidth, run.x + run.width);
    int width = textWidth + 2 * Pad + 2 + ShadowDepth;
    int height = shown.layout.height + 2 * Pad + 2 + ShadowDepth;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    height = std::min(height, screenH);
    int x = (under.left + under.right) / 2 - width / 2;
    int y = under.bottom + 2;
    // With 480 rows, a height of 50 and a hotspot from 444 to 460, y would be 462 and end at 512,
    // so the popup goes to 392.
    if (y + height > screenH) y = under.top - 2 - height;
    x = std::clamp(x, 0, std::max(0, screenW - width));
    y = std::clamp(y, 0, std::max(0, screenH - height));

    shown.hwnd = CreateWindowEx(WS_EX_TOPMOST, PopupClass, "", WS_POPUP, x, y, width, height, viewer, 0, 0, nullptr);
    if (!shown.hwnd) return;
    Shown* outer = current;
    // UpdateWindow paints at once, so the layout must be reachable by now.
    current = &shown;
    ShowWindow(shown.hwnd, SW_SHOWNA);
    UpdateWindow(shown.hwnd);
    SetCapture(shown.hwnd);
    MSG msg{};
    for (;;) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // Posts the quit again so that the caller's own loop ends too.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        // The closing message is already off the queue and is not dispatched, so no window gets
        // it.
        if (GetActiveWindow() == 0 || Closes(msg.message)) break;
        // The rest of the input waits; what is none goes on.
        bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                     (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
        if (!input) {
            DispatchMessage(&msg);
            ShowBelowShadowCorners(shown.hwnd);
        }
        // A dispatched message may have destroyed either window or moved the capture, without
        // which outside clicks would no longer arrive here.
        if (!IsWindow(shown.hwnd) || !IsWindow(viewer) || GetCapture() != shown.hwnd) break;
    }
    if (GetCapture() == shown.hwnd) ReleaseCapture();
    if (IsWindow(shown.hwnd)) DestroyWindow(shown.hwnd);
    current = outer;
}

HWND HelpPopupWindow() { return current && IsWindow(current->hwnd) ? current->hwnd : 0; }

}  // namespace platform::controls
