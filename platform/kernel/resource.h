// Finding the program's resources.
#pragma once

#include "win16/rc.h"

namespace platform {

// A dialog template by number (MAKEINTRESOURCE) or by name, names matched
// without regard to case; null when there is none.
const RcDialog* FindDialogTemplate(LPCSTR name);
const RcIcon* FindIconResource(UINT id);
// The program's own icon, as desktops show it: its first icon resource.
const RcIcon* ProgramIconResource();

}  // namespace platform
