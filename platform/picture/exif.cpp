// The orientation note of a camera, read with libexif, which follows the
// offsets of the TIFF structure inside the segment and stops at any that
// point outside it or back into a loop.
#include <libexif/exif-data.h>

#include "picture/decoders.h"

namespace platform::picture {

Orientation ExifOrientation(std::span<const uint8_t> app1) {
    // The segment cannot be longer than a JPEG marker allows.
    if (app1.size() < 6 || app1.size() > 0xFFFF) return Orientation::Upright;
    ExifData* data = exif_data_new();
    if (!data) return Orientation::Upright;
    // Only the orientation is wanted: nothing is to be repaired or added.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, app1.data(), unsigned(app1.size()));
    int value = 1;
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data && entry->size >= 2)
        value = exif_get_short(entry->data, exif_data_get_byte_order(data));
    exif_data_unref(data);
    return OrientationFrom(value);
}

}  // namespace platform::picture
