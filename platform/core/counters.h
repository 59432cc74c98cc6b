// Counts of what the layer has handed out and not yet got back, so that a
// test can prove that a run releases everything it takes.
#pragma once

namespace platform {

struct LiveCounts {
    int windows = 0;
    int deviceContexts = 0;
    int gdiObjects = 0;     // not counting stock objects
    int globalBlocks = 0;
    int files = 0;
    int procInstances = 0;
    int timers = 0;
    int hooks = 0;
    int searches = 0;       // open directory searches
    int menus = 0;
};

LiveCounts GetLiveCounts();

// Each area reports its own count.
int LiveWindowCount();
int LiveDcCount();
int LiveGdiObjectCount();
int LiveGlobalBlockCount();
int LiveFileCount();
int LiveProcInstanceCount();
int LiveTimerCount();
int LiveHookCount();
int LiveSearchCount();
int LiveMenuCount();

}  // namespace platform
