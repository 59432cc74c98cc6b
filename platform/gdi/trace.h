// A record of the blits a program makes, for tests: every BitBlt and PatBlt
// call with its destination and arguments as given, before any clipping.
#pragma once

#include <vector>

#include "win16/types.h"

namespace platform::gdi {

struct BlitRecord {
    HDC dest = 0;
    int x = 0, y = 0, width = 0, height = 0;
    DWORD rop = 0;

    bool operator==(const BlitRecord&) const = default;
};

void EnableBlitTrace(bool on);
const std::vector<BlitRecord>& BlitTrace();
void ClearBlitTrace();

// Called by BitBlt and PatBlt; cheap while the trace is off, since every
// rectangle of a wipe passes here.
namespace detail {
extern bool blitTraceOn;
void AppendBlit(const BlitRecord& record);
}  // namespace detail
inline void RecordBlit(const BlitRecord& record) {
    if (detail::blitTraceOn) detail::AppendBlit(record);
}

}  // namespace platform::gdi
