// The memory that the program's global blocks and bitmaps may take
// together. A request that would pass it is refused before anything is
// allocated, as on a machine with that much memory, so that no file can
// grow the program past a known size: a picture needs its file's block and
// its bitmap at once.
#pragma once

#include <cstddef>

namespace platform {

// A fixed 256 MB, or more on a screen so large that a picture of its size
// needs more: its file and its bitmap at 32 bits, 8 bytes a screen pixel.
constexpr size_t MemoryBoundFloor = size_t(256) << 20;
size_t MemoryBound();

// Whether `more` bytes still fit beside the blocks and bitmaps alive now.
bool FitsMemoryBound(size_t more);

// Each area reports by the function that reads it: global memory and GDI
// what they hold, once, at start-up; the window system the screen's size,
// known once a backend has been chosen (global memory needs no display).
// Return true, so that a report can initialise a static.
bool ReportGlobalBytes(size_t (*live)());
bool ReportBitmapBytes(size_t (*live)());
bool ReportScreenSize(bool (*size)(int* width, int* height));

}  // namespace platform
