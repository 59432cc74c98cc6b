#include "sdl_events.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <deque>

#include "sdl_cursor.h"
#include "sdl_display.h"
#include "sdl_grab.h"
#include "sdl_keyboard.h"
#include "sdl_signals.h"
#include "sdl_watch.h"
#include "sdl_window.h"
#include "sdl_x11.h"

namespace platform {

namespace {

// SDL events taken in one go; the rest wait in SDL's queue, so that a flood
// cannot keep the program inside one drain.
constexpr int MaxEventsPerDrain = 1024;

struct EventState {
    std::deque<InputEvent> ready;
    bool active = false;  // one of our windows has the keyboard focus
};

EventState state;

bool Droppable(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    return (e.kind == Kind::KeyDown && e.repeat) || e.kind == Kind::Char || e.kind == Kind::MouseMove;
}

void Enqueue(const InputEvent& e) {
    auto& q = state.ready;
    if (e.kind == InputEvent::Kind::MouseMove && !q.empty() && q.back().kind == InputEvent::Kind::MouseMove) {
        q.back() = e;
        return;
    }
    if (q.size() >= SdlMaxReadyEvents) {
        auto oldest = std::find_if(q.begin(), q.end(), Droppable);
        if (oldest != q.end())
            q.erase(oldest);
        else
            q.pop_front();
    }
    q.push_back(e);
}

void Push(InputEvent::Kind kind, auto&& fill) {
    InputEvent e;
    e.kind = kind;
    fill(e);
    Enqueue(e);
}
void Push(InputEvent::Kind kind) {
    Push(kind, [](InputEvent&) {});
}

// Window-relative positions become screen positions.
void ScreenPoint(Uint32 windowId, int x, int y, InputEvent& e) {
    if (!SdlWindowScreenPoint(windowId, x, y, &e.x, &e.y)) SdlGetCursor(&e.x, &e.y);
}

int ButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

void Translate(const SDL_Event& ev, SdlWatchNews& news) {
    using Kind = InputEvent::Kind;
    switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Push(ev.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, [&](InputEvent& e) {
            e.vk = SdlVirtualKey(ev.key.keysym);
            e.repeat = ev.key.repeat != 0;
        });
        break;
    case SDL_TEXTINPUT:
        for (char c : SdlAnsiFromText(ev.text.text)) Push(Kind::Char, [&](InputEvent& e) { e.ch = BYTE(c); });
        break;
    case SDL_MOUSEMOTION:
        Push(Kind::MouseMove, [&](InputEvent& e) { ScreenPoint(ev.motion.windowID, ev.motion.x, ev.motion.y, e); });
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int b = ButtonIndex(ev.button.button); b >= 0)
            Push(ev.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp, [&](InputEvent& e) {
                e.button = b;
                ScreenPoint(ev.button.windowID, ev.button.x, ev.button.y, e);
            });
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) SdlWindowExposed(ev.window.windowID);
        break;
    case SDL_DISPLAYEVENT: news.monitors = true; break;
    case SDL_QUIT: Push(Kind::Quit); break;
    default: break;
    }
}

void Follow(const SdlWatchNews& news) {
    if (news.monitors) {
        SdlScreenChange change = SdlScreenRefresh(SdlX11Own());
        if (change.any()) SdlWindowsFollowScreen();
        if (change.primary) Push(InputEvent::Kind::ScreenChanged);
    }
    if (news.ungrab) SdlGrabMayBeLost();
    if (news.destroyed) SdlWindowsRecreate();
    if (news.unmapped) SdlWindowsRemap();
    if (news.stacking || news.unmapped || news.destroyed) SdlWindowsRestack();
    if (news.focus || news.ungrab) {
        // Focus moving between our own windows is no change of activation.
        bool active = SdlWindowsHoldInput();
        if (active != state.active) Push(active ? InputEvent::Kind::ActivationGained : InputEvent::Kind::ActivationLost);
        state.active = active;
    }
}

// Moves everything SDL, the watch and the signal pipe have into the ready
// queue.
void Drain() {
    if (SdlSignalsTake()) Push(InputEvent::Kind::Quit);
    SdlWatchNews news;
    SDL_Event ev;
    for (int i = 0; i < MaxEventsPerDrain && SDL_PollEvent(&ev); ++i) Translate(ev, news);
    news |= SdlWatchTake();
    Follow(news);
}

}  // namespace

uint64_t SdlNow() {
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SdlEventsReset() { state = EventState{}; }

void SdlEventsFollowWatch() { Follow(SdlWatchTake()); }

void SdlWait(uint64_t deadline) {
    for (;;) {
        Drain();
        if (!state.ready.empty()) return;
        // Events that Xlib read along with a reply wait in its queue, and
        // the descriptor would not show them.
        if (SdlX11FlushAndCheckQueued() || SdlWatchQueued()) continue;
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) continue;
        uint64_t now = SdlNow();
        if (deadline != UINT64_MAX && now >= deadline) return;
        int timeout = deadline == UINT64_MAX ? -1 : int(std::min<uint64_t>(deadline - now, INT_MAX));

        // SDL's own wait polls every millisecond in many set-ups; block on
        // the X connections and the signal pipe instead. Without a window
        // there is no connection of SDL's yet.
        pollfd fds[3];
        nfds_t count = 0;
        for (int fd : {SdlX11ConnectionFd(), SdlWatchFd(), SdlSignalsFd()})
            if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
        int n = ::poll(fds, count, timeout);
        if (n == 0) return;
        if (n < 0 && errno != EINTR) return;
    }
}

bool SdlPoll(InputEvent* event) {
    if (state.ready.empty()) Drain();
    if (state.ready.empty()) return false;
    *event = state.ready.front();
    state.ready.pop_front();
    return true;
}

}  // namespace platform
