// JPEG with libjpeg-turbo. When the picture is to be fitted, the library
// scales in the DCT while it decodes, to the smallest of 1/8, 1/4, 1/2 and 1
// that is not below the fitted size; the rest is left to the writer.
//
// libjpeg reports errors by a jump out of its calls, so everything that the
// jump leaves behind lives in the job, which outlives it; the function that
// sets the jump point holds nothing that would need destroying.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// Ahead of libjpeg's headers, which define TRUE and FALSE unless they exist.
#include "picture/decoders.h"
#include "picture/limits.h"

#include <jerror.h>
#include <jpeglib.h>

namespace platform::picture {
namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr common) { std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1); }

// Warnings that mean the data ran out or went wrong: the library would go on
// with grey or garbled rows, and such a picture is not shown.
void Message(j_common_ptr common, int level) {
    if (level >= 0) return;
    switch (common->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
        Fail(common);
    default:
        break;
    }
}

void Progress(j_common_ptr common) {
    auto* d = reinterpret_cast<j_decompress_ptr>(common);
    if (d->input_scan_number > MaxJpegScans) Fail(common);
}

struct JpegJob {
    jpeg_decompress_struct info{};
    JpegError error{};
    jpeg_progress_mgr progress{};
    bool created = false;
    std::vector<uint8_t> row;
    std::vector<uint32_t> converted;  // CMYK rows as 0x00RRGGBB
};

Orientation FindOrientation(j_decompress_ptr info) {
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return ExifOrientation({m->data, m->data_length});
    }
    return Orientation::Upright;
}

// Every block of every component holds at least one bit of a Huffman-coded
// DC value, so a file shorter than that claims more than it holds.
bool HoldsItsBlocks(j_decompress_ptr info, size_t fileBytes) {
    if (info->arith_code) return true;
    uint64_t blocks = 0;
    for (int c = 0; c < info->num_components; ++c)
        blocks += uint64_t(info->comp_info[c].width_in_blocks) * info->comp_info[c].height_in_blocks;
    return blocks <= uint64_t(fileBytes) * 8;
}

// The largest DCT reduction that leaves at least `stored` pixels.
unsigned Reduction(Size source, Size stored) {
    if (stored == source) return 1;
    for (unsigned d : {8u, 4u, 2u}) {
        if ((source.width + d - 1) / d >= stored.width && (source.height + d - 1) / d >= stored.height) return d;
    }
    return 1;
}

// Adobe's CMYK files store the inks inverted: the values are what is left of
// each colour, and black scales them all.
void CmykRow(const uint8_t* src, uint32_t* dst, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, src += 4) {
        unsigned c = src[0], m = src[1], y = src[2], k = src[3];
        if (!inverted) {
            c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        }
        dst[x] = uint32_t((c * k + 127) / 255) << 16 | uint32_t((m * k + 127) / 255) << 8 | (y * k + 127) / 255;
    }
}

bool Run(JpegJob& job, std::span<const uint8_t> file, Size max, DibWriter& out) {
    j_decompress_ptr info = &job.info;
    info->err = jpeg_std_error(&job.error.manager);
    job.error.manager.error_exit = Fail;
    job.error.manager.emit_message = Message;
    if (setjmp(job.error.jump)) return false;

    jpeg_create_decompress(info);
    job.created = true;
    info->mem->max_memory_to_use = long(MaxDecoderBytes);
    job.progress.progress_monitor = Progress;
    info->progress = &job.progress;
    jpeg_mem_src(info, file.data(), (unsigned long)file.size());
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    if (!HoldsItsBlocks(info, file.size())) return false;

    const Orientation o = FindOrientation(info);
    const Size source{info->image_width, info->image_height};
    const Size shown = Fit(Turned(source, o), max);
    info->scale_num = 1;
    info->scale_denom = Reduction(source, Turned(shown, o));
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(info);
    const Size decoded{info->output_width, info->output_height};
    if (!SizeAllowed(decoded.width, decoded.height)) return false;

    jpeg_start_decompress(info);
    if (!out.Begin(decoded, shown, o)) return false;
    job.row.resize(size_t(decoded.width) * 4);
    if (cmyk) job.converted.resize(size_t(decoded.width));
    while (info->output_scanline < info->output_height) {
        JSAMPROW rows[1] = {job.row.data()};
        if (jpeg_read_scanlines(info, rows, 1) != 1) return false;
        if (cmyk) {
            CmykRow(job.row.data(), job.converted.data(), info->output_width, info->saw_Adobe_marker);
            out.Row(job.converted.data());
        } else {
            out.Row(reinterpret_cast<const uint32_t*>(job.row.data()));
        }
    }
    // The end marker is not waited for: every row is there.
    return true;
}

}  // namespace

bool DecodeJpeg(std::span<const uint8_t> file, Size max, DibWriter& out) {
    JpegJob job;
    struct Destroy {
        JpegJob& job;
        ~Destroy() {
            if (job.created) jpeg_destroy_decompress(&job.info);
        }
    } destroy{job};
    return Run(job, file, max, out);
}

}  // namespace platform::picture
