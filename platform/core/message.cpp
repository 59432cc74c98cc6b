// The message queue: sent and posted messages, GetMessage and PeekMessage,
// the quit message, registered messages.
//
// GetMessage takes, in this order: a posted message, the quit message, an
// input message, a paint message, a timer message. When there is none it
// shows the screen and waits in the backend for input or the next timer.
#include "core/message.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/backend.h"
#include "core/input.h"
#include "core/pace.h"
#include "core/paint.h"
#include "core/present.h"
#include "core/timer.h"
#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

struct Queue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

bool Wanted(UINT msg, UINT first, UINT last) { return (first == 0 && last == 0) || (msg >= first && msg <= last); }

bool Matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
    if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

void Stamp(MSG* m) {
    m->time = DWORD(CurrentBackend().now());
    GetCursorPos(&m->pt);
}

// One attempt to find a message; false when there is none right now.
bool FindMessage(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
    Queue& q = TheQueue();
    PumpBackendEvents();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!Matches(*it, hwnd, first, last)) continue;
        *out = *it;
        if (remove) q.posted.erase(it);
        return true;
    }
    auto takeQuit = [&] {
        if (!q.quitPending || !Wanted(WM_QUIT, first, last)) return false;
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = WPARAM(q.quitCode);
        Stamp(out);
        if (remove) q.quitPending = false;
        return true;
    };
    if (takeQuit()) return true;
    const size_t postedBefore = q.posted.size();
    if (TakeInputMessage(out, hwnd, first, last, remove)) return true;
    // Input that is no message may post one (a window closed from outside
    // posts its Cancel): it is there to be taken now, not after a wait.
    if (q.posted.size() > postedBefore) return FindMessage(out, hwnd, first, last, remove);
    // The session may have asked the program to end while input was read.
    if (takeQuit()) return true;
    if (Wanted(WM_PAINT, first, last)) {
        HWND paint = NextWindowToPaint();
        if (paint && (!hwnd || paint == hwnd || IsChild(hwnd, paint))) {
            *out = MSG{};
            out->hwnd = paint;
            out->message = WM_PAINT;
            Stamp(out);
            return true;
        }
    }
    if (Wanted(WM_TIMER, first, last)) {
        if (TakeDueTimer(out, remove)) {
            Stamp(out);
            return true;
        }
    }
    return false;
}

}  // namespace

void PurgeMessagesFor(HWND hwnd) {
    auto& posted = TheQueue().posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
}

void WaitForWork() {
    PaceRoundEnded();
    PresentIfDirty();
    const Backend& b = CurrentBackend();
    b.wait(NextTimerDue());
}

}  // namespace platform

using namespace platform;

LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    Stamp(&m);
    TheQueue().posted.push_back(m);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    TheQueue().quitPending = true;
    TheQueue().quitCode = exitCode;
}

BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    MSG m;
    while (!FindMessage(&m, hwnd, first, last, true)) WaitForWork();
    if (msg) *msg = m;
    return m.message != WM_QUIT;
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    MSG m;
    if (!FindMessage(&m, hwnd, first, last, remove & PM_REMOVE)) return FALSE;
    if (msg) *msg = m;
    return TRUE;
}

BOOL WINAPI WaitMessage() {
    MSG m;
    while (!FindMessage(&m, 0, 0, 0, false)) WaitForWork();
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG FAR* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // Typed text arrives from the backend as characters of its own; the keys
    // that type control characters are translated here.
    BYTE ch = 0;
    switch (msg->wParam) {
    case VK_BACK:
        ch = 0x08;
        break;
    case VK_TAB:
        ch = 0x09;
        break;
    case VK_RETURN:
        ch = 0x0D;
        break;
    case VK_ESCAPE:
        ch = 0x1B;
        break;
    default:
        return FALSE;
    }
    PostMessage(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessage(const MSG FAR* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A window procedure that does not validate would be painted forever.
        if (Window* w = FindWindowRecord(msg->hwnd)) w->updatePending = false;
    }
    return result;
}

UINT WINAPI RegisterWindowMessage(LPCSTR name) {
    static std::vector<std::string> names;
    if (!name || !*name) return 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (lstrcmpi(names[i].c_str(), name) == 0) return UINT(0xC000 + i);
    if (names.size() >= 0x3FFF) return 0;
    names.emplace_back(name);
    return UINT(0xC000 + names.size() - 1);
}

DWORD WINAPI GetTickCount() { return DWORD(CurrentBackend().now()); }
