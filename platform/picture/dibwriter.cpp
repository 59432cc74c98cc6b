// The packed bitmap: a 40-byte information header and 32-bit pixels in one
// movable global block, locked while the rows come in.
#include "picture/dibwriter.h"

#include <cstring>

#include "picture/limits.h"
#include "win16/gdi.h"
#include "win16/kernel.h"

namespace platform::picture {

// Finish clears block_, so a bitmap already handed to the caller is left alone here.
DibWriter::~DibWriter() {
    if (!block_) return;
    GlobalUnlock(block_);
    GlobalFree(block_);
}

bool DibWriter::Begin(Size rows, Size shown, Orientation o) {
    if (block_ || !SizeAllowed(rows.width, rows.height) || !SizeAllowed(shown.width, shown.height)) return false;
    rows_ = rows;
    orientation_ = o;
    stored_ = Turned(shown, o);  // turning twice is turning back, for every orientation
    // Fitting only shrinks: a target larger than the incoming rows on either side is refused
    // before anything is allocated.
    if (stored_.width > rows.width || stored_.height > rows.height) return false;
    if (stored_ != rows) {
        scaler_ = Scaler::Make(rows, stored_);
        if (!scaler_) return false;
    }
    const DWORD bytes = DWORD(sizeof(BITMAPINFOHEADER) + size_t(shown.width * shown.height) * 4);
    block_ = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block_) return false;
    auto* p = static_cast<uint8_t*>(GlobalLock(block_));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = LONG(shown.width);
    // A positive height makes the bitmap bottom-up, which is the row order that PlacementFor
    // counts in.
    header.biHeight = LONG(shown.height);
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(shown.width * shown.height * 4);
    std::memcpy(p, &header, sizeof header);
    bits_ = reinterpret_cast<uint32_t*>(p + sizeof header);
    placement_ = PlacementFor(stored_, o);
    return true;
}

void DibWriter::Place(const uint32_t* pixels, int64_t y) {
    // An upright 4 x 3 picture has origin 8, stepX 1 and stepY -4, so row 0 starts at pixel 8 and
    // row 2 at pixel 0. Turned by QuarterRight, its origin is 11 and stepX -3: row 0 fills pixels
    // 11, 8, 5 and 2, the right-hand column from the top down.
    uint32_t* start = bits_ + placement_.origin + placement_.stepY * y;
    const int64_t w = stored_.width;
    const ptrdiff_t step = placement_.stepX;
    if (step == 1) {
        std::memcpy(start, pixels, size_t(w) * 4);
        return;
    }
    for (int64_t x = 0; x < w; ++x) start[step * x] = pixels[x];
}

void DibWriter::Row(const uint32_t* pixels) {
    // Rows before a successful Begin or beyond the announced height are dropped, so Place never
    // gets a row outside the bitmap.
    if (!block_ || next_ >= rows_.height) return;
    ++next_;
    if (!scaler_) {
        Place(pixels, next_ - 1);
        return;
    }
    scaler_->Row(pixels);
    if (next_ < rows_.height) return;
    // Every row is in: the scaled planes go into the bitmap, turned.
    std::unique_ptr<uint32_t[]> row(new uint32_t[size_t(stored_.width)]);
    for (int64_t y = 0; y < stored_.height; ++y) {
        for (int64_t x = 0; x < stored_.width; ++x) row[size_t(x)] = scaler_->At(x, y);
        Place(row.get(), y);
    }
    // The row count has reached its limit by now, so no later call can take the unscaled path
    // because the scaler is gone.
    scaler_.reset();
}

HGLOBAL DibWriter::Finish() {
    // After a refusal here the block stays with the writer, and the destructor frees it.
    if (!block_ || next_ != rows_.height) return 0;
    GlobalUnlock(block_);
    HGLOBAL done = block_;
    block_ = 0;
    return done;
}

}  // namespace platform::picture
