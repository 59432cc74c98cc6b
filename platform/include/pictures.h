// Pictures in today's formats, and pictures fitted to the screen.
//
// Windows 3.1 had no such calls: its programs read BMP files themselves and
// drew them at their own size. These few calls are this layer's own, in the
// manner of the rest, for a program that offers JPEG, PNG, WebP and GIF files
// beside its BMP files and shrinks pictures larger than the screen when its
// user asks for that. What they hand out is what a BMP loader makes: a packed
// bitmap in a movable global block, which the caller frees with GlobalFree
// and turns into a palette and a device bitmap as it does any other.
//
// A picture may have at most 32767 pixels a side and 2^26 pixels in all once
// decoded (as a BMP file may). Files that claim more, that end early, whose
// data is damaged, or that claim more pixels than their length can hold are
// refused before anything is allocated for their pixels.
#pragma once

#include "win16/types.h"

// What a file holds, told by its first bytes whatever its name says.
constexpr UINT PICTURE_UNKNOWN = 0;
constexpr UINT PICTURE_BMP = 1;
constexpr UINT PICTURE_JPEG = 2;
constexpr UINT PICTURE_PNG = 3;
constexpr UINT PICTURE_WEBP = 4;
constexpr UINT PICTURE_GIF = 5;

// Looks at the first bytes of an open file and puts the position back at the
// start. PICTURE_UNKNOWN when the file is none of the above or cannot be read.
UINT WINAPI GetPictureFormat(HFILE file);

// Reads a JPEG, PNG, WebP or GIF file, from its start, into a packed bitmap:
// a 40-byte information header, no colour table, 32-bit pixels bottom-up.
// JPEG files are turned upright as the camera noted it; GIF files give their
// first frame; what is transparent shows black. When maxWidth and maxHeight
// are not 0 and the picture is wider or taller, it is scaled down to fit in
// them with its aspect kept, filtered so that fine detail does not alias.
// The file stays open. 0 for any other file, or one that is refused.
HGLOBAL WINAPI ReadPictureFile(HFILE file, int maxWidth, int maxHeight);

// A packed bitmap fitted into maxWidth x maxHeight the same way. When it fits
// already, the same block comes back untouched; otherwise a new block holds
// the picture scaled down (32-bit, as above) and the given one is freed. On
// failure the given block is freed as well and 0 comes back, so that a chain
// of calls passes the 0 on. 0 in gives 0 out.
HGLOBAL WINAPI FitPackedDib(HGLOBAL dib, int maxWidth, int maxHeight);
