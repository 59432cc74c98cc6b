// The fourteen blank-out wipes. Each paints black rectangles one after the
// other with no pause between them, so that the shape shows while it runs;
// the platform clips what lies off the screen.
//
// The counters run in int, not in 16 bits: a loop that runs until W + 10
// would wrap a 16-bit counter on a screen 32,750 pixels wide and never end.
// Wherever 16 bits suffice, which is every screen narrower than that, the
// rectangles are the same.
#include "show.h"

namespace {

HDC Dc;

void Black(int x, int y, int w, int h) { BitBlt(Dc, x, y, w, h, Dc, x, y, BLACKNESS); }

}  // namespace

void BlankScreen(HDC dc, int16_t width, int16_t height, int16_t pattern) {
    Dc = dc;
    const int W = width;
    const int H = height;
    const int halfW = W / 2;
    const int halfH = H / 2;
    const int thirdH = H / 3;
    // The sum first, as in (H + H) / 3; in 16 bits it would turn negative on
    // screens 16,384 pixels high and leave the bottom third unpainted.
    const int twoThirdsH = (H + H) / 3;

    switch (pattern) {
    case 0:  // squares growing on a 10-pixel grid
        for (int p = 0; p <= 10; ++p)
            for (int x = p - 10; x < W + 10; x += 10)
                for (int y = p - 10; y < H + 10; y += 10) Black(x - p + 5, y - p + 5, p, p);
        break;
    case 1:  // columns from left to right
        for (int x = 0; x < W + 10; x += 10) Black(x, 0, 10, H);
        break;
    case 2:  // columns from right to left
        for (int x = W; x > 0; x -= 10) Black(x - 10, 0, 10, H);
        break;
    case 3:  // rows from top to bottom
        for (int y = 0; y < H + 10; y += 2) Black(0, y, W, 2);
        break;
    case 4:  // rows from bottom to top
        for (int y = H; y > 0; y -= 2) Black(0, y - 2, W, 2);
        break;
    case 5:  // the whole screen at once
        Black(0, 0, W, H);
        break;
    case 6:  // columns from both edges to the middle
        for (int x = 0; x < halfW; x += 10) {
            Black(x, 0, 10, H);
            Black(W - x - 10, 0, 10, H);
        }
        break;
    case 7:  // columns from the middle to both edges
        for (int x = halfW; x < W + 10; x += 10) {
            Black(x, 0, 10, H);
            Black(W - x - 10, 0, 10, H);
        }
        break;
    case 8:  // top half from the left, bottom half from the right
        for (int x = 0; x < W + 10; x += 10) {
            Black(x, 0, 10, halfH);
            Black(W - x - 10, halfH, 10, H);
        }
        break;
    case 9:  // top and bottom thirds from the left, the lower two thirds from the right
        for (int x = 0; x < W + 10; x += 10) {
            Black(x, 0, 10, thirdH);
            Black(x, twoThirdsH, 10, H);
            Black(W - x - 10, thirdH, 10, twoThirdsH);
        }
        break;
    case 10:  // 1-pixel columns filled in over eleven passes, from the left
        for (int p = 0; p <= 10; ++p)
            for (int x = p; x < W + 10; x += 10) Black(x, 0, 1, H);
        break;
    case 11:  // the same from the right
        for (int p = 0; p <= 10; ++p)
            for (int x = p; x < W + 10; x += 10) Black(W - x, 0, 1, H);
        break;
    case 12:  // 1-pixel rows filled in over eleven passes, from the top
        for (int p = 0; p <= 10; ++p)
            for (int y = p; y < H + 10; y += 10) Black(0, y, W, 1);
        break;
    case 13:  // the same from the bottom
        for (int p = 0; p <= 10; ++p)
            for (int y = p; y < H + 10; y += 10) Black(0, H - y, W, 1);
        break;
    }
}
