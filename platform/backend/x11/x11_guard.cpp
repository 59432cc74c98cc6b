/*
 * Two sides of one lock, joined by a socket pair. The guard's loop in X11RunGuard takes X events,
 * passes real input on, fits the windows to the monitors and then reads the drawing process's
 * messages and the signals; StartChild, ChildEnded and `restartAt` form the circle that brings a
 * dead drawing process back. The other side finds its socket through an environment variable,
 * waits in X11GuardedOpen for the first window list and afterwards empties the socket with
 * X11GuardTake. Both exchange the fixed-size Message; `guard` holds the one side's state, `drawer`
 * the other's.
 */
#include "backend/x11/x11_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/randr.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_cursor.h"
#include "backend/x11/x11_events.h"
#include "backend/x11/x11_grab.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_window.h"

namespace platform {

namespace {

constexpr const char* GuardFdVariable = "TESSALINE_GUARD_FD";
constexpr int MaxWindows = 16;

enum class Kind : uint32_t { Windows = 1, Event = 2, Covering = 3, Cursor = 4 };

// One message either way, whole in one packet.
struct Message {
    // The struct crosses as raw memory, so both processes must agree on its layout; the receivers
    // skip a packet shorter than the whole.
    Kind kind;
    uint32_t count;     // Windows: how many follow; Cursor: 1 when visible
    uint8_t event[32];  // Event: as the server sent it
    X11LockWindow windows[MaxWindows];
};

// Does not block: when the other side stops reading and the queue is full, the message is dropped
// instead of hanging the sender. A negative fd just gives false, which lets the guard call
// SendWindows while no drawing process runs.
bool Send(int fd, const Message& m) { return fd >= 0 && send(fd, &m, sizeof m, MSG_NOSIGNAL | MSG_DONTWAIT) >= 0; }

// ---- The guard -------------------------------------------------------------

struct Guard {
    char** argv = nullptr;
    std::vector<X11LockWindow> windows;  // bottom first, the cover last
    bool black = false;                  // drawn once: exposed parts go black
    int socket = -1;                     // to the drawing process
    pid_t child = 0;
    bool childCovered = false;
    uint64_t childStarted = 0;
    uint64_t restartAt = 0;  // 0: no restart due
    int failures = 0;
    int signalPipe[2] = {-1, -1};
    bool monitorNews = false;
};

Guard guard;

std::vector<X11LockWindow> GuardLockWindows() { return guard.windows; }

void OnSignal(int signal) {
    // A handler may interrupt code that is about to read errno, so write must not leave its own
    // there. The real work waits for TakeSignals; here only calls allowed in a signal handler are
    // made.
    int saved = errno;
    char byte = char(signal);
    [[maybe_unused]] ssize_t n = write(guard.signalPipe[1], &byte, 1);
    errno = saved;
}

void SetSignals() {
    if (pipe2(guard.signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) guard.signalPipe[0] = guard.signalPipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGCHLD}) sigaction(s, &sa, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Ignored signals stay ignored across an exec, so the drawing process starts with these
    // ignored as well; StartChild resets only the three caught ones.
    for (int s : {SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGVTALRM, SIGPROF,
                  SIGXCPU, SIGXFSZ, SIGPOLL})
        sigaction(s, &ignore, nullptr);
}

void SendWindows() {
    Message m{};
    m.kind = Kind::Windows;
    m.count = uint32_t(std::min<size_t>(guard.windows.size(), MaxWindows));
    std::copy_n(guard.windows.begin(), m.count, m.windows);
    Send(guard.socket, m);
}

xcb_window_t MakeLockWindow(const X11Rect& place) {
    xcb_connection_t* c = X11C();
    xcb_window_t id = X11CreateWindow(X11WindowKind::Cover, place, X11LockParent());
    // Until the drawing process has drawn, the window keeps what the screen
    // showed, so that its first wipe goes over the desktop.
    if (!guard.black) {
        const uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &none);
    }
    const uint32_t cursor = X11InvisibleCursor();
    xcb_change_window_attributes(c, id, XCB_CW_CURSOR, &cursor);
    X11LockPrepareWindow(id);
    return id;
}

// A window of the lock over each monitor, the cover over the primary one;
// windows that still fit their monitor stay.
void Arrange() {
    std::vector<X11LockWindow> old = guard.windows, fresh;
    // Matches by exact rectangle and takes the match out of `old`, so two monitors with equal
    // rectangles cannot share one window. With windows over A and B and monitors now at A and C,
    // A's window stays, C gets a new one, and B's is left in `old` to be destroyed.
    auto keep = [&](const X11Rect& place) {
        auto it = std::find_if(old.begin(), old.end(), [&](const X11LockWindow& w) { return w.place == place; });
        if (it == old.end()) return X11LockWindow{MakeLockWindow(place), place};
        X11LockWindow w = *it;
        old.erase(it);
        return w;
    };
    for (const X11Rect& monitor : X11OtherMonitors()) fresh.push_back(keep(monitor));
    fresh.push_back(keep(X11Primary()));
    // Their DestroyNotify is handled only after `guard.windows` has been replaced, so Replace
    // finds no entry with that id and does not bring them back.
    for (const X11LockWindow& w : old) xcb_destroy_window(X11C(), w.id);
    guard.windows = std::move(fresh);
    for (const X11LockWindow& w : guard.windows) {
        X11LockNoteWindow(w.id);
        xcb_map_window(X11C(), w.id);
    }
    SendWindows();
}

void Replace(xcb_window_t gone) {
    for (X11LockWindow& w : guard.windows)
        if (w.id == gone) {
            // Only the id changes; the entry keeps its position, so the cover stays last in the
            // list the drawing process gets.
            w.id = MakeLockWindow(w.place);
            xcb_map_window(X11C(), w.id);
            X11LockNoteWindow(w.id);
        }
    SendWindows();
}

void GoBlack() {
    guard.black = true;
    // A new background does not repaint what is already visible; the server uses it when it next
    // clears or exposes a part, so the drawn picture stays.
    for (const X11LockWindow& w : guard.windows)
        xcb_change_window_attributes(X11C(), w.id, XCB_CW_BACK_PIXEL, &X11Screen()->black_pixel);
}

void Forward(const xcb_generic_event_t* ev) {
    Message m{};
    m.kind = Kind::Event;
    std::memcpy(m.event, ev, sizeof m.event);
    Send(guard.socket, m);
}

void Handle(const xcb_generic_event_t* ev) {
    // The top bit marks an event from SendEvent: a made-up key press (2) arrives as 0x82 and
    // splits into type 2 and `madeUp`.
    const uint8_t type = ev->response_type & 0x7F;
    const bool madeUp = (ev->response_type & 0x80) != 0;
    switch (type) {
    case 0:
        X11ReportError(reinterpret_cast<const xcb_generic_error_t*>(ev));
        return;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
        // What another client made up goes nowhere.
        if (!madeUp) Forward(ev);
        return;
    case XCB_DESTROY_NOTIFY: {
        auto& d = *reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
        // The root's SubstructureNotify can report the same end a second time; only the report
        // addressed to the window itself leads to a replacement.
        if (d.event == d.window && X11IsLockWindow(d.window)) Replace(d.window);
        return;
    }
    default:
        break;
    }
    if (X11IsMonitorEvent(ev->response_type))
        guard.monitorNews = true;
    else
        X11LockFollow(ev);
}

void StartChild() {
    guard.restartAt = 0;
    int pair[2];
    // SOCK_SEQPACKET keeps packet boundaries, on which the size checks of the receivers rest.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
        guard.restartAt = X11Now() + 1000;
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The drawing process gets its end of the pair and nothing else of
        // the guard's: the guard's connection and pipes close at the exec.
        int fd = dup(pair[1]);
        // Both ends are close-on-exec, but dup does not copy that flag, so this descriptor lives
        // through the exec and its number travels in the environment.
        char value[16];
        std::snprintf(value, sizeof value, "%d", fd);
        setenv(GuardFdVariable, value, 1);
        struct sigaction dflt {};
        dflt.sa_handler = SIG_DFL;
        for (int s : {SIGTERM, SIGINT, SIGCHLD}) sigaction(s, &dflt, nullptr);
        execv("/proc/self/exe", guard.argv);
        // Reached only when the first exec failed, as when /proc is not mounted.
        execvp(guard.argv[0], guard.argv);
        _exit(127);
    }
    // The guard keeps only its own end; otherwise each restart would leave one more descriptor
    // open.
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        guard.restartAt = X11Now() + 1000;
        return;
    }
    guard.socket = pair[0];
    guard.child = pid;
    guard.childCovered = false;
    guard.childStarted = X11Now();
    SendWindows();
}

[[noreturn]] void End(int code) {
    if (guard.child > 0) {
        kill(guard.child, SIGTERM);
        waitpid(guard.child, nullptr, 0);
    }
    X11ReleaseInput();
    for (const X11LockWindow& w : guard.windows) xcb_destroy_window(X11C(), w.id);
    xcb_flush(X11C());
    std::fflush(nullptr);
    std::_Exit(code);
}

void ChildEnded(int status) {
    if (guard.socket >= 0) close(guard.socket);
    // Cleared before End can run: the process is already reaped, and End would otherwise send
    // SIGTERM to a pid that may belong to another by then.
    guard.socket = -1;
    guard.child = 0;
    // Its exit 0 after it covered the screen comes only through its
    // password gate.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && guard.childCovered) End(0);
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "tessaline: der Zeichenprozess endete durch Signal %d; der Bildschirm bleibt gesperrt\n",
                     WTERMSIG(status));
    else
        std::fprintf(stderr, "tessaline: der Zeichenprozess endete mit %d; der Bildschirm bleibt gesperrt\n",
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    // One that dies at once again and again is started more and more slowly.
    const uint64_t now = X11Now();
    // More than ten seconds of life starts the count afresh at 1.
    guard.failures = now - guard.childStarted > 10000 ? 1 : guard.failures + 1;
    // The first failure restarts without delay, the second waits 100 << 2 = 400 ms, then 800,
    // 1600, and from the fifth on 2000. The limit of 8 keeps the shift in range however long the
    // count grows.
    const uint64_t delay = guard.failures <= 1 ? 0 : std::min<uint64_t>(2000, 100u << std::min(guard.failures, 8));
    guard.restartAt = now + delay;
}

void TakeSignals() {
    char buffer[64];
    ssize_t n;
    while ((n = read(guard.signalPipe[0], buffer, sizeof buffer)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            // SIGTERM (15) ends with 143, SIGINT (2) with 130. SIGCHLD's byte only wakes the poll.
            if (buffer[i] == SIGTERM || buffer[i] == SIGINT) End(128 + buffer[i]);
        }
    int status = 0;
    pid_t pid;
    // Several ended children may raise just one SIGCHLD, so this reaps until none is left;
    // children other than the drawing process are reaped without further effect.
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0)
        if (pid == guard.child) ChildEnded(status);
}

void TakeMessages() {
    Message m{};
    ssize_t n;
    while (guard.socket >= 0 && (n = recv(guard.socket, &m, sizeof m, MSG_DONTWAIT)) > 0) {
        if (size_t(n) < sizeof m) continue;
        if (m.kind == Kind::Covering) {
            guard.childCovered = true;
            if (!guard.black) GoBlack();
        } else if (m.kind == Kind::Cursor) {
            X11GrabShowPointer(m.count != 0);
        }
    }
}

}  // namespace

[[noreturn]] void X11RunGuard(char** argv) {
    guard.argv = argv;
    SetSignals();
    xcb_connection_t* c = X11C();
    // The guard's own connection ends with it, not in the drawing process.
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);
    X11MonitorsWatch();
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    xcb_change_window_attributes(c, X11Root(), XCB_CW_EVENT_MASK, &rootEvents);
    X11SetGrabStrict(true);
    X11LockSetWindows(GuardLockWindows);
    // Grab first, show after: a lock that does not hold is never shown.
    X11HoldGrab();
    Arrange();
    X11LockHold();
    X11ReleaseSleepLock();
    // The guard holds the lock; the drawing process has no sleep lock to give.
    unsetenv("XSS_SLEEP_LOCK_FD");
    StartChild();
    for (;;) {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            Handle(ev);
            free(ev);
        }
        X11CheckConnection();
        if (guard.monitorNews) {
            guard.monitorNews = false;
            if (X11MonitorsRefresh().any()) Arrange();
        }
        uint64_t next = X11LockHold();
        // Messages come before signals: ChildEnded closes the socket and judges an exit 0 by
        // `childCovered`, so a waiting Covering packet has to be read first.
        TakeMessages();
        TakeSignals();
        if (guard.restartAt && X11Now() >= guard.restartAt) StartChild();
        if (guard.restartAt) next = std::min(next, guard.restartAt);
        xcb_flush(c);
        // Requests that waited for a reply may have moved events into xcb's own queue, where poll
        // on the descriptor would not see them; sleeping now could leave them lying.
        if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(c)) {
            Handle(queued);
            free(queued);
            continue;
        }
        const uint64_t now = X11Now();
        // In milliseconds: with `next` 5250 and `now` 5000 it sleeps 250, a time already past
        // gives 0, and UINT64_MAX means no deadline.
        int timeout = next == UINT64_MAX ? -1 : int(std::min<uint64_t>(next > now ? next - now : 0, INT_MAX));
        pollfd fds[3] = {
            {xcb_get_file_descriptor(c), POLLIN, 0}, {guard.signalPipe[0], POLLIN, 0}, {guard.socket, POLLIN, 0}};
        ::poll(fds, guard.socket >= 0 ? 3 : 2, timeout);
    }
}

// ---- The drawing process --------------------------------------------------

namespace {

struct Drawer {
    bool guarded = false;
    int fd = -1;
    std::vector<X11LockWindow> windows;
};

Drawer drawer;

// The count comes from the packet and is capped at the array's size, so a count of 40 would still
// read only 16 entries.
void Store(const Message& m) { drawer.windows.assign(m.windows, m.windows + std::min<uint32_t>(m.count, MaxWindows)); }

}  // namespace

// Gives the right answer only before X11GuardedOpen, which removes the variable; afterwards
// X11Guarded tells.
bool X11StartedByGuard() { return std::getenv(GuardFdVariable) != nullptr; }

bool X11GuardedOpen(std::string* error) {
    const char* value = std::getenv(GuardFdVariable);
    if (!value) return true;
    char* end = nullptr;
    long fd = std::strtol(value, &end, 10);
    // Removed, and the descriptor made close-on-exec below, so that programs started from here do
    // not take themselves for a guard's child.
    unsetenv(GuardFdVariable);
    // Refuses text such as "7x", the standard streams 0 to 2, and a number that is no open
    // descriptor.
    if (end == value || *end || fd < 3 || fd > INT_MAX || fcntl(int(fd), F_GETFD) < 0) {
        if (error) *error = "der Wächter der Sperre ist nicht zu erreichen";
        return false;
    }
    fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    drawer.fd = int(fd);
    drawer.guarded = true;
    // The guard sends its windows first.
    pollfd p{drawer.fd, POLLIN, 0};
    Message m{};
    // The ten seconds count for each wait, not for the whole: a packet of another kind is dropped
    // and the wait begins again.
    while (::poll(&p, 1, 10000) > 0) {
        ssize_t n = recv(drawer.fd, &m, sizeof m, 0);
        if (n <= 0) break;
        if (size_t(n) == sizeof m && m.kind == Kind::Windows) {
            Store(m);
            return true;
        }
    }
    if (error) *error = "der Wächter der Sperre schickt keine Fenster";
    return false;
}

bool X11Guarded() { return drawer.guarded; }

int X11GuardFd() { return drawer.fd; }

const std::vector<X11LockWindow>& X11GuardWindows() { return drawer.windows; }

bool X11GuardTake(void (*onEvent)(const uint8_t* event)) {
    if (!drawer.guarded) return false;
    bool changed = false;
    Message m{};
    for (;;) {
        ssize_t n = recv(drawer.fd, &m, sizeof m, MSG_DONTWAIT);
        // Zero means that the guard's end is closed; an empty queue gives -1 and simply ends the
        // loop.
        if (n == 0) {
            // Without its guard the lock holds nothing: whoever started the
            // guard learns it from the guard's own end.
            std::fprintf(stderr, "tessaline: der Wächter der Sperre ist fort; Ende\n");
            std::fflush(nullptr);
            std::_Exit(X11LockFailedExitCode);
        }
        if (n < 0) break;
        if (size_t(n) < sizeof m) continue;
        if (m.kind == Kind::Event) {
            onEvent(m.event);
        } else if (m.kind == Kind::Windows) {
            Store(m);
            changed = true;
        }
    }
    return changed;
}

// From this message on the guard also gives its windows a black background instead of none.
void X11GuardSendCovering() {
    Message m{};
    m.kind = Kind::Covering;
    Send(drawer.fd, m);
}

// The grab belongs to the guard's connection, and the server lets only the grabbing client change
// its cursor, so the wish has to go there.
void X11GuardSendCursor(bool visible) {
    Message m{};
    m.kind = Kind::Cursor;
    m.count = visible ? 1 : 0;
    Send(drawer.fd, m);
}

}  // namespace platform
