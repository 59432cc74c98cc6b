/*
 * Turns SIGTERM and SIGINT into bytes in a pipe, which SdlSignalsTake drains outside the handler.
 * A read end of -1 means closed; opening twice changes nothing.
 */
#include "sdl_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previousTerm {}, previousInt {};

void OnSignal(int) {
    // The handler may interrupt code that has yet to read errno, and write may change it.
    int saved = errno;
    char byte = 1;
    // A full pipe already says enough.
    [[maybe_unused]] ssize_t n = write(pipeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool SdlSignalsOpen() {
    if (pipeFds[0] >= 0) return true;
    // Nonblocking, so that neither the handler on a full pipe nor the draining read on an empty
    // one hangs.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return false;
    }
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, &previousTerm);
    sigaction(SIGINT, &sa, &previousInt);
    return true;
}

void SdlSignalsClose() {
    if (pipeFds[0] < 0) return;
    // The former handlers return before the pipe closes, or a late signal would write to a closed
    // descriptor.
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    close(pipeFds[0]);
    close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

int SdlSignalsFd() { return pipeFds[0]; }

bool SdlSignalsTake() {
    if (pipeFds[0] < 0) return false;
    bool came = false;
    char buffer[64];
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) came = true;
    return came;
}

}  // namespace platform
