// Focus and activation: SetFocus, SetActiveWindow and what happens when the
// active window goes away or the program loses the keyboard to another one.
#include "core/focus.h"

#include <algorithm>

#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    bool appActive = false;
    HWND lastActive = 0;  // to come back to when the program gets the keyboard again
};

FocusState& State() {
    static FocusState s;
    return s;
}

void SendActivateApp(bool active) {
    // A copy, because handlers may create, destroy or raise windows while the list is walked;
    // those destroyed meanwhile are skipped.
    std::vector<HWND> order = ZOrder();
    for (HWND h : order)
        if (IsWindow(h)) SendMessage(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// The window to activate when the active one is hidden or destroyed.
HWND NextToActivate(HWND leaving) {
    Window* w = FindWindowRecord(leaving);
    // The owner comes first, so closing a dialog returns to the window that opened it; otherwise
    // the top-most usable window is taken.
    if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) return w->owner;
    const auto& order = ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it == leaving) continue;
        if (IsWindowVisible(*it) && IsWindowEnabled(*it)) return *it;
    }
    return 0;
}

void Deactivate(HWND old, HWND next) {
    if (!IsWindow(old)) return;
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    // Tested again, as the handler of the first message may have destroyed the window.
    if (IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(next, 0));
}

}  // namespace

HWND EnabledPopupOf(HWND owner) {
    const auto& order = ZOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it == owner || !IsWindowVisible(*it) || !IsWindowEnabled(*it)) continue;
        // Climbs the whole chain of owners, so a dialog opened by another dialog of this owner
        // counts too.
        for (Window* w = FindWindowRecord(*it); w && w->owner; w = FindWindowRecord(w->owner))
            if (w->owner == owner) return *it;
    }
    return 0;
}

void WindowHiddenOrGone(HWND hwnd) {
    FocusState& s = State();
    if (s.focus == hwnd || IsChild(hwnd, s.focus)) {
        HWND old = s.focus;
        // Cleared before the message goes out, so a handler that asks for the focus no longer
        // finds the old window.
        s.focus = 0;
        if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    if (s.active == hwnd) {
        HWND next = NextToActivate(hwnd);
        Deactivate(hwnd, next);
        // Cleared before the next window is activated, or SetActiveWindow would deactivate this
        // one a second time.
        s.active = 0;
        if (next) SetActiveWindow(next);
    }
    if (s.lastActive == hwnd) s.lastActive = 0;
}

// Unlike WindowHiddenOrGone, this sends no messages and activates no successor.
void ForgetFocus(HWND hwnd) {
    FocusState& s = State();
    if (s.focus == hwnd || IsChild(hwnd, s.focus)) s.focus = 0;
    if (s.active == hwnd) s.active = 0;
    if (s.lastActive == hwnd) s.lastActive = 0;
}

void ActivationLost() {
    FocusState& s = State();
    if (!s.appActive) return;
    HWND old = s.active;
    // Saved before the state is cleared; ActivationGained returns to this window if it still
    // exists and is visible.
    s.lastActive = old;
    if (s.focus) {
        HWND f = s.focus;
        s.focus = 0;
        SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
    Deactivate(old, 0);
    s.active = 0;
    s.appActive = false;
    SendActivateApp(false);
}

void ActivationGained() {
    FocusState& s = State();
    if (s.appActive) return;
    HWND back = s.lastActive;
    if (!IsWindow(back) || !IsWindowVisible(back)) back = NextToActivate(0);
    // SetActiveWindow sets appActive and sends WM_ACTIVATEAPP. With no window to activate, the
    // program stays inactive.
    if (back) SetActiveWindow(back);
}

}  // namespace platform

using namespace platform;

HWND WINAPI GetFocus() {
    if (!IsWindow(State().focus)) State().focus = 0;
    return State().focus;
}

HWND WINAPI SetFocus(HWND hwnd) {
    FocusState& s = State();
    HWND old = GetFocus();
    if (hwnd && !IsWindow(hwnd)) return old;
    if (hwnd == old) return old;
    if (hwnd) {
        Window* top = TopLevelOf(hwnd);
        // Activation comes before focus, so the focus never goes to a window outside the active
        // top-level one without that changing first.
        if (top && top->handle != s.active) {
            SetActiveWindow(top->handle);
            // Activation may have put the focus somewhere already.
            old = GetFocus();
            if (old == hwnd) return old;
        }
    }
    s.focus = hwnd;
    if (old) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    // The handler of WM_KILLFOCUS may have moved the focus on; then this window must not be told
    // that it has it.
    if (hwnd && s.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND WINAPI GetActiveWindow() {
    if (!IsWindow(State().active)) State().active = 0;
    return State().active;
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
    FocusState& s = State();
    HWND old = GetActiveWindow();
    // A child stands for the top-level window around it.
    Window* w = TopLevelOf(hwnd);
    if (!w) return old;
    hwnd = w->handle;
    if (hwnd == old) {
        BringToTop(hwnd);
        return old;
    }
    Deactivate(old, hwnd);
    // A focus already inside the new window stays; one elsewhere is taken away before the
    // activation.
    if (s.focus && !IsChild(hwnd, s.focus) && s.focus != hwnd) {
        HWND f = s.focus;
        s.focus = 0;
        SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
    // Set before the messages below, whose default handling calls SetFocus and must find this
    // window active.
    s.active = hwnd;
    BringToTop(hwnd);
    if (!s.appActive) {
        s.appActive = true;
        SendActivateApp(true);
    }
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    // An earlier handler may have activated another window, which then has had its own
    // WM_ACTIVATE.
    if (IsWindow(hwnd) && s.active == hwnd) SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old, 0));
    return old;
}
