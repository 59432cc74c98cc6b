/*
 * Turns asynchronous signals into bytes in a pipe, so that a waiting loop can treat them as
 * ordinary input. Opening makes the pipe and saves the earlier handlers, taking drains it, and
 * closing puts the handlers back. The two descriptors are the shared state: -1 means closed.
 */
#include "backend/x11/x11_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform {

namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previousTerm {
}, previousInt{}, previousPipe{};

// It can interrupt any code, so it keeps to the async-signal-safe write and puts errno back.
void OnSignal(int) {
    int saved = errno;
    char byte = 1;
    // A full pipe already says enough.
    [[maybe_unused]] ssize_t n = write(pipeFds[1], &byte, 1);
    errno = saved;
}

void EndAtOnce(int) { _exit(0); }

}  // namespace

bool X11SignalsOpen(X11SignalMode mode) {
    const bool forGuard = mode == X11SignalMode::ForGuard;
    // A second open keeps the mode of the first, whatever it asks for.
    if (pipeFds[0] >= 0) return true;
    // The pipe comes before the handlers, which write to it. Non-blocking, it can neither stall a
    // handler when full nor the drain when empty.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return false;
    }
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    if (mode == X11SignalMode::Hosted) sa.sa_handler = EndAtOnce;
    if (!forGuard) {
        sigaction(SIGTERM, &sa, &previousTerm);
        sigaction(SIGINT, &sa, &previousInt);
    } else {
        // These calls only read the handlers, so that closing has the right ones to restore.
        sigaction(SIGTERM, nullptr, &previousTerm);
        sigaction(SIGINT, nullptr, &previousInt);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousPipe);
    // Drawing for a guard, no other signal that would end it may: the guard
    // would only start it again.
    if (forGuard)
        for (int s : {SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGQUIT, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL})
            sigaction(s, &ignore, nullptr);
    return true;
}

void X11SignalsClose() {
    if (pipeFds[0] < 0) return;
    // The handlers go back first: a signal after the close would otherwise write to a dead
    // descriptor.
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
    close(pipeFds[0]);
    close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

int X11SignalsFd() { return pipeFds[0]; }

// Several signals between two calls give a single true.
bool X11SignalsTake() {
    if (pipeFds[0] < 0) return false;
    bool came = false;
    char buffer[64];
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) came = true;
    return came;
}

}  // namespace platform
