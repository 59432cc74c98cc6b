/*
 * Records changed pixels in one of three states: the whole window, a short list of exact boxes, or
 * a grid of marked tiles. Add moves from the list to the grid when the list is full, and Boxes
 * reads whichever state holds. Clear returns to an empty list, while Resize starts again with the
 * whole window.
 */
#include "core/damage.h"

#include <algorithm>

namespace platform {

void Damage::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up so that a partial tile at the edge counts: a width of 100 gives 7 columns.
    columns_ = (width_ + TileSize - 1) / TileSize;
    rows_ = (height_ + TileSize - 1) / TileSize;
    tiles_.assign(size_t(columns_) * size_t(rows_), 0);
    marked_ = 0;
    exact_.clear();
    tiled_ = false;
    whole_ = true;
}

void Damage::Add(const PixelBox& area) {
    if (whole_) return;
    // Clipping here is what keeps Mark's tile indexes inside the grid.
    PixelBox box{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width_),
                 std::min(area.bottom, height_)};
    if (box.Empty()) return;
    if (tiled_) {
        Mark(box);
        return;
    }
    // A box that continues the last one (a wipe's next column or row)
    // joins it.
    if (!exact_.empty()) {
        // Only the last box is tried, and only when a full edge is shared: 0,0 to 10,20 followed
        // by 10,0 to 14,20 becomes 0,0 to 14,20.
        PixelBox& last = exact_.back();
        if (last.top == box.top && last.bottom == box.bottom && (last.right == box.left || box.right == last.left)) {
            last.left = std::min(last.left, box.left);
            last.right = std::max(last.right, box.right);
            return;
        }
        if (last.left == box.left && last.right == box.right && (last.bottom == box.top || box.bottom == last.top)) {
            last.top = std::min(last.top, box.top);
            last.bottom = std::max(last.bottom, box.bottom);
            return;
        }
    }
    if (exact_.size() < MaxExact) {
        exact_.push_back(box);
        return;
    }
    tiled_ = true;
    // The exact boxes must be marked before the list is cleared, or their changes would be lost.
    for (const PixelBox& b : exact_) Mark(b);
    exact_.clear();
    Mark(box);
}

// Takes a clipped box that is not empty. Right and bottom are exclusive, hence the -1: columns 15
// to 33 touch tiles 0 to 2, but a right edge of 32 stops at tile 1.
void Damage::Mark(const PixelBox& box) {
    const int left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    for (int ty = top / TileSize; ty <= (bottom - 1) / TileSize; ++ty) {
        uint8_t* row = tiles_.data() + size_t(ty) * size_t(columns_);
        for (int tx = left / TileSize; tx <= (right - 1) / TileSize; ++tx)
            if (!row[tx]) {
                row[tx] = 1;
                ++marked_;
            }
    }
}

void Damage::Clear() {
    // The fill is skipped when no tile is marked, so clearing a few exact boxes costs nothing per
    // tile.
    if (marked_) std::fill(tiles_.begin(), tiles_.end(), uint8_t(0));
    marked_ = 0;
    exact_.clear();
    tiled_ = false;
    whole_ = false;
}

std::vector<PixelBox> Damage::Boxes() const {
    if (whole_) return {PixelBox{0, 0, width_, height_}};
    if (!tiled_) return exact_;
    std::vector<PixelBox> done, open, next;  // open: the boxes that reach the row above
    for (int ty = 0; ty < rows_ && marked_; ++ty) {
        const uint8_t* row = tiles_.data() + size_t(ty) * size_t(columns_);
        const int top = ty * TileSize, bottom = std::min(top + TileSize, height_);
        next.clear();
        for (int tx = 0; tx < columns_;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns_ && row[end]) ++end;
            // The last column may be partial: in a window 100 wide, a run through tile 6 ends at
            // 100, not 112.
            PixelBox run{tx * TileSize, top, std::min(end * TileSize, width_), bottom};
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](const PixelBox& b) { return b.left == run.left && b.right == run.right; });
            // Tiles 1 and 2 marked in two successive rows give 16,0 to 48,16 and then one box,
            // 16,0 to 48,32. Taking the upper box out of `open` keeps it from being returned as
            // well.
            if (above != open.end()) {
                run.top = above->top;
                open.erase(above);
            }
            next.push_back(run);
            tx = end;
        }
        // What is left in `open` found no match in this row and can grow no further.
        done.insert(done.end(), open.begin(), open.end());
        open.swap(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

}  // namespace platform
