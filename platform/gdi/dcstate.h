// The state of one device context, shared by the files of the GDI area.
#pragma once

#include "gdi/canvas.h"
#include "gdi/dc.h"
#include "win16/gdi.h"

namespace platform::gdi {

// A target DC draws into pixels its owner resolves (a window's), a screen DC
// into the screen's, a memory DC into the bitmap selected into it.
enum class DcKind { Target, Screen, Memory };

struct DcState {
    DcKind kind = DcKind::Memory;
    TargetOwner* owner = nullptr;  // target DCs only

    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;  // memory DCs only
    HPALETTE palette = 0;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT penPos{};
    POINT viewport{};
    bool hasClip = false;
    Box clip;  // relative to the DC's origin, viewport applied, as IntersectClipRect left it
};

DcState* FindDc(HDC hdc);

// Puts `next` in a selection slot of a DC and returns what was there,
// keeping the objects' selection counts.
HGDIOBJ SwapSelection(HGDIOBJ& slot, HGDIOBJ next);

// Where the DC draws right now; false when its target is gone. The clip of
// a hidden or covered window may be empty.
bool ResolveCanvas(const DcState& dc, Canvas* out);

// The DC's pixels changed: a window's are shown at the next present.
void CanvasChanged(const Canvas& canvas, const Box& touched);

}  // namespace platform::gdi
