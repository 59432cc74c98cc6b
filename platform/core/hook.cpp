// Message filters: SetWindowsHook, UnhookWindowsHook, DefHookProc and
// CallMsgFilter. Filters form a chain, the newest first; each passes a
// message on with DefHookProc and the value its installation returned.
#include "core/hook.h"

#include <algorithm>
#include <vector>

#include "base/counters.h"
#include "win16.h"

namespace platform {

namespace {

struct Hook {
    HHOOK id;
    int type;
    HOOKPROC proc;
};

struct HookChain {
    std::vector<Hook> hooks;  // the oldest first
    HHOOK nextId = 1;
};

HookChain& Chain() {
    static HookChain c;
    return c;
}

// The filter installed right before the one with this id.
const Hook* Before(HHOOK id) {
    auto& hooks = Chain().hooks;
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].id == id) {
            for (size_t j = i; j-- > 0;)
                if (hooks[j].type == hooks[i].type) return &hooks[j];
            return nullptr;
        }
    return nullptr;
}

}  // namespace

int LiveHookCount() { return int(Chain().hooks.size()); }
[[maybe_unused]] static const bool hooksReported = ReportLiveCount(&LiveCounts::hooks, LiveHookCount);

}  // namespace platform

using namespace platform;

HHOOK WINAPI SetWindowsHook(int idHook, HOOKPROC proc) {
    if (idHook != WH_MSGFILTER || !proc) return 0;
    // The value returned here is what the filter hands to DefHookProc to
    // pass a message on. It names the filter itself, and DefHookProc finds
    // the one installed before it, so the chain survives filters being
    // removed in any order.
    auto& c = Chain();
    HHOOK id = c.nextId++;
    c.hooks.push_back(Hook{id, idHook, proc});
    return id;
}

BOOL WINAPI UnhookWindowsHook(int idHook, HOOKPROC proc) {
    auto& hooks = Chain().hooks;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->type == idHook && it->proc == proc) {
            hooks.erase(std::next(it).base());
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT WINAPI DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK FAR* next) {
    if (!next) return 0;
    const Hook* before = Before(*next);
    if (!before) return 0;
    return before->proc(code, wParam, lParam);
}

BOOL WINAPI CallMsgFilter(LPMSG msg, int code) {
    auto& hooks = Chain().hooks;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        if (it->type == WH_MSGFILTER) return it->proc(code, 0, (LPARAM)msg) ? TRUE : FALSE;
    return FALSE;
}
