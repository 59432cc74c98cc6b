/*
 * Draws a pop-up's frame and shadow into its device context, then patches the two corners that
 * drawing leaves out. The patch writes straight to the window's surface with pixels composed from
 * the screen, so it needs a window record and a surface.
 */
#include "controls/shadow.h"

#include "controls/look.h"
#include "core/present.h"
#include "core/window.h"

namespace platform::controls {

namespace {

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

// Carries the pop-up to IsComposing, which receives only a window handle; it is nonzero only while
// ComposeScreenArea runs.
HWND composing = 0;

bool IsComposing(HWND hwnd) { return hwnd == composing; }

}  // namespace

// For 100 x 50 the frame fills 0,0 to 98,48 and the shadow strips start at x 2 and y 2, leaving
// 98,0 to 100,2 and 0,48 to 2,50 unpainted.
void DrawShadowedFrame(HDC dc, int width, int height) {
    int right = width - ShadowDepth, bottom = height - ShadowDepth;
    look::FillSolid(dc, Box(ShadowDepth, bottom, width, height), look::WindowFrame);
    look::FillSolid(dc, Box(right, ShadowDepth, width, bottom), look::WindowFrame);
    look::FrameSolid(dc, Box(0, 0, right, bottom), look::WindowFrame);
}

void ShowBelowShadowCorners(HWND popup) {
    Window* w = FindWindowRecord(popup);
    // A surface smaller than the shadow would give the corner copies negative coordinates.
    if (!w || w->surface.width < ShadowDepth || w->surface.height < ShadowDepth) return;
    Surface below(w->surface.width, w->surface.height, Surface::Unfilled{});
    composing = popup;
    ComposeScreenArea(w->rect.left, w->rect.top, &below, IsComposing);
    composing = 0;
    int width = below.width, height = below.height;
    bool changed = false;
    auto copy = [&](int x0, int y0) {
        for (int y = y0; y < y0 + ShadowDepth; ++y)
            for (int x = x0; x < x0 + ShadowDepth; ++x) {
                uint32_t& p = w->surface.row(y)[x];
                if (p != below.row(y)[x]) {
                    p = below.row(y)[x];
                    changed = true;
                }
            }
    };
    copy(width - ShadowDepth, 0);
    copy(0, height - ShadowDepth);
    // Reported only when a pixel differs, so repeated calls over an unchanged screen cause no new
    // damage.
    if (changed) SurfaceChanged(popup, PixelBox{0, 0, width, height});
}

}  // namespace platform::controls
