// Fixed texts of the program, in code page 1252.
#include "resource.h"

const char NoBitmapsText[] =
    "In dem ausgew\xE4hlten Verzeichnis befinden sich keine Bitmap-Dateien (*.BMP). Richten Sie diesen "
    "Bildschirmschoner erneut ein und w\xE4hlen Sie ein anderes Verzeichnis!";
// StartShow picks this text over NoBitmapsText when AllFormats is on. The patterns repeat
// PictureExtensions of the picture list, so a format added there has to be named here too.
const char NoPicturesText[] =
    "In dem ausgew\xE4hlten Verzeichnis befinden sich keine Bilddateien (*.BMP, *.JPG, *.JPEG, *.PNG, *.WEBP, *.GIF). "
    "Richten Sie diesen Bildschirmschoner erneut ein und w\xE4hlen Sie ein anderes Verzeichnis!";
const char PictureFilesLabel[] = "Bilddateien:";
const char NoBitmapsCaption[] = "Lumarix Tessaline - Warnung";
const char ModuleDescription[] = "SCRNSAVE :Lumarix Tessaline";
