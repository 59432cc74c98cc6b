// Other running instances of the program, found through lock files in the
// Windows directory: runs with their own TESSALINE_WINDIR do not see each other.
#pragma once

#include "win16/types.h"

namespace platform {

// Takes the lock; the handle of the instance that holds it, or 0 when this
// is the only instance. The lock lasts until the process ends.
HINSTANCE TakeInstanceLock();

// A window class of the program belongs to the module, so that while one
// instance has it registered, no other can register it again. True when
// this process now holds the class, false when another holder has it. The
// claim lasts until the process ends.
bool ClaimModuleClass(const char* className);

// Each instance of the program keeps its classes to itself, as a program
// hosted in another's window must: every monitor's window gets one.
void KeepClassesToInstance();

// The guard of a protected lock, one a Windows directory: false when another
// guard holds it. Held until the process ends, and by no process it starts.
bool ClaimLockGuard();

}  // namespace platform
