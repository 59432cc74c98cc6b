/*
 * Turns X events, signals and input passed on by a guard into a queue of InputEvents that X11Poll
 * hands out one by one. X11EventsDrain reads in batches: Handle translates an event at once or
 * leaves a flag, and after the batch the flags for monitors and focus are followed and the lock is
 * put right. X11Wait repeats the drain and sleeps in poll until something is queued or the
 * deadline passes. The queue, the held keys and the flags share one static state, which
 * X11EventsReset clears.
 */
#include "backend/x11/x11_events.h"

#include <poll.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_cover.h"
#include "backend/x11/x11_grab.h"
#include "backend/x11/x11_guard.h"
#include "backend/x11/x11_host.h"
#include "backend/x11/x11_keyboard.h"
#include "backend/x11/x11_mirror.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_natives.h"
#include "backend/x11/x11_present.h"
#include "backend/x11/x11_signals.h"

namespace platform {

namespace {

// Events handled in one go; the rest wait, so that a flood cannot keep the
// program inside one drain.
constexpr int MaxEventsPerDrain = 1024;

struct EventState {
    std::deque<InputEvent> ready;
    // Indexed by X keycode, which is one byte, so 256 bits cover each value.
    std::bitset<256> keysDown;
    // The activation last reported, against which FollowFocus compares.
    bool active = false;  // one of our windows has the keyboard focus
    bool focusNews = false;
    bool monitorNews = false;
    bool morePending = false;  // the last drain left events in xcb's queue
};

EventState state;

// A lock shows: this process's own, or the guard's it draws for.
bool Covering() { return X11CoverNative() != nullptr; }

// fill sets the fields that belong to the kind; the others keep the defaults of InputEvent.
void PushKind(InputEvent::Kind kind, auto&& fill) {
    InputEvent e;
    e.kind = kind;
    fill(e);
    X11PushEvent(e);
}

void Key(const xcb_key_press_event_t& ev, bool press) {
    X11Key key = X11TranslateKey(ev.detail, ev.state, press);
    // A press counts as a repeat when no release came since the last one: press, press gives
    // false, then true. The old bit must be read before the next line overwrites it.
    bool repeat = press && state.keysDown[ev.detail];
    state.keysDown[ev.detail] = press;
    PushKind(press ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, [&](InputEvent& e) {
        e.vk = key.vk;
        e.repeat = repeat;
    });
    // One Char event per byte, after the KeyDown, so text of two bytes arrives as two events.
    for (char c : key.text) PushKind(InputEvent::Kind::Char, [&](InputEvent& e) { e.ch = BYTE(c); });
}

void Pointer(InputEvent::Kind kind, xcb_window_t window, int ex, int ey, int rx, int ry, int button) {
    PushKind(kind, [&](InputEvent& e) {
        X11ScreenPoint(window, ex, ey, rx, ry, &e.x, &e.y);
        e.button = button;
    });
}

// X numbers the buttons left 1, middle 2, right 3; the result is left 0, right 1, middle 2. Handle
// drops the -1.
int ButtonIndex(uint8_t detail) {
    switch (detail) {
    case 1:
        return 0;
    case 3:
        return 1;
    case 2:
        return 2;
    default:
        return -1;  // the wheel and the rest
    }
}

bool IsLockWindow(xcb_window_t w) { return X11IsLockWindow(w); }

void ClientMessage(const xcb_client_message_event_t& ev) {
    // Nothing another client says changes the lock.
    if (IsLockWindow(ev.window) || ev.format != 32) return;
    X11Native* n = X11FindNativeById(ev.window);
    if (!n || ev.window != n->id || ev.type != X11Atom(X11AtomId::WmProtocols)) return;
    xcb_atom_t protocol = ev.data.data32[0];
    if (protocol == X11Atom(X11AtomId::WmDeleteWindow)) {
        HWND hwnd = n->hwnd;
        // Only reports the wish; the window stays until the receiver of the event acts on it.
        PushKind(InputEvent::Kind::Close, [&](InputEvent& e) { e.hwnd = hwnd; });
    } else if (protocol == X11Atom(X11AtomId::NetWmPing)) {
        // A window manager's ping is answered by sending the same message to the root with only
        // its window field changed.
        xcb_client_message_event_t reply = ev;
        reply.window = X11Root();
        xcb_send_event(X11C(), 0, X11Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&reply));
    }
}

void Handle(const xcb_generic_event_t* ev) {
    const uint8_t type = ev->response_type & 0x7F;
    // Made up by another client (SendEvent), not by the server.
    const bool madeUp = (ev->response_type & 0x80) != 0;
    const bool covering = Covering();
    if (X11Hosted()) {
        // The host's window: its size and its end are all that matter.
        if (type == XCB_CONFIGURE_NOTIFY &&
            reinterpret_cast<const xcb_configure_notify_event_t*>(ev)->window == X11HostWindow())
            state.monitorNews = true;
        if (type == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(ev)->window == X11HostWindow()) {
            // The stream buffers are written out by hand, since _Exit skips that along with the
            // destructors.
            std::fflush(nullptr);
            std::_Exit(0);
        }
        // These are the event codes 2 to 6: keys, buttons and motion. A hosted program takes none
        // of them as input.
        if (type >= XCB_KEY_PRESS && type <= XCB_MOTION_NOTIFY) return;
    }
    switch (type) {
    // Errors of unchecked requests arrive in the event stream with type 0.
    case 0:
        X11ReportError(reinterpret_cast<const xcb_generic_error_t*>(ev));
        return;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        // Input from SendEvent is taken while no lock shows and dropped while one does; buttons
        // and motion follow the same rule.
        if (madeUp && covering) return;
        Key(*reinterpret_cast<const xcb_key_press_event_t*>(ev), type == XCB_KEY_PRESS);
        return;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        if (madeUp && covering) return;
        auto& b = *reinterpret_cast<const xcb_button_press_event_t*>(ev);
        int index = ButtonIndex(b.detail);
        if (index >= 0)
            Pointer(type == XCB_BUTTON_PRESS ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, b.event,
                    b.event_x, b.event_y, b.root_x, b.root_y, index);
        return;
    }
    case XCB_MOTION_NOTIFY: {
        if (madeUp && covering) return;
        auto& m = *reinterpret_cast<const xcb_motion_notify_event_t*>(ev);
        Pointer(InputEvent::Kind::MouseMove, m.event, m.event_x, m.event_y, m.root_x, m.root_y, 0);
        return;
    }
    case XCB_EXPOSE: {
        auto& e = *reinterpret_cast<const xcb_expose_event_t*>(ev);
        // The event gives a size and the box wants far edges: x 10 with width 20 becomes 10 to 30.
        X11Box box{e.x, e.y, e.x + e.width, e.y + e.height};
        if (!X11MirrorExposed(e.window, box)) X11NativeExposed(e.window, box);
        return;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        X11LockFollow(ev);
        // Only a flag, so a burst of focus events leads to one look at the focus in FollowFocus.
        state.focusNews = true;
        return;
    case XCB_MAP_NOTIFY: {
        X11LockFollow(ev);
        auto& m = *reinterpret_cast<const xcb_map_notify_event_t*>(ev);
        // The two are equal when the window itself reports, and differ when its parent does, so
        // the change is not passed on twice.
        if (m.event == m.window) X11NativeMapped(m.window, true);
        return;
    }
    case XCB_UNMAP_NOTIFY: {
        X11LockFollow(ev);
        auto& u = *reinterpret_cast<const xcb_unmap_notify_event_t*>(ev);
        // An unmapped lock window is mapped again by X11LockHold, so it is not recorded as hidden.
        if (!IsLockWindow(u.window) && u.event == u.window) X11NativeMapped(u.window, false);
        return;
    }
    case XCB_REPARENT_NOTIFY: {
        X11LockFollow(ev);
        auto& r = *reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
        if (!IsLockWindow(r.window) && r.event == r.window) X11NativeReparented(r.window, r.parent);
        return;
    }
    case XCB_DESTROY_NOTIFY: {
        auto& d = *reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
        if (d.event != d.window) return;
        if (!X11MirrorDestroyed(d.window)) X11NativeDestroyed(d.window);
        return;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_CIRCULATE_NOTIFY:
        X11LockFollow(ev);
        return;
    case XCB_CLIENT_MESSAGE:
        ClientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(ev));
        return;
    case XCB_MAPPING_NOTIFY:
        X11KeyboardChanged();
        return;
    default:
        break;
    }
    // The codes of extension events are set by the server at run time, so they are compared here
    // and not in the switch. What is left goes to the lock, which looks for shape changes.
    if (X11IsMonitorEvent(ev->response_type)) {
        state.monitorNews = true;
    } else if (X11IsXkbEvent(ev->response_type)) {
        X11KeyboardChanged();
    } else {
        X11LockFollow(ev);
    }
}

void FollowFocus() {
    if (!state.focusNews) return;
    state.focusNews = false;
    // While the lock shows, the focus is the lock's, whoever takes it.
    if (Covering()) return;
    bool active = X11FocusIsOurs();
    // Compares the outcome, not the single events: focus that leaves and returns within one batch
    // reports nothing.
    if (active != state.active)
        PushKind(active ? InputEvent::Kind::ActivationGained : InputEvent::Kind::ActivationLost, [](InputEvent&) {});
    state.active = active;
}

void FollowMonitors() {
    if (!state.monitorNews) return;
    state.monitorNews = false;
    X11MonitorChange change = X11MonitorsRefresh();
    // Any change makes the windows follow, but only one of the primary monitor is reported. The
    // windows are adjusted before the event is queued.
    if (change.any()) X11NativesFollowScreen();
    if (change.primary) PushKind(InputEvent::Kind::ScreenChanged, [](InputEvent&) {});
}

// Input the guard read for us: as if our own connection had read it.
void FromGuard(const uint8_t* event) { Handle(reinterpret_cast<const xcb_generic_event_t*>(event)); }

}  // namespace

// Milliseconds of a steady clock, so setting the system's time does not move a deadline.
// Comparable only with other values from here.
uint64_t X11Now() {
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void X11EventsReset() { state = EventState{}; }

// Events wait here only until the core polls them: its input queue merges
// the movements and holds a flood within bounds.
void X11PushEvent(const InputEvent& e) { state.ready.push_back(e); }

void X11EventsDrain() {
    if (!X11Connected()) return;
    if (X11SignalsTake()) PushKind(InputEvent::Kind::Quit, [](InputEvent&) {});
    if (X11GuardTake(FromGuard)) X11NativesAdoptGuard();
    xcb_connection_t* c = X11C();
    int handled = 0;
    // Answering one event may read more of them along with a reply.
    for (int round = 0; round < 4; ++round) {
        while (handled < MaxEventsPerDrain) {
            // Does not block. Null can also mean a broken connection, hence the check after the
            // loop.
            xcb_generic_event_t* ev = xcb_poll_for_event(c);
            if (!ev) break;
            Handle(ev);
            free(ev);
            ++handled;
        }
        X11CheckConnection();
        // Done once per batch, so a hundred configure events cost one round of questions to the
        // server.
        FollowMonitors();
        FollowFocus();
        X11LockHold();
        if (handled >= MaxEventsPerDrain) break;
        // Looks only at what xcb has already read, such as events that came with the replies to
        // the three calls above. Finding one starts another round; finding none ends the drain.
        xcb_generic_event_t* queued = xcb_poll_for_queued_event(c);
        if (!queued) break;
        Handle(queued);
        free(queued);
        ++handled;
    }
    // Tells X11Wait to drain again instead of sleeping, as poll would not show events that xcb has
    // already read.
    state.morePending = handled >= MaxEventsPerDrain;
}

// Returns when an event is ready, the deadline has passed or poll fails. UINT64_MAX means no
// deadline.
void X11Wait(uint64_t deadline) {
    for (;;) {
        X11EventsDrain();
        if (!state.ready.empty()) return;
        const uint64_t now = X11Now();
        // Tested after the drain, so a deadline already past still gets the waiting events read,
        // and before morePending, so a flood cannot outlast it.
        if (deadline != UINT64_MAX && now >= deadline) return;
        if (state.morePending) continue;
        // Time to wait is time to read the key tables, before a key needs them.
        if (deadline == UINT64_MAX || deadline > now + 10) X11KeyboardPrepare();
        // The lock's check falls due even when nothing happens.
        const uint64_t until = std::min(deadline, X11LockHold());
        // Requests still in the buffer would not reach the server during the sleep.
        xcb_flush(X11C());
        // Events that came in with the replies above wait in xcb's queue,
        // where the connection's descriptor does not show them.
        if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(X11C())) {
            Handle(queued);
            free(queued);
            // The event may have queued input or marked the lock, so the loop starts over before
            // sleeping.
            continue;
        }
        // poll takes -1 as endless. Until 1500 at 1200 gives 300, a time already past gives 0, and
        // INT_MAX bounds the cast.
        int timeout = until == UINT64_MAX ? -1 : int(std::min<uint64_t>(until > now ? until - now : 0, INT_MAX));
        pollfd fds[3];
        nfds_t count = 0;
        // Negative descriptors are left out. The signal and guard descriptors end the sleep so
        // that the next drain can take what they announce.
        for (int fd : {xcb_get_file_descriptor(X11C()), X11SignalsFd(), X11GuardFd()})
            if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
        int n = ::poll(fds, count, timeout);
        // An interrupted poll goes round again, and the drain looks for a signal first.
        if (n < 0 && errno != EINTR) return;
    }
}

bool X11Poll(InputEvent* event) {
    // Drains only when the queue is empty, so a batch is handed out without asking the server in
    // between.
    if (state.ready.empty()) X11EventsDrain();
    if (state.ready.empty()) return false;
    *event = state.ready.front();
    state.ready.pop_front();
    return true;
}

}  // namespace platform
