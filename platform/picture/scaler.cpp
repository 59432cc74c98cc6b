// libswscale shrinks each plane with its area filter. Rows are handed on in
// strips, so the picture at its decoded size is never held whole: only the
// scaled planes are.
#include "picture/scaler.h"

extern "C" {
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::picture {
namespace {

constexpr int StripRows = 16;
constexpr int64_t MaxStep = 8;
// The library's vector code may read a little past a row's end.
constexpr size_t Padding = 64;

size_t Aligned(int64_t n) { return (size_t(n) + 31) & ~size_t(31); }

}  // namespace

std::unique_ptr<Scaler> Scaler::Make(Size from, Size to) {
    try {
        // The first step goes as far as one step may; the rest follow it.
        Size step = to;
        if (from.width > to.width * MaxStep || from.height > to.height * MaxStep)
            step = {std::max(to.width, (from.width + MaxStep - 1) / MaxStep),
                    std::max(to.height, (from.height + MaxStep - 1) / MaxStep)};
        std::unique_ptr<Scaler> s(new Scaler(from, step));
        for (SwsContext* c : s->contexts_)
            if (!c) return nullptr;
        if (step != to) {
            s->next_ = Make(step, to);
            if (!s->next_) return nullptr;
            s->to_ = to;
        }
        return s;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Scaler::Scaler(Size from, Size to) : from_(from), to_(to) {
    // The library would print its remarks on the standard error.
    av_log_set_level(AV_LOG_QUIET);
    stripStride_ = Aligned(from.width);
    planeStride_ = Aligned(to.width);
    for (size_t c = 0; c < 3; ++c) {
        contexts_[c] = sws_getContext(int(from.width), int(from.height), AV_PIX_FMT_GRAY8, int(to.width),
                                      int(to.height), AV_PIX_FMT_GRAY8, SWS_AREA, nullptr, nullptr, nullptr);
        strip_[c].resize(stripStride_ * StripRows + Padding);
        planes_[c].resize(planeStride_ * size_t(to.height) + Padding);
    }
}

Scaler::~Scaler() {
    for (SwsContext* c : contexts_) sws_freeContext(c);
}

void Scaler::Row(const uint32_t* pixels) {
    uint8_t* red = strip_[0].data() + stripStride_ * size_t(stripRows_);
    uint8_t* green = strip_[1].data() + stripStride_ * size_t(stripRows_);
    uint8_t* blue = strip_[2].data() + stripStride_ * size_t(stripRows_);
    for (int64_t x = 0; x < from_.width; ++x) {
        uint32_t p = pixels[x];
        red[x] = uint8_t(p >> 16);
        green[x] = uint8_t(p >> 8);
        blue[x] = uint8_t(p);
    }
    if (++stripRows_ == StripRows || stripTop_ + stripRows_ == from_.height) Flush();
}

void Scaler::Flush() {
    for (size_t c = 0; c < 3; ++c) {
        const uint8_t* source[4] = {strip_[c].data(), nullptr, nullptr, nullptr};
        const int sourceStride[4] = {int(stripStride_), 0, 0, 0};
        uint8_t* target[4] = {planes_[c].data(), nullptr, nullptr, nullptr};
        const int targetStride[4] = {int(planeStride_), 0, 0, 0};
        sws_scale(contexts_[c], source, sourceStride, int(stripTop_), stripRows_, target, targetStride);
    }
    stripTop_ += stripRows_;
    stripRows_ = 0;
    if (!next_ || stripTop_ < from_.height) return;
    // This step is done: its rows go on to the next one.
    const Size mine = {next_->from_.width, next_->from_.height};
    std::vector<uint32_t> row(size_t(mine.width));
    for (int64_t y = 0; y < mine.height; ++y) {
        for (int64_t x = 0; x < mine.width; ++x) row[size_t(x)] = Own(x, y);
        next_->Row(row.data());
    }
    for (auto& plane : planes_) std::vector<uint8_t>().swap(plane);
}

uint32_t Scaler::At(int64_t x, int64_t y) const { return next_ ? next_->At(x, y) : Own(x, y); }

uint32_t Scaler::Own(int64_t x, int64_t y) const {
    size_t at = size_t(y) * planeStride_ + size_t(x);
    return uint32_t(planes_[0][at]) << 16 | uint32_t(planes_[1][at]) << 8 | planes_[2][at];
}

}  // namespace platform::picture
