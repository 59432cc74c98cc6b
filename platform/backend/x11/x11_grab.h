// The lock's hold on keyboard and pointer: both grabbed on the root window
// before anything of the lock is mapped, taken again whenever they may have
// been lost, let go when the lock ends.
#pragma once

namespace platform {

// Tries until both are held or the patience (ms) runs out; another program
// may hold a grab for a moment, as a menu does.
bool X11GrabInput(int patienceMs);
// One try, for a lock that shows whether it holds or not.
bool X11GrabInputOnce();
// Gives up with a message and X11LockFailedExitCode.
[[noreturn]] void X11GrabFailed();
void X11GrabMayBeLost();
void X11ReleaseInput();
bool X11InputGrabbed();
// Strict (a lock with a password): a lock whose grabs do not hold ends;
// otherwise it shows anyway and tries again at each check.
void X11SetGrabStrict(bool strict);
// Takes the grabs, or takes them again; gives up as strictness says.
void X11HoldGrab();
// The pointer's look while grabbed: none, or the normal arrow.
void X11GrabShowPointer(bool visible);

}  // namespace platform
