// Another running instance of the program, found through a lock file in the
// Windows directory: runs with their own TESSALINE_WINDIR do not see each other.
#pragma once

#include "win16/types.h"

namespace platform {

// Takes the lock; the handle of the instance that holds it, or 0 when this
// is the only instance. The lock lasts until the process ends.
HINSTANCE TakeInstanceLock();

}  // namespace platform
