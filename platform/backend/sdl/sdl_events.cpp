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
#include "sdl_keyboard.h"
#include "sdl_signals.h"
#include "sdl_window.h"
#include "sdl_x11.h"

namespace platform {

namespace {

struct EventState {
    std::deque<InputEvent> ready;
    bool active = false;  // one of our windows has the keyboard focus
};

EventState state;

void Push(InputEvent::Kind kind, auto&& fill) {
    InputEvent e;
    e.kind = kind;
    fill(e);
    state.ready.push_back(e);
}
void Push(InputEvent::Kind kind) {
    Push(kind, [](InputEvent&) {});
}

// Window-relative positions become screen positions.
void ScreenPoint(Uint32 windowId, int x, int y, InputEvent& e) {
    int ox = 0, oy = 0;
    if (SdlWindowScreenOrigin(windowId, &ox, &oy)) {
        e.x = ox + x;
        e.y = oy + y;
        return;
    }
    SdlGetCursor(&e.x, &e.y);
}

int ButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

struct Batch {
    bool focusChanged = false;
    bool screenMayHaveChanged = false;
};

void Translate(const SDL_Event& ev, Batch& batch) {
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
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: batch.focusChanged = true; break;
        case SDL_WINDOWEVENT_EXPOSED: SdlWindowExposed(ev.window.windowID); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: batch.screenMayHaveChanged = true; break;
        default: break;
        }
        break;
    case SDL_DISPLAYEVENT: batch.screenMayHaveChanged = true; break;
    case SDL_QUIT: Push(Kind::Quit); break;
    default: break;
    }
}

// Moves everything SDL and the signal pipe have into the ready queue.
void Drain() {
    if (SdlSignalsTake()) Push(InputEvent::Kind::Quit);
    Batch batch;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev, batch);
    if (batch.focusChanged) {
        SdlWindowsHoldInput();
        // Focus moving between our own windows is no change of activation.
        bool active = SDL_GetKeyboardFocus() != nullptr;
        if (active != state.active)
            Push(active ? InputEvent::Kind::ActivationGained : InputEvent::Kind::ActivationLost);
        state.active = active;
    }
    if (batch.screenMayHaveChanged && SdlScreenRefresh()) Push(InputEvent::Kind::ScreenChanged);
}

}  // namespace

uint64_t SdlNow() {
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SdlEventsReset() { state = EventState{}; }

void SdlWait(uint64_t deadline) {
    for (;;) {
        Drain();
        if (!state.ready.empty()) return;
        // Events that Xlib read along with a reply wait in its queue, and
        // the descriptor would not show them.
        if (SdlX11FlushAndCheckQueued()) continue;
        uint64_t now = SdlNow();
        if (deadline != UINT64_MAX && now >= deadline) return;
        int timeout = deadline == UINT64_MAX ? -1 : int(std::min<uint64_t>(deadline - now, INT_MAX));

        // SDL's own wait polls every millisecond in many set-ups; block on
        // the X connection and the signal pipe instead. Without a window
        // there is no connection yet and nothing but a signal can come.
        pollfd fds[2];
        nfds_t count = 0;
        if (int fd = SdlX11ConnectionFd(); fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
        if (int fd = SdlSignalsFd(); fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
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
