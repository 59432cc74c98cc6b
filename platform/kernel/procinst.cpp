// Procedure instances. On a flat address space the procedure is its own
// instance; the layer still counts them so that a test sees each freed.
#include <map>

#include "base/counters.h"
#include "base/faults.h"
#include "kernel/procinst.h"
#include "win16.h"

namespace platform {
namespace {
std::map<FARPROC, int>& Instances() {
    static std::map<FARPROC, int> m;
    return m;
}
}  // namespace

int LiveProcInstanceCount() {
    int n = 0;
    for (auto& [proc, count] : Instances()) n += count;
    return n;
}
[[maybe_unused]] static const bool procInstancesReported =
    ReportLiveCount(&LiveCounts::procInstances, LiveProcInstanceCount);

}  // namespace platform

FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance) {
    if (!proc || !instance || platform::ShouldFail(platform::Fault::MakeProcInstance)) return nullptr;
    ++platform::Instances()[proc];
    return proc;
}

void WINAPI FreeProcInstance(FARPROC proc) {
    auto& m = platform::Instances();
    auto it = m.find(proc);
    if (it == m.end()) return;
    if (--it->second == 0) m.erase(it);
}
