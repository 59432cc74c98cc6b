// PNG with libpng. Every form (grey, palette, true colour, with or without
// alpha, 1 to 16 bits, interlaced or not) is brought to 8-bit blue, green,
// red and alpha; alpha then lays the colours over black. Rows of a plain
// file go to the writer as they are decoded; an interlaced file is decoded
// whole first, since its passes fill the rows in turn.
//
// libpng reports errors by a jump, as libjpeg does; the job holds what
// outlives it.
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

#include "picture/decoders.h"
#include "picture/limits.h"
#include "picture/premultiply.h"

namespace platform::picture {
namespace {

struct Reader {
    std::span<const uint8_t> file;
    size_t at = 0;
};

void Read(png_structp png, png_bytep data, size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > r->file.size() - r->at) png_error(png, "truncated");
    std::memcpy(data, r->file.data() + r->at, length);
    r->at += length;
}

void Error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Warning(png_structp, png_const_charp) {}

// deflate packs at most 1032 bytes into one, so a file must hold at least
// that share of the rows it claims.
bool HoldsItsRows(png_structp png, png_infop info, size_t fileBytes) {
    uint64_t bits =
        uint64_t(png_get_image_width(png, info)) * png_get_channels(png, info) * png_get_bit_depth(png, info);
    uint64_t filtered = uint64_t(png_get_image_height(png, info)) * (1 + (bits + 7) / 8);
    return filtered / 1032 <= fileBytes;
}

// Chunks that change nothing in what is shown: they are skipped unread, so
// that no compressed text or profile is inflated.
constexpr png_byte Ignored[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Reader reader;
    std::vector<uint32_t> pixels;  // one row, or all of them when interlaced
    std::vector<png_bytep> rows;
};

bool Run(PngJob& job, Size max, DibWriter& out) {
    png_structp png = job.png;
    png_infop info = job.info;
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &job.reader, Read);
    png_set_user_limits(png, MaxSide, MaxSide);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, Ignored, int(sizeof Ignored / 5));
    png_read_info(png, info);

    const Size source{png_get_image_width(png, info), png_get_image_height(png, info)};
    if (!SizeAllowed(source.width, source.height) || !HoldsItsRows(png, info, job.reader.file.size())) return false;

    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(source.width) * 4) return false;
    const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;

    if (!out.Begin(source, Fit(source, max), Orientation::Upright)) return false;
    const size_t width = size_t(source.width);
    if (passes == 1) {
        job.pixels.resize(width);
        for (int64_t y = 0; y < source.height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(job.pixels.data()), nullptr);
            if (alpha) OverBlack(job.pixels.data(), width);
            out.Row(job.pixels.data());
        }
        return true;
    }
    job.pixels.resize(width * size_t(source.height));
    job.rows.resize(size_t(source.height));
    for (size_t y = 0; y < job.rows.size(); ++y)
        job.rows[y] = reinterpret_cast<png_bytep>(job.pixels.data() + y * width);
    png_read_image(png, job.rows.data());
    for (size_t y = 0; y < job.rows.size(); ++y) {
        uint32_t* row = job.pixels.data() + y * width;
        if (alpha) OverBlack(row, width);
        out.Row(row);
    }
    return true;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> file, Size max, DibWriter& out) {
    PngJob job;
    job.reader.file = file;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    if (!job.png) return false;
    job.info = png_create_info_struct(job.png);
    struct Destroy {
        PngJob& job;
        ~Destroy() { png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr); }
    } destroy{job};
    if (!job.info) return false;
    return Run(job, max, out);
}

}  // namespace platform::picture
