/*
 * Keeps the one table through which the core calls the controls above it, and refuses to hand it
 * out until all three functions are set.
 */
#include "core/systemcontrols.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
SystemControls current;
}

void SetSystemControls(const SystemControls& controls) { current = controls; }

const SystemControls& CurrentSystemControls() {
    if (!current.registerClasses || !current.drawNonClient || !current.trackSystemMenu) {
        std::fprintf(stderr, "tessaline: keine Steuerelemente eingerichtet, ein Fehler des Programms\n");
        std::abort();
    }
    return current;
}

}  // namespace platform
