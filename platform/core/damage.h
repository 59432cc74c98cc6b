// What changed in a window's pixels since the backend last showed them: the
// boxes the drawing calls touched, exactly while they are few, and once they
// are many a grid of tiles that each call marks. The backend looks at and
// sends those parts and nothing else: a wipe's thousands of small
// rectangles scattered over the screen cost it the area they cover, not the
// box around all of them. (Exact while few matters where the screen shows
// itself below a window not yet drawn on: a rounded box would cover it.)
#pragma once

#include <cstdint>
#include <vector>

#include "base/surface.h"

namespace platform {

class Damage {
public:
    static constexpr int TileSize = 16;
    static constexpr size_t MaxExact = 256;

    // A window of a new size: all of it is to be shown.
    void Resize(int width, int height);
    void Add(const PixelBox& box);
    void AddAll() { whole_ = true; }
    bool Whole() const { return whole_; }
    bool Empty() const { return !whole_ && marked_ == 0 && exact_.empty(); }
    void Clear();
    // The changed parts as boxes, clipped to the window: the exact boxes, or
    // the runs of marked tiles in each row of tiles, a run joined with the
    // one above it when both span the same columns.
    std::vector<PixelBox> Boxes() const;

private:
    void Mark(const PixelBox& box);
    int width_ = 0, height_ = 0;
    std::vector<PixelBox> exact_;
    bool tiled_ = false;
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
    size_t marked_ = 0;
    bool whole_ = true;
};

}  // namespace platform
