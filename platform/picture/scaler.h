// Shrinking a picture as its rows come, with libswscale's area filter, one
// 8-bit plane per colour so that no colour conversion sits in between.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "picture/geometry.h"

struct SwsContext;

namespace platform::picture {

class Scaler {
public:
    // Null when the library cannot scale between these sizes.
    static std::unique_ptr<Scaler> Make(Size from, Size to);
    ~Scaler();
    Scaler(const Scaler&) = delete;
    Scaler& operator=(const Scaler&) = delete;

    // The next row of the picture, top to bottom, 0x00RRGGBB.
    void Row(const uint32_t* pixels);
    // After the last row: the scaled pixel at (x, y).
    uint32_t At(int64_t x, int64_t y) const;
    Size size() const { return to_; }

private:
    Scaler(Size from, Size to);
    void Flush();
    uint32_t Own(int64_t x, int64_t y) const;  // this step's own result

    Size from_, to_;
    std::array<SwsContext*, 3> contexts_{};
    std::array<std::vector<uint8_t>, 3> strip_;   // a few source rows per plane
    std::array<std::vector<uint8_t>, 3> planes_;  // the scaled planes
    size_t stripStride_ = 0, planeStride_ = 0;
    int stripRows_ = 0;     // rows waiting in the strip
    int64_t stripTop_ = 0;  // the source row the strip begins with
    // The library's filters lose their footing far beyond 8 to 1; a larger
    // reduction is made in steps, each handing its rows to the next.
    std::unique_ptr<Scaler> next_;
};

}  // namespace platform::picture
