// The fourteen blank-out wipes. Each paints black rectangles one after the
// other with no pause between them, so that the shape shows while it runs;
// the platform clips what lies off the screen.
#include "show.h"

namespace {

HDC Dc;

void Black(int16_t x, int16_t y, int16_t w, int16_t h) { BitBlt(Dc, x, y, w, h, Dc, x, y, BLACKNESS); }

}  // namespace

void BlankScreen(HDC dc, int16_t W, int16_t H, int16_t pattern) {
    Dc = dc;
    const int16_t halfW = int16_t(W / 2);
    const int16_t halfH = int16_t(H / 2);
    const int16_t thirdH = int16_t(H / 3);
    const int16_t twoThirdsH = int16_t(int16_t(H + H) / 3);

    switch (pattern) {
    case 0:  // squares growing on a 10-pixel grid
        for (int16_t p = 0; p <= 10; ++p)
            for (int16_t x = int16_t(p - 10); x < W + 10; x = int16_t(x + 10))
                for (int16_t y = int16_t(p - 10); y < H + 10; y = int16_t(y + 10))
                    Black(int16_t(x - p + 5), int16_t(y - p + 5), p, p);
        break;
    case 1:  // columns from left to right
        for (int16_t x = 0; x < W + 10; x = int16_t(x + 10)) Black(x, 0, 10, H);
        break;
    case 2:  // columns from right to left
        for (int16_t x = W; x > 0; x = int16_t(x - 10)) Black(int16_t(x - 10), 0, 10, H);
        break;
    case 3:  // rows from top to bottom
        for (int16_t y = 0; y < H + 10; y = int16_t(y + 2)) Black(0, y, W, 2);
        break;
    case 4:  // rows from bottom to top
        for (int16_t y = H; y > 0; y = int16_t(y - 2)) Black(0, int16_t(y - 2), W, 2);
        break;
    case 5:  // the whole screen at once
        Black(0, 0, W, H);
        break;
    case 6:  // columns from both edges to the middle
        for (int16_t x = 0; x < halfW; x = int16_t(x + 10)) {
            Black(x, 0, 10, H);
            Black(int16_t(W - x - 10), 0, 10, H);
        }
        break;
    case 7:  // columns from the middle to both edges
        for (int16_t x = halfW; x < W + 10; x = int16_t(x + 10)) {
            Black(x, 0, 10, H);
            Black(int16_t(W - x - 10), 0, 10, H);
        }
        break;
    case 8:  // top half from the left, bottom half from the right
        for (int16_t x = 0; x < W + 10; x = int16_t(x + 10)) {
            Black(x, 0, 10, halfH);
            Black(int16_t(W - x - 10), halfH, 10, H);
        }
        break;
    case 9:  // top and bottom thirds from the left, the lower two thirds from the right
        for (int16_t x = 0; x < W + 10; x = int16_t(x + 10)) {
            Black(x, 0, 10, thirdH);
            Black(x, twoThirdsH, 10, H);
            Black(int16_t(W - x - 10), thirdH, 10, twoThirdsH);
        }
        break;
    case 10:  // 1-pixel columns filled in over eleven passes, from the left
        for (int16_t p = 0; p <= 10; ++p)
            for (int16_t x = p; x < W + 10; x = int16_t(x + 10)) Black(x, 0, 1, H);
        break;
    case 11:  // the same from the right
        for (int16_t p = 0; p <= 10; ++p)
            for (int16_t x = p; x < W + 10; x = int16_t(x + 10)) Black(int16_t(W - x), 0, 1, H);
        break;
    case 12:  // 1-pixel rows filled in over eleven passes, from the top
        for (int16_t p = 0; p <= 10; ++p)
            for (int16_t y = p; y < H + 10; y = int16_t(y + 10)) Black(0, y, W, 1);
        break;
    case 13:  // the same from the bottom
        for (int16_t p = 0; p <= 10; ++p)
            for (int16_t y = p; y < H + 10; y = int16_t(y + 10)) Black(0, int16_t(H - y), W, 1);
        break;
    }
}
