/*
 * Gathers the live counts into one record by asking each area in turn; nothing is cached, so two
 * calls can be compared.
 */
#include "core/counters.h"

namespace platform {

LiveCounts GetLiveCounts() {
    LiveCounts c;
    c.windows = LiveWindowCount();
    c.deviceContexts = LiveDcCount();
    c.gdiObjects = LiveGdiObjectCount();
    c.globalBlocks = LiveGlobalBlockCount();
    c.files = LiveFileCount();
    c.procInstances = LiveProcInstanceCount();
    c.timers = LiveTimerCount();
    c.hooks = LiveHookCount();
    c.searches = LiveSearchCount();
    c.menus = LiveMenuCount();
    return c;
}

}  // namespace platform
