/*
 * Keeps recorded blits in one process-wide list, in call order. Turning the trace off stops
 * recording but leaves the list readable until it is cleared.
 */
#include "gdi/trace.h"

namespace platform::gdi {

namespace detail {
bool blitTraceOn = false;
}

namespace {
std::vector<BlitRecord>& records() {
    static std::vector<BlitRecord> r;
    return r;
}
}  // namespace

void EnableBlitTrace(bool on) { detail::blitTraceOn = on; }
const std::vector<BlitRecord>& BlitTrace() { return records(); }
void ClearBlitTrace() { records().clear(); }

void detail::AppendBlit(const BlitRecord& record) { records().push_back(record); }

}  // namespace platform::gdi
