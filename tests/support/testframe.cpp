/*
 * Creates a real top-level window and logs the messages a test wants to check. The window
 * procedure is static, so it finds its object through one file-wide pointer, which the constructor
 * sets and the destructor clears; only the latest frame records. Messages dispatched by Run, or
 * sent directly to the window, end up in `received`, which Got and SysCommands then filter in
 * arrival order.
 */
#include "testframe.h"

#include <cstring>

#include "backend/headless/headless.h"
#include "core/window.h"

namespace testenv {

namespace {

TestFrame* current = nullptr;
constexpr char Class[] = "TestFrame";

}  // namespace

TestFrame::TestFrame(int x, int y, int width, int height, DWORD style, DWORD exStyle) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = Class;
    RegisterClass(&wc);
    // Set before CreateWindowEx, which sends messages to Proc before it returns.
    current = this;
    hwnd_ = CreateWindowEx(exStyle, Class, "Rahmen", style, x, y, width, height, 0, 0, 0, nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
}

TestFrame::~TestFrame() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    current = nullptr;
}

RECT TestFrame::Rect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

POINT TestFrame::Caption() const {
    RECT r = Rect();
    return POINT{int16_t((r.left + r.right) / 2), int16_t(r.top + 12)};
}

POINT TestFrame::Box() const {
    RECT r = Rect();
    return POINT{int16_t(r.left + 12), int16_t(r.top + 12)};
}

void TestFrame::Run() {
    // The quit message makes GetMessage return 0, which ends the loop below.
    headless::Step([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::vector<Received> TestFrame::Got(UINT msg) const {
    std::vector<Received> out;
    for (const Received& r : received)
        if (r.msg == msg) out.push_back(r);
    return out;
}

std::vector<WPARAM> TestFrame::SysCommands() const {
    std::vector<WPARAM> out;
    // Windows uses the low four bits internally: 0xF012 becomes 0xF010, SC_MOVE.
    for (const Received& r : Got(WM_SYSCOMMAND)) out.push_back(r.wParam & 0xFFF0);
    return out;
}

LRESULT CALLBACK TestFrame::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TestFrame* f = current;
    // During creation hwnd_ is still 0, so messages are accepted whatever their handle.
    if (!f || (f->hwnd_ && hwnd != f->hwnd_)) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SYSCOMMAND:
    case WM_COMMAND:
    case WM_MOVE:
    case WM_SIZE:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
        f->received.push_back(Received{msg, wParam, lParam});
        break;
    case WM_GETMINMAXINFO:
        // A zero x leaves the system's limits alone, even if y is set.
        if (f->minTrack.x) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = f->minTrack;
        return 0;
    }
    // The menu and the frame's own loops start from these; a test that
    // only wants to see which command came keeps them.
    bool keep = msg == WM_SYSCOMMAND && !f->passSysCommands && (wParam & 0xFFF0) != SC_MOUSEMENU &&
                (wParam & 0xFFF0) != SC_KEYMENU;
    // The command was already recorded above, so a test sees it although nothing carries it out.
    if (keep) return 0;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::vector<HWND> WindowsOfClass(const char* className) {
    std::vector<HWND> out;
    char name[64];
    // Results keep the order of ZOrder; the class name must match in case too.
    for (HWND h : platform::ZOrder())
        if (IsWindowVisible(h) && GetClassName(h, name, sizeof name) && std::strcmp(name, className) == 0)
            out.push_back(h);
    return out;
}

}  // namespace testenv
