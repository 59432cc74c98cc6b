// GDI: device contexts, bitmaps, palettes, brushes, fonts and text.
//
// The display device of this layer is a 32-bit true-colour device: palettes
// can be selected and realised as on a palette device, and a bitmap keeps the
// colours its DIB gave it whatever palette is selected.
#pragma once

#include "win16/types.h"

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 of a raster operation are its truth table over pattern 0xF0, source 0xCC and
// destination 0xAA. Source OR destination is therefore 0xEE, and SRCINVERT's exclusive OR is 0x66.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
// Pattern XOR destination: 0xF0 ^ 0xAA = 0x5A. Applying it twice with the same brush restores the
// destination.
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// Another name for NULL_BRUSH, so a switch cannot have a case for each.
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// WM_CTLCOLOR control types (high word of lParam).
constexpr WORD CTLCOLOR_MSGBOX = 0;
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// CreateDIBitmap.
constexpr DWORD CBM_INIT = 0x00000004;
constexpr UINT DIB_RGB_COLORS = 0;
// The colour table then holds 16-bit indices into the selected palette instead of RGBQUADs, which
// halves its size and moves the start of the pixels in a packed bitmap.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
// DT_TOP and DT_LEFT are 0 and cannot be tested with '&'; they hold when the other alignment bits
// are absent.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

#pragma pack(push, 1)
// Packing makes this 14 bytes, as in the file: bfSize sits at offset 2. With natural alignment it
// would be padded to 16 and every field after bfType would be read from the wrong place.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};

// 40 bytes. biSize comes first in this and in the core header, so a reader looks at it to learn
// which of them it has.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A positive height means the rows are stored bottom-up.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    // May be 0 for BI_RGB, where the size follows from the dimensions, with each row padded to a
    // multiple of four bytes.
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // 0 stands for the full table at 8 bits or less: 256 colours for an 8-bit bitmap, not none.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER FAR* LPBITMAPINFOHEADER;

// The older 12-byte header. Its dimensions are unsigned words, and its colour table is made of
// three-byte RGBTRIPLEs instead of RGBQUADs.
struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

// Blue comes first, while PALETTEENTRY begins with red. Building a palette from a DIB's table
// therefore has to go field by field; a block copy would swap red and blue.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Stands for a table of whatever length the header implies. With 256 colours the structure
    // takes 40 + 256 * 4 = 1064 bytes, so sizeof is not the size to allocate.
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO FAR* LPBITMAPINFO;
#pragma pack(pop)

// Lies outside the packed region: it describes a bitmap in memory, not a file layout. Its signed
// 16-bit dimensions end at 32767.
struct BITMAP {
    int16_t bmType;
    int16_t bmWidth;
    int16_t bmHeight;
    int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void FAR* bmBits;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // The first of palNumEntries entries. A palette of 256 needs 4 + 256 * 4 = 1028 bytes.
    PALETTEENTRY palPalEntry[1];
};
typedef LOGPALETTE FAR* LPLOGPALETTE;

// Filled by BeginPaint and handed unchanged to EndPaint; the program reads hdc, fErase and rcPaint
// in between.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT FAR* LPPAINTSTRUCT;

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    // Part of tmHeight, whereas tmExternalLeading is extra space to add between lines and is not
    // in the height.
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
};

constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    // Positive asks for a cell height, negative for a character height without internal leading,
    // and 0 for a default size.
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Includes the terminating NUL, so a face name has at most 31 characters.
    char lfFaceName[LF_FACESIZE];
};
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE DEFAULT_PITCH = 0;
// As a request in lfPitchAndFamily this bit means fixed pitch; the same bit in tmPitchAndFamily
// means variable pitch.
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int16_t lbHatch;
};
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = 1;

struct LOGPEN {
    UINT lopnStyle;
    // Only x is the width; y is not used.
    POINT lopnWidth;
    COLORREF lopnColor;
};

// No RGB colour has this value, since those leave the high byte 0, so it can mark failure.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// IntersectClipRect results.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// Device contexts.
HDC WINAPI GetDC(HWND hwnd);
// Gives back what GetDC returned. A context from CreateCompatibleDC is ended with DeleteDC
// instead.
int WINAPI ReleaseDC(HWND hwnd, HDC hdc);
// The new context starts with a one-by-one monochrome bitmap; a bitmap has to be selected into it
// before drawing is of use.
HDC WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR* ps);
// Returns the object selected before. Keep it and select it back before deleting the new one, as
// an object must not be deleted while a context still uses it.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);
int WINAPI GetObject(HGDIOBJ object, int size, void FAR* buffer);

// Bitmaps and blits.
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Has no source, so only operations on pattern and destination make sense here, such as PATCOPY or
// BLACKNESS.
BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height);
// The bits and `info` count only when `init` is CBM_INIT; otherwise the bitmap's contents start
// undefined.
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER FAR* header, DWORD init, const void FAR* bits,
                              const BITMAPINFO FAR* info, UINT usage);

// Palettes.
HPALETTE WINAPI CreatePalette(const LOGPALETTE FAR* palette);
HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
// Acts on the palette chosen with SelectPalette, so that call comes first.
UINT WINAPI RealizePalette(HDC hdc);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY FAR* entries);

// Brushes, pens, colours and simple drawing.
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
int WINAPI FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);
int WINAPI FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush);
// Draws by exclusive OR: a second call with the same rectangle removes the frame, so calls must be
// paired.
void WINAPI DrawFocusRect(HDC hdc, LPCRECT rect);
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
DWORD WINAPI MoveTo(HDC hdc, int x, int y);
// Leaves out the end point itself but moves the current position there, so joined segments do not
// draw their corners twice.
BOOL WINAPI LineTo(HDC hdc, int x, int y);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC hdc);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC hdc);
int WINAPI SetBkMode(HDC hdc, int mode);
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon);
DWORD WINAPI SetViewportOrg(HDC hdc, int x, int y);
// Can only shrink the clip region, never widen it.
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);

// Fonts and text.
HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                        BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                        BYTE pitchAndFamily, LPCSTR face);
HFONT WINAPI CreateFontIndirect(const LOGFONT FAR* font);
BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* metrics);
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
int WINAPI DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
int WINAPI GetDeviceCaps(HDC hdc, int index);
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Rectangles.
void WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
void WINAPI SetRectEmpty(LPRECT rect);
void WINAPI InflateRect(LPRECT rect, int dx, int dy);
void WINAPI OffsetRect(LPRECT rect, int dx, int dy);
BOOL WINAPI IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b);
// Left and top edges count as inside, right and bottom as outside, so adjoining rectangles never
// both claim a point.
BOOL WINAPI PtInRect(LPCRECT rect, POINT point);
BOOL WINAPI IsRectEmpty(LPCRECT rect);
BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b);
