// Counts of what the layer has handed out and not yet got back, so that a
// test can prove that a run releases everything it takes.
#pragma once

namespace platform {

struct LiveCounts {
    int windows = 0;
    int deviceContexts = 0;
    int gdiObjects = 0;  // not counting stock objects
    int globalBlocks = 0;
    int files = 0;
    int procInstances = 0;
    int timers = 0;
    int hooks = 0;
    int searches = 0;  // open directory searches
    int menus = 0;
};

LiveCounts GetLiveCounts();

// Each area reports its count by the function that reads it, once, at
// start-up; an area that is not linked in has handed out nothing. Returns
// true, so that the report can initialise a static.
bool ReportLiveCount(int LiveCounts::*field, int (*count)());

}  // namespace platform
