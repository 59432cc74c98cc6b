// What changed in a window's pixels since the backend last showed them, on
// a grid of tiles: each drawing call marks the tiles it touched, and the
// backend looks at and sends those tiles and nothing else. A wipe's
// thousands of small rectangles scattered over the screen cost the backend
// the area they cover, not the box around all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "surface.h"

namespace platform {

class Damage {
public:
    static constexpr int TileSize = 16;

    // A window of a new size: all of it is to be shown.
    void Resize(int width, int height);
    void Add(const PixelBox& box);
    void AddAll() { whole_ = true; }
    bool Whole() const { return whole_; }
    bool Empty() const { return !whole_ && marked_ == 0; }
    void Clear();
    // The changed parts as boxes, clipped to the window: the runs of marked
    // tiles in each row of tiles, a run joined with the one above it when
    // both span the same columns.
    std::vector<PixelBox> Boxes() const;

private:
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
    size_t marked_ = 0;
    bool whole_ = true;
};

}  // namespace platform
