// While the lock shows, keyboard and pointer belong to it, so that no other
// program receives input. Both grabs are made on the root window, before any
// covering window is mapped, and with owner events: input for our own
// windows reaches them as usual, the rest reaches no one. A grab on the root
// lasts whatever happens to our windows; only a program that breaks grabs
// (or our own ungrab) ends it, and then the watch says so.
#pragma once

namespace platform {

// Exit code of a lock that cannot hold: neither the saver's 0 nor the
// configuration's 1.
constexpr int SdlLockFailedExitCode = 3;

// True when both grabs are held, trying for up to patienceMs while another
// program holds one.
bool SdlGrabInput(int patienceMs);
// Says on standard error why the lock cannot hold and ends the program, so
// that whatever started it learns that the screen is not locked.
[[noreturn]] void SdlGrabFailed();
// The grabs may be gone: the next SdlGrabInput makes them again.
void SdlGrabMayBeLost();
void SdlReleaseInput();
bool SdlInputGrabbed();

}  // namespace platform
