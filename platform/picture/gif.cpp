// GIF with giflib: the first frame, read record by record so that the frames
// behind it are never decoded. The picture is that frame, as ImageMagick
// reads it: what lies around it on the logical screen is background that no
// data describes, so a logical screen of any size costs nothing. The
// frame's transparent colour shows black. Its rows are decoded before the
// bitmap is made, into a buffer that grows with what the data really holds,
// so a frame that claims more rows than its data has is refused early.
#include <algorithm>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "picture/decoders.h"
#include "picture/limits.h"
#include "picture/surfacerows.h"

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
    const Size size{frame.Width, frame.Height};
    if (!map || !SizeAllowed(size.width, size.height)) return false;

    // Rows in the order they are stored; an interlaced frame stores every
    // eighth row first, then the fourth, then every other one.
    const size_t width = size_t(size.width);
    std::vector<GifPixelType> stored;
    std::vector<int> rowOf;
    auto readRow = [&](int y) {
        stored.resize(stored.size() + width);
        rowOf.push_back(y);
        return DGifGetLine(gif, stored.data() + stored.size() - width, frame.Width) == GIF_OK;
    };
    if (frame.Interlace) {
        static constexpr int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = Start[pass]; y < frame.Height; y += Step[pass])
                if (!readRow(y)) return false;
    } else {
        for (int y = 0; y < frame.Height; ++y)
            if (!readRow(y)) return false;
    }
    std::vector<size_t> at(size_t(frame.Height));  // where each row was stored
    for (size_t i = 0; i < rowOf.size(); ++i) at[size_t(rowOf[i])] = i * width;

    uint32_t palette[256] = {};
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
        const GifColorType& c = map->Colors[i];
        palette[i] = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    }
    if (transparent >= 0) palette[transparent] = 0;

    if (!out.Begin(size, Fit(size, max), Orientation::Upright)) return false;
    std::vector<uint32_t> row(width);
    for (size_t y = 0; y < size_t(frame.Height); ++y) {
        const GifPixelType* src = stored.data() + at[y];
        for (size_t x = 0; x < width; ++x) row[x] = palette[src[x]];
        out.Row(row.data());
    }
    return true;
}

}  // namespace platform::picture
