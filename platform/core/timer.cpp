// Window timers: SetTimer and KillTimer. A timer that falls due marks itself
// pending; GetMessage turns a pending timer into one WM_TIMER, so that ticks
// never pile up while the program is busy. The period is 32 bits wide.
#include "core/timer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/counters.h"
#include "core/backend.h"
#include "win16.h"

namespace platform {

namespace {

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    DWORD period = 0;
    uint64_t due = 0;
    bool pending = false;
    TIMERPROC proc = nullptr;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}

uint64_t Now() { return CurrentBackend().now(); }

void Refresh(Timer& t, uint64_t now) {
    if (now < t.due) return;
    t.pending = true;
    // Counting starts again when the timer falls due, not when its message
    // is taken; missed periods are not made up.
    uint64_t period = std::max<DWORD>(t.period, 1);
    t.due += period * ((now - t.due) / period + 1);
}

}  // namespace

int LiveTimerCount() { return int(Timers().size()); }
[[maybe_unused]] static const bool timersReported = ReportLiveCount(&LiveCounts::timers, LiveTimerCount);

void KillWindowTimers(HWND hwnd) {
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

uint64_t NextTimerDue() {
    uint64_t next = UINT64_MAX;
    for (const Timer& t : Timers()) next = std::min(next, t.pending ? Now() : t.due);
    return next;
}

bool TakeDueTimer(MSG* msg, bool remove) {
    uint64_t now = Now();
    for (Timer& t : Timers()) Refresh(t, now);
    // The longest-pending first keeps two timers from starving each other.
    Timer* pick = nullptr;
    for (Timer& t : Timers())
        if (t.pending && (!pick || t.due < pick->due)) pick = &t;
    if (!pick) return false;
    if (remove) pick->pending = false;
    *msg = MSG{};
    msg->hwnd = pick->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = pick->id;
    msg->lParam = (LPARAM)pick->proc;
    return true;
}

}  // namespace platform

using namespace platform;

UINT WINAPI SetTimer(HWND hwnd, UINT id, DWORD elapse, TIMERPROC proc) {
    if (hwnd && !IsWindow(hwnd)) return 0;
    auto& timers = Timers();
    if (!hwnd) {
        // Timers without a window get a number of their own.
        UINT fresh = 1;
        while (std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == fresh; }))
            ++fresh;
        id = fresh;
    }
    for (Timer& t : timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.period = elapse;
            t.due = Now() + elapse;
            t.proc = proc;
            return id ? id : 1;
        }
    }
    if (timers.size() >= 32) return 0;  // as few as the system of the time had
    timers.push_back(Timer{hwnd, id, elapse, Now() + elapse, false, proc});
    return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT id) {
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}
