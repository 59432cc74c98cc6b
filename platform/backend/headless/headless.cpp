/*
 * Stands in for a real display so that a test can drive the program without waiting in real time.
 * The input functions append events to one queue, which Poll empties from the front; when it is
 * empty, Wait runs the next queued step or moves the clock to the deadline. The backend table and
 * the test's functions share a single State, so what a step changes is there when the program
 * looks again. Install must hand over the table before the program runs.
 */
#include "backend/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "controls/register.h"
#include "core/backend.h"
#include "core/present.h"
#include "win16.h"

namespace headless {

namespace {

// The meaning of time depends on when: a clock reading for At, a delay in milliseconds for After,
// and unused for Idle.
struct ScriptStep {
    enum class When { Idle, At, After } when;
    uint64_t time;
    std::function<void()> action;
};

struct State {
    int width = 640, height = 480;
    uint64_t clock = 0;
    // Clock reading at which the latest step began, before any Advance inside it; After steps
    // count from here.
    uint64_t lastStepTime = 0;
    // Wall time in seconds that belongs to clock 0.
    int64_t wallBase = 1'700'000'000;
    std::deque<platform::InputEvent> events;
    std::deque<ScriptStep> steps;
    int cursorX = 0, cursorY = 0;
    bool cursorVisible = true;
    platform::Surface desktop;
    bool haveDesktop = false;
    int presents = 0;
};

State& S() {
    static State s;
    return s;
}

void Push(platform::InputEvent ev) { S().events.push_back(ev); }

bool Open(std::string*) { return true; }
void Close() {}
uint64_t NowMs() { return S().clock; }
int64_t WallTime() { return S().wallBase + int64_t(S().clock / 1000); }

// With an event already queued this returns at once and leaves the clock and the steps alone.
void Wait(uint64_t deadline) {
    State& s = S();
    while (s.events.empty()) {
        if (s.steps.empty()) {
            // UINT64_MAX stands for no deadline, so with no steps either nothing could ever end
            // the wait.
            if (deadline == UINT64_MAX) {
                std::fprintf(stderr,
                             "headless: the program waits for input and the test gives none "
                             "(clock at %llu ms)\n",
                             (unsigned long long)s.clock);
                std::abort();
            }
            s.clock = std::max(s.clock, deadline);
            return;
        }
        ScriptStep& step = s.steps.front();
        uint64_t at = s.clock;
        // A time already past does not turn the clock back: at clock 500, a step set for 300 runs
        // at 500.
        if (step.when == ScriptStep::When::At) at = std::max(s.clock, step.time);
        // With the last step begun at 1000 and a delay of 200, the step runs at 1200, or at once
        // if the clock is already at 1300.
        if (step.when == ScriptStep::When::After) at = std::max(s.clock, s.lastStepTime + step.time);
        // The comparison is strict, so a step due exactly at the deadline runs before the timer is
        // served.
        if (deadline != UINT64_MAX && deadline < at) {
            // A timer falls due before the step's time.
            s.clock = std::max(s.clock, deadline);
            return;
        }
        s.clock = at;
        // The action is moved out and its entry removed before the call, because the action may
        // itself call ClearSteps, which would destroy a function still running.
        auto action = std::move(step.action);
        s.steps.pop_front();
        s.lastStepTime = s.clock;
        action();
        // The step may have posted messages or started timers as well as
        // given input: the program looks again before the next step.
        return;
    }
}

bool Poll(platform::InputEvent* ev) {
    State& s = S();
    if (s.events.empty()) return false;
    *ev = s.events.front();
    s.events.pop_front();
    return true;
}

void ScreenSize(int* w, int* h) {
    *w = S().width;
    *h = S().height;
}

void GetCursor(int* x, int* y) {
    *x = S().cursorX;
    *y = S().cursorY;
}

void SetCursor(int x, int y) {
    S().cursorX = std::clamp(x, 0, S().width - 1);
    S().cursorY = std::clamp(y, 0, S().height - 1);
}

void ShowCursor(bool visible) { S().cursorVisible = visible; }

// Nothing is drawn here; Screen composes the picture when a test asks for it.
void Present(const std::vector<platform::WindowView>&) { ++S().presents; }

// The desktop is copied, not moved out, so later calls can still deliver it.
bool CaptureScreen(platform::Surface* out) {
    if (!S().haveDesktop) return false;
    *out = S().desktop;
    return true;
}

// The entries are positional and must keep the order of the members of platform::Backend.
const platform::Backend backend{
    "headless", Open,      Close,     NowMs,      WallTime, Wait,          Poll,
    ScreenSize, GetCursor, SetCursor, ShowCursor, Present,  CaptureScreen,
};

WORD VirtualKeyOf(unsigned char ch) {
    // Both cases of a letter share one key: 'a' is 0x61 and becomes 0x41, the code of 'A'.
    if (ch >= 'a' && ch <= 'z') return WORD(ch - 0x20);
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
    if (ch == ' ') return VK_SPACE;
    return 0xBA;  // a key of the punctuation block
}

}  // namespace

void Install(int width, int height) {
    State& s = S();
    s.width = width;
    s.height = height;
    platform::SetBackend(&backend);
    platform::controls::InstallSystemControls();
}

// The new size holds at once, while the program hears of it only when it polls the event.
void SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::ScreenChanged;
    Push(ev);
}

void SetDesktop(const platform::Surface& pixels) {
    S().desktop = pixels;
    S().haveDesktop = true;
}

// Takes off the seconds already run, so that WallTime gives the wanted value now: at clock 5000,
// setting 100 stores 95, and 95 + 5 is 100.
void SetWallTime(int64_t seconds) { S().wallBase = seconds - int64_t(S().clock / 1000); }

uint64_t Now() { return S().clock; }
// Only the clock moves; steps and timers that fall due meanwhile wait until the program looks
// again.
void Advance(uint64_t ms) { S().clock += ms; }

void Step(std::function<void()> action) { S().steps.push_back({ScriptStep::When::Idle, 0, std::move(action)}); }
void StepAt(uint64_t time, std::function<void()> action) {
    S().steps.push_back({ScriptStep::When::At, time, std::move(action)});
}
void StepAfter(uint64_t delay, std::function<void()> action) {
    S().steps.push_back({ScriptStep::When::After, delay, std::move(action)});
}
void ClearSteps() { S().steps.clear(); }
size_t StepsLeft() { return S().steps.size(); }

void KeyDown(WORD vk, bool repeat) {
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::KeyDown;
    ev.vk = vk;
    ev.repeat = repeat;
    Push(ev);
}

void KeyUp(WORD vk) {
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::KeyUp;
    ev.vk = vk;
    Push(ev);
}

void Key(WORD vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void Char(unsigned char ch) {
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::Char;
    ev.ch = ch;
    Push(ev);
}

void Type(const std::string& text) {
    // The unsigned type keeps characters above 0x7F from turning negative before they are compared
    // or sent.
    for (unsigned char ch : text) {
        WORD vk = VirtualKeyOf(ch);
        KeyDown(vk);
        Char(ch);
        KeyUp(vk);
    }
}

void MouseMove(int x, int y) {
    SetCursor(x, y);
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::MouseMove;
    // The position is read back after SetCursor has clamped it: on a 640-wide screen, x = 700 is
    // reported as 639.
    ev.x = S().cursorX;
    ev.y = S().cursorY;
    Push(ev);
}

void ButtonDown(int button, int x, int y) {
    SetCursor(x, y);
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::ButtonDown;
    ev.button = button;
    ev.x = S().cursorX;
    ev.y = S().cursorY;
    Push(ev);
}

void ButtonUp(int button, int x, int y) {
    SetCursor(x, y);
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::ButtonUp;
    ev.button = button;
    ev.x = S().cursorX;
    ev.y = S().cursorY;
    Push(ev);
}

void Click(int button, int x, int y) {
    ButtonDown(button, x, y);
    ButtonUp(button, x, y);
}

void LoseActivation() {
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::ActivationLost;
    Push(ev);
}

void GainActivation() {
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::ActivationGained;
    Push(ev);
}

void RequestQuit() {
    platform::InputEvent ev;
    ev.kind = platform::InputEvent::Kind::Quit;
    Push(ev);
}

// Only queues the event; the window itself is not touched here.
void CloseFromOutside(HWND hwnd) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Close;
    e.hwnd = hwnd;
    Push(e);
}

POINT Cursor() { return POINT{int16_t(S().cursorX), int16_t(S().cursorY)}; }
bool CursorVisible() { return S().cursorVisible; }

platform::Surface Screen() {
    platform::Surface out;
    platform::ComposeScreen(&out);
    return out;
}

int PresentCount() { return S().presents; }

}  // namespace headless
