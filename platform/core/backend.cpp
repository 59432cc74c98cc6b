#include "../backend/backend.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
const Backend* current = nullptr;
}

void SetBackend(const Backend* backend) { current = backend; }

const Backend& CurrentBackend() {
    if (!current) {
        std::fprintf(stderr, "tessaline: no display backend was chosen\n");
        std::abort();
    }
    return *current;
}

}  // namespace platform
