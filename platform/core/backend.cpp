#include "core/backend.h"
#include "base/memorybound.h"
#include "base/wallclock.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
const Backend* current = nullptr;
}

void SetBackend(const Backend* backend) {
    current = backend;
    SetWallClock(backend ? backend->wallTime : nullptr);
}

bool ChosenScreenSize(int* width, int* height) {
    if (!current) return false;
    current->screenSize(width, height);
    return true;
}
[[maybe_unused]] static const bool screenReported = ReportScreenSize(ChosenScreenSize);

const Backend& CurrentBackend() {
    if (!current) {
        std::fprintf(stderr, "tessaline: keine Anzeige gewählt, ein Fehler des Programms\n");
        std::abort();
    }
    return *current;
}

}  // namespace platform
