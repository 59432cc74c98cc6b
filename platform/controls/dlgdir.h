// The entries of a directory listing, as DlgDirList and the list box's
// LB_DIR add them.
#pragma once

#include "win16/types.h"

namespace platform::controls {

// Adds the files that match `pattern` and, as `fileType` asks, the
// subdirectories and drives, to the list box, without emptying it first.
// The index of the entry added last, or LB_ERR when none was.
int AddDirEntries(HWND list, const char* pattern, UINT fileType);

}  // namespace platform::controls
