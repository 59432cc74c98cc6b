// Rows of a decoded picture into a packed bitmap: turned upright and, when
// the picture is to be fitted, shrunk on the way.
#pragma once

#include <cstdint>
#include <memory>

#include "picture/geometry.h"
#include "picture/scaler.h"
#include "win16/types.h"

namespace platform::picture {

class DibWriter {
public:
    DibWriter() = default;
    ~DibWriter();  // frees a bitmap that was not finished
    DibWriter(const DibWriter&) = delete;
    DibWriter& operator=(const DibWriter&) = delete;

    // The rows to come are `rows` as decoded and stored; the bitmap shows
    // them as `shown` (already turned), the decoded size or a smaller one.
    // False when a size is not allowed or there is no memory.
    bool Begin(Size rows, Size shown, Orientation o);
    // The next row, top to bottom, 0x00RRGGBB.
    void Row(const uint32_t* pixels);
    // The finished bitmap, unlocked; 0 unless every row came.
    HGLOBAL Finish();

private:
    void Place(const uint32_t* pixels, int64_t y);

    HGLOBAL block_ = 0;
    uint32_t* bits_ = nullptr;
    Size rows_;
    Size stored_;  // the bitmap's size before it is turned
    Orientation orientation_ = Orientation::Upright;
    Placement placement_;
    std::unique_ptr<Scaler> scaler_;
    int64_t next_ = 0;  // rows received
};

}  // namespace platform::picture
