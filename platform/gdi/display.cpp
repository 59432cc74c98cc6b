/*
 * Holds one display for all of GDI; its hooks are null until installed.
 */
#include "gdi/display.h"

namespace platform::gdi {

namespace {
Display installed;
}

void InstallDisplay(const Display& display) { installed = display; }

const Display& InstalledDisplay() { return installed; }

}  // namespace platform::gdi
