// Prints how many pixels wide the system font draws a text of code page
// 1252: the width a window caption gives it, to tell on a screenshot which
// text a caption shows.
//
//   e2e_text_width TEXT
#include <cstdio>
#include <cstring>

#include "backend/headless/headless.h"
#include "win16.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: e2e_text_width TEXT\n", stderr);
        return 2;
    }
    headless::Install();
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DWORD extent = GetTextExtent(dc, argv[1], int(std::strlen(argv[1])));
    SelectObject(dc, old);
    DeleteDC(dc);
    std::printf("%u\n", unsigned(LOWORD(extent)));
    return 0;
}
