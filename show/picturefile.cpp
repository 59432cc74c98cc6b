// The picture of a round. With both settings off the file is read by
// ReadDibFile and nothing else, exactly as always. With AllFormats on, JPEG,
// PNG, WebP and GIF files, told by what they hold rather than by their
// names, go to the layer's decoders; with FitToScreen on, a picture larger
// than the screen is shrunk to fit it, a BMP file's as well.
#include "config/settings.h"
#include "pictures.h"
#include "show.h"

HGLOBAL ReadPicture(HFILE file, int16_t width, int16_t height) {
    if (!SaverSettings.AllFormats && !SaverSettings.FitToScreen) return ReadDibFile(file);

    UINT format = GetPictureFormat(file);
    if (format == PICTURE_BMP) {
        HGLOBAL dib = ReadDibFile(file);
        return SaverSettings.FitToScreen ? FitPackedDib(dib, width, height) : dib;
    }
    if (!SaverSettings.AllFormats || format == PICTURE_UNKNOWN) return 0;
    if (!SaverSettings.FitToScreen) return ReadPictureFile(file, 0, 0);
    return ReadPictureFile(file, width, height);
}
