// The input queue: backend events become keyboard and mouse messages for the
// window that has the focus, the capture or the pointer, at the moment they
// are taken from the queue, as the system queue of Windows did.
#include "core/input.h"

#include <array>
#include <cstdlib>
#include <deque>

#include "core/backend.h"
#include "core/class.h"
#include "core/focus.h"
#include "core/present.h"
#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

constexpr size_t MaxQueued = 4096;
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010;

struct InputState {
    std::deque<InputEvent> queue;
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    HWND capture = 0;
    // The window that took the last key press: the characters that key
    // types belong to it, even when handling the key moved the focus (a
    // key that wakes the saver opens the password prompt, and the key's
    // character must not land in the prompt's field).
    HWND lastKeyTarget = 0;
    // Double-click detection.
    HWND lastClickWindow = 0;
    int lastClickButton = -1;
    uint64_t lastClickTime = 0;
    int lastClickX = 0, lastClickY = 0;
};

InputState& State() {
    static InputState s;
    return s;
}

void Enqueue(const InputEvent& ev) {
    auto& q = State().queue;
    // Movements coalesce: only where the pointer is now matters.
    if (ev.kind == InputEvent::Kind::MouseMove && !q.empty() && q.back().kind == InputEvent::Kind::MouseMove) {
        q.back() = ev;
        return;
    }
    // A flood of input must not grow memory: the oldest auto-repeats and
    // characters go first.
    if (q.size() >= MaxQueued) {
        for (auto it = q.begin(); it != q.end(); ++it) {
            if ((it->kind == InputEvent::Kind::KeyDown && it->repeat) || it->kind == InputEvent::Kind::Char ||
                it->kind == InputEvent::Kind::MouseMove) {
                q.erase(it);
                break;
            }
        }
        if (q.size() >= MaxQueued) q.pop_front();
    }
    q.push_back(ev);
}

bool InRange(UINT msg, UINT first, UINT last) { return (first == 0 && last == 0) || (msg >= first && msg <= last); }

bool KeyIsDown(WPARAM vk) { return State().down[vk & 0xFF]; }

WPARAM MouseKeys() {
    WPARAM k = 0;
    if (KeyIsDown(VK_LBUTTON)) k |= MK_LBUTTON;
    if (KeyIsDown(VK_RBUTTON)) k |= MK_RBUTTON;
    if (KeyIsDown(VK_MBUTTON)) k |= MK_MBUTTON;
    if (KeyIsDown(VK_SHIFT)) k |= MK_SHIFT;
    if (KeyIsDown(VK_CONTROL)) k |= MK_CONTROL;
    return k;
}

bool KeyMessage(const InputEvent& ev, MSG* out) {
    InputState& s = State();
    bool alt = s.down[VK_MENU];
    WORD vk = ev.vk;
    bool up = ev.kind == InputEvent::Kind::KeyUp;
    bool sys = alt || vk == VK_MENU || vk == VK_F10;
    HWND target = GetFocus();
    if (!target) {
        target = GetActiveWindow();
        sys = true;
    }
    if (!target) return false;
    out->hwnd = target;
    if (up)
        out->message = sys ? WM_SYSKEYUP : WM_KEYUP;
    else
        out->message = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
    // AltGr arrives as the Alt key to the program, but is no Alt for what
    // it types (as Ctrl and Alt together are not).
    out->wParam = vk == VK_RMENU ? VK_MENU : vk;
    DWORD l = 1;
    if (alt && vk != VK_MENU) l |= 1u << 29;
    if (up || s.down[vk & 0xFF]) l |= 1u << 30;
    if (up) l |= 1u << 31;
    out->lParam = LPARAM(l);
    return true;
}

bool CharMessage(const InputEvent& ev, MSG* out) {
    HWND target = IsWindow(State().lastKeyTarget) ? State().lastKeyTarget : GetFocus();
    bool alt = State().down[VK_MENU] && !State().down[VK_CONTROL];
    if (!target) {
        target = GetActiveWindow();
        alt = true;
    }
    if (!target) return false;
    out->hwnd = target;
    out->message = alt ? WM_SYSCHAR : WM_CHAR;
    out->wParam = ev.ch;
    out->lParam = alt ? LPARAM(1 | (1u << 29)) : 1;
    return true;
}

// Finds the window for a mouse event; false when it goes nowhere.
bool MouseMessage(const InputEvent& ev, MSG* out) {
    InputState& s = State();
    POINT pt{int16_t(ev.x), int16_t(ev.y)};
    HWND target = s.capture ? s.capture : WindowFromPoint(pt);
    if (!target || target == GetDesktopWindow()) return false;
    // A disabled child passes the pointer to its parent; a disabled
    // top-level window gets nothing, as when a modal dialog runs over it.
    while (!IsWindowEnabled(target) && (GetWindowLong(target, GWL_STYLE) & WS_CHILD)) target = GetParent(target);
    if (!IsWindowEnabled(target)) {
        // A click on a window that a modal dialog has disabled brings the dialog forward.
        if (ev.kind == InputEvent::Kind::ButtonDown)
            if (HWND popup = EnabledPopupOf(target)) SetActiveWindow(popup);
        return false;
    }

    UINT base = 0;
    bool down = ev.kind == InputEvent::Kind::ButtonDown;
    bool isUp = ev.kind == InputEvent::Kind::ButtonUp;
    if (ev.kind == InputEvent::Kind::MouseMove) {
        base = WM_MOUSEMOVE;
    } else {
        static constexpr UINT downs[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        int b = ev.button < 0 || ev.button > 2 ? 0 : ev.button;
        base = down ? downs[b] : downs[b] + 1;
    }

    int hit = HTCLIENT;
    if (!s.capture) hit = int16_t(SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(pt.x), WORD(pt.y))));
    if (!IsWindow(target)) return false;
    SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(WORD(hit), WORD(base)));
    if (!IsWindow(target)) return false;

    if (down) {
        // A window may take the click without the activation (a popup menu
        // over the window that opened it), or swallow it.
        Window* top = TopLevelOf(target);
        LRESULT activate = MA_ACTIVATE;
        if (top && GetActiveWindow() != top->handle) {
            activate = SendMessage(target, WM_MOUSEACTIVATE, top->handle, MAKELPARAM(WORD(hit), WORD(base)));
            if (!IsWindow(target)) return false;
            if (activate != MA_NOACTIVATE && activate != MA_NOACTIVATEANDEAT) SetActiveWindow(top->handle);
        }
        if (!IsWindow(target) || activate == MA_ACTIVATEANDEAT || activate == MA_NOACTIVATEANDEAT) return false;
        // Two presses close together in time and place make a double-click
        // for windows whose class asks for it.
        uint64_t now = CurrentBackend().now();
        Window* w = FindWindowRecord(target);
        bool dbl = w->cls && (w->cls->wc.style & CS_DBLCLKS) && s.lastClickWindow == target &&
                   s.lastClickButton == ev.button && now - s.lastClickTime <= 500 &&
                   std::abs(ev.x - s.lastClickX) <= 4 && std::abs(ev.y - s.lastClickY) <= 4;
        if (dbl) {
            base += 2;
            s.lastClickWindow = 0;
        } else {
            s.lastClickWindow = target;
            s.lastClickButton = ev.button;
            s.lastClickTime = now;
            s.lastClickX = ev.x;
            s.lastClickY = ev.y;
        }
    }
    (void)isUp;

    out->hwnd = target;
    if (hit == HTCLIENT) {
        POINT client = pt;
        ScreenToClient(target, &client);
        out->message = base;
        out->wParam = MouseKeys();
        out->lParam = MAKELPARAM(WORD(client.x), WORD(client.y));
    } else {
        out->message = base - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        out->wParam = WPARAM(hit);
        out->lParam = MAKELPARAM(WORD(pt.x), WORD(pt.y));
    }
    return true;
}

// The window manager's close command, or another client destroying the
// window: as the system menu's Close for a window that takes input. A
// disabled one, with a modal dialog over it, brings that dialog forward.
void WindowClosedOutside(HWND hwnd) {
    if (!IsWindow(hwnd)) return;
    if (IsWindowEnabled(hwnd)) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (HWND popup = EnabledPopupOf(hwnd)) SetActiveWindow(popup);
}

void UpdateKeyState(const InputEvent& ev) {
    InputState& s = State();
    switch (ev.kind) {
    case InputEvent::Kind::KeyDown:
        if (!s.down[ev.vk & 0xFF]) s.toggled[ev.vk & 0xFF] = !s.toggled[ev.vk & 0xFF];
        s.down[ev.vk & 0xFF] = true;
        break;
    case InputEvent::Kind::KeyUp:
        s.down[ev.vk & 0xFF] = false;
        break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: {
        static constexpr WPARAM vks[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
        int b = ev.button < 0 || ev.button > 2 ? 0 : ev.button;
        s.down[vks[b]] = ev.kind == InputEvent::Kind::ButtonDown;
        break;
    }
    default:
        break;
    }
}

}  // namespace

void PumpBackendEvents() {
    InputEvent ev;
    while (CurrentBackend().poll(&ev)) Enqueue(ev);
}

bool UserInputQueued() {
    for (const InputEvent& e : State().queue) switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
        case InputEvent::Kind::Char:
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
            return true;
        default:
            break;
        }
    return false;
}

bool TakeInputMessage(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
    InputState& s = State();
    while (!s.queue.empty()) {
        InputEvent ev = s.queue.front();
        MSG m{};
        bool produced = false;
        switch (ev.kind) {
        case InputEvent::Kind::ActivationLost:
            s.queue.pop_front();
            ActivationLost();
            continue;
        case InputEvent::Kind::ActivationGained:
            s.queue.pop_front();
            ActivationGained();
            continue;
        case InputEvent::Kind::Quit:
            s.queue.pop_front();
            PostQuitMessage(0);
            return false;
        case InputEvent::Kind::ScreenChanged:
            s.queue.pop_front();
            ScreenChanged();
            continue;
        case InputEvent::Kind::Repaint:
            s.queue.pop_front();
            MarkScreenDirty();
            continue;
        case InputEvent::Kind::Close:
            s.queue.pop_front();
            WindowClosedOutside(ev.hwnd);
            continue;
        case InputEvent::Kind::KeyDown:
            // Ctrl+Esc asks for the task list, whoever has the focus.
            if (ev.vk == VK_ESCAPE && s.down[VK_CONTROL] && !s.down[VK_MENU]) {
                s.queue.pop_front();
                UpdateKeyState(ev);
                if (HWND active = GetActiveWindow()) SendMessage(active, WM_SYSCOMMAND, SC_TASKLIST, 0);
                continue;
            }
            produced = KeyMessage(ev, &m);
            break;
        case InputEvent::Kind::KeyUp:
            produced = KeyMessage(ev, &m);
            break;
        case InputEvent::Kind::Char:
            produced = CharMessage(ev, &m);
            break;
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
            produced = MouseMessage(ev, &m);
            break;
        }
        if (!produced) {
            s.queue.pop_front();
            UpdateKeyState(ev);
            continue;
        }
        if ((hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) || !InRange(m.message, first, last)) return false;
        if (remove) {
            s.queue.pop_front();
            UpdateKeyState(ev);
            if (ev.kind == InputEvent::Kind::KeyDown) s.lastKeyTarget = m.hwnd;
        }
        m.time = DWORD(CurrentBackend().now());
        GetCursorPos(&m.pt);
        *out = m;
        return true;
    }
    return false;
}

}  // namespace platform

using namespace platform;

int WINAPI GetKeyState(int vk) {
    InputState& s = State();
    int state = 0;
    if (s.down[vk & 0xFF]) state |= 0x8000;
    if (s.toggled[vk & 0xFF]) state |= 1;
    return int16_t(state);
}

HWND WINAPI SetCapture(HWND hwnd) {
    HWND old = State().capture;
    State().capture = IsWindow(hwnd) ? hwnd : 0;
    return old;
}

void WINAPI ReleaseCapture() { State().capture = 0; }

HWND WINAPI GetCapture() {
    if (!IsWindow(State().capture)) State().capture = 0;
    return State().capture;
}
