// GIF with giflib: the first frame, read record by record so that the frames
// behind it are never decoded. The frame lies on the logical screen at its
// offset; the rest of the screen, and the frame's transparent colour, show
// black.
#include <algorithm>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "decoders.h"
#include "limits.h"
#include "surfacerows.h"

namespace platform::picture {
namespace {

struct Reader {
    std::span<const uint8_t> file;
    size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* data, int length) {
    auto* r = static_cast<Reader*>(gif->UserData);
    size_t n = std::min(size_t(length < 0 ? 0 : length), r->file.size() - r->at);
    std::memcpy(data, r->file.data() + r->at, n);
    r->at += n;
    return int(n);
}

struct Closer {
    GifFileType* gif;
    ~Closer() {
        int ignored;
        if (gif) DGifCloseFile(gif, &ignored);
    }
};

// The transparent colour that a graphic control extension names, or -1.
int TransparentIndex(const GifByteType* extension) {
    if (!extension || extension[0] < 4) return -1;
    return (extension[1] & 1) ? extension[4] : -1;
}

// Reads the extensions up to the first image; its transparent colour into
// `transparent`. False at the end of the file or on an error.
bool SeekFirstImage(GifFileType* gif, int& transparent) {
    while (true) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return true;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code;
        GifByteType* block;
        if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE) transparent = TransparentIndex(block);
        while (block) {
            if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
        }
    }
}

}  // namespace

bool DecodeGif(std::span<const uint8_t> file, Size max, DibWriter& out) {
    Reader reader{file};
    int error = 0;
    Closer closer{DGifOpen(&reader, Read, &error)};
    GifFileType* gif = closer.gif;
    if (!gif) return false;
    int transparent = -1;
    if (!SeekFirstImage(gif, transparent) || DGifGetImageDesc(gif) != GIF_OK) return false;

    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || frame.Width <= 0 || frame.Height <= 0) return false;
    // A frame that reaches past the logical screen widens it.
    const Size canvas{std::max<int64_t>(gif->SWidth, int64_t(frame.Left) + frame.Width),
                      std::max<int64_t>(gif->SHeight, int64_t(frame.Top) + frame.Height)};
    if (!SizeAllowed(canvas.width, canvas.height)) return false;

    std::vector<GifPixelType> indices(size_t(frame.Width) * size_t(frame.Height));
    auto line = [&](int y) { return indices.data() + size_t(y) * size_t(frame.Width); };
    if (frame.Interlace) {
        static constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < frame.Height; y += step[pass])
                if (DGifGetLine(gif, line(y), frame.Width) != GIF_OK) return false;
    } else {
        for (int y = 0; y < frame.Height; ++y)
            if (DGifGetLine(gif, line(y), frame.Width) != GIF_OK) return false;
    }

    uint32_t palette[256] = {};
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
        const GifColorType& c = map->Colors[i];
        palette[i] = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    }
    if (transparent >= 0) palette[transparent] = 0;

    if (!out.Begin(canvas, Fit(canvas, max), Orientation::Upright)) return false;
    std::vector<uint32_t> row(size_t(canvas.width));
    for (int64_t y = 0; y < canvas.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const int64_t fy = y - frame.Top;
        if (fy >= 0 && fy < frame.Height) {
            const GifPixelType* src = line(int(fy));
            for (int x = 0; x < frame.Width; ++x) row[size_t(frame.Left + x)] = palette[src[x]];
        }
        out.Row(row.data());
    }
    return true;
}

}  // namespace platform::picture
