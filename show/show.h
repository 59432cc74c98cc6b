// The picture show: the picture list, the BMP loader, the wipes and the
// window procedure of the saver window.
#pragma once

#include "win16.h"

LRESULT CALLBACK SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void BlankScreen(HDC dc, int16_t width, int16_t height, int16_t pattern);

// The picture list of the run.
extern char PictureList[100][256];
extern int16_t PictureCount;
extern int16_t PictureListBuilt;
extern char SearchPattern[512];
LPSTR BuildPictureList();

// The BMP loader: a file becomes a packed bitmap, a palette and a device
// bitmap; the caller releases all three and closes the file.
HFILE OpenPictureFile(LPCSTR path);
HGLOBAL ReadDibFile(HFILE file);
WORD ReadHuge(HFILE file, BYTE __huge* dest, DWORD count);
WORD DibColorCount(const BYTE FAR* dib);
WORD DibColorTableSize(const BYTE FAR* dib);
BYTE FAR* DibBits(BYTE FAR* dib);
HPALETTE CreateDibPalette(HGLOBAL dib);
HBITMAP CreateDeviceBitmap(HGLOBAL dib, HPALETTE palette);
// The packed bitmap of a round's picture, by the settings: ReadDibFile
// alone when they are off; other formats and fitting to the screen of the
// given size when they are on.
HGLOBAL ReadPicture(HFILE file, int16_t width, int16_t height);

void ShowNextPicture();
