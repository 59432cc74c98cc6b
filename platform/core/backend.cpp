/*
 * Holds the one backend in use and connects it to the screen-size report, the wall clock and GDI's
 * display. SetBackend keeps the pointer, not a copy, so the backend must outlive its use.
 */
#include "core/backend.h"

#include "core/present.h"

#include <cstdio>
#include <cstdlib>

#include "base/memorybound.h"
#include "base/wallclock.h"
#include "core/pace.h"
#include "gdi/display.h"

namespace platform {

namespace {

const Backend* current = nullptr;

bool ChosenScreenSize(int* width, int* height) {
    if (!current) return false;
    current->screenSize(width, height);
    return true;
}
// Its initialiser registers the callback during static initialisation; until a backend is set, the
// callback returns false and leaves the sizes untouched.
[[maybe_unused]] const bool screenReported = ReportScreenSize(ChosenScreenSize);

}  // namespace

void SetBackend(const Backend* backend) {
    current = backend;
    SetWallClock(backend ? backend->wallTime : nullptr);
    // GDI draws on the screen the backend shows, through the window manager.
    gdi::InstallDisplay({DesktopSurface, SurfaceChanged, PaceBlit});
}

const Backend& CurrentBackend() {
    if (!current) {
        std::fprintf(stderr, "tessaline: keine Anzeige gewählt, ein Fehler des Programms\n");
        std::abort();
    }
    return *current;
}

}  // namespace platform
