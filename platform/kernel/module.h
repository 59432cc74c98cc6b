// Other modules of the system that programs look for at run time.
#pragma once

#include "win16.h"

namespace platform {

// Makes GetSystemMetrics(SM_PENWINDOWS) report a pen extension whose
// "RegisterPenApp" entry is this procedure; null removes it.
void InstallPenExtension(REGISTERPENAPPPROC registerPenApp);
HMODULE PenExtensionModule();

}  // namespace platform
