// The non-client area in the look of Windows 3.1 with its default colours:
// a black border, the modal frame as a double frame round a band that is
// dark blue while the window is active, the caption dark blue with white
// text while active and white with black text while not, the system-menu
// box at its left, and the vertical scroll bar. Drawn into the window's
// pixels, so both backends show the same.
#include "controls/ncpaint.h"

#include "controls/dialog.h"
#include "controls/look.h"
#include "controls/popupmenu.h"
#include "core/sysmenu.h"
#include "core/window.h"
#include "core/windowdc.h"
#include "win16.h"

namespace platform::controls {

namespace {

constexpr COLORREF ActiveCaption = 0x00800000;  // dark blue
constexpr COLORREF InactiveCaption = look::WindowColor;
constexpr COLORREF ActiveCaptionText = 0x00FFFFFF;
constexpr COLORREF InactiveCaptionText = look::WindowText;
constexpr COLORREF InactiveBorder = look::ButtonFace;
constexpr int CaptionHeight = 19;  // with the line under it

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

bool CaptionActive(HWND hwnd) {
    // A dialog's frame follows WM_NCACTIVATE, whose default handling its
    // procedure may withhold to keep the active look; other windows look
    // as the activation is.
    if (controls::DialogState* s = controls::FindDialog(hwnd)) return s->captionActive;
    return GetActiveWindow() == hwnd;
}

// The double frame of modal dialogs and sizable windows.
void DrawThickFrame(HDC dc, int width, int height, COLORREF band) {
    look::FrameSolid(dc, Box(0, 0, width, height), look::WindowFrame);
    look::FrameSolid(dc, Box(1, 1, width - 1, height - 1), band);
    look::FrameSolid(dc, Box(2, 2, width - 2, height - 2), band);
    look::FrameSolid(dc, Box(3, 3, width - 3, height - 3), look::WindowFrame);
}

// A grey box with a bar like a space bar; the bar goes grey while the
// Close command is. While the menu is open the box shows inverted.
void DrawSystemMenuBox(HDC dc, int left, int top, bool closeGrayed, bool open) {
    const int size = CaptionHeight - 1;
    COLORREF face = open ? look::ButtonShadow : look::ButtonFace;
    COLORREF shadow = open ? look::ButtonFace : look::ButtonShadow;
    COLORREF ink = open ? look::ButtonHighlight : look::WindowFrame;
    COLORREF paper = open ? look::WindowFrame : look::ButtonHighlight;
    look::FillSolid(dc, Box(left, top, left + size, top + size), face);
    look::FillSolid(dc, Box(left + size, top, left + size + 1, top + size), look::WindowFrame);
    RECT bar = Box(left + 3, top + size / 2 - 2, left + 15, top + size / 2 + 2);
    if (closeGrayed) {
        look::FrameSolid(dc, bar, shadow);
        return;
    }
    look::FillSolid(dc, Box(bar.left + 1, bar.bottom, bar.right + 1, bar.bottom + 1), shadow);
    look::FillSolid(dc, Box(bar.right, bar.top + 1, bar.right + 1, bar.bottom), shadow);
    look::FrameSolid(dc, bar, ink);
    look::FillSolid(dc, Box(bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1), paper);
}

void DrawCaption(HDC dc, const Window& w, int frame, int width) {
    bool active = CaptionActive(w.handle);
    int top = frame, bottom = frame + CaptionHeight - 1;
    look::FillSolid(dc, Box(frame, top, width - frame, bottom), active ? ActiveCaption : InactiveCaption);
    look::FillSolid(dc, Box(frame, bottom, width - frame, bottom + 1), look::WindowFrame);
    int textLeft = frame;
    if (w.style & WS_SYSMENU) {
        DrawSystemMenuBox(dc, frame, top, SystemCloseGrayed(w.handle), controls::SystemMenuOpenFor(w.handle));
        textLeft = frame + CaptionHeight;
    }
    if (w.text.empty()) return;
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, active ? ActiveCaptionText : InactiveCaptionText);
    RECT r = Box(textLeft, top, width - frame, bottom);
    DrawText(dc, w.text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (oldFont) SelectObject(dc, oldFont);
}

// A bar with nothing to scroll; a control that scrolls draws its thumb
// over it. Its lines fall on a one-pixel border, as the list box has it.
void DrawVerticalScrollBar(HDC dc, const Insets& in, int scroll, int width, int height) {
    int frame = in.right - scroll;
    int overlap = frame == 1 ? 1 : 0;
    RECT bar = Box(width - in.right, in.top - overlap, width - frame + overlap, height - in.bottom + overlap);
    look::DrawVScroll(dc, look::LayoutVScroll(bar, 0, 0), look::ScrollPart::None);
}

}  // namespace

void DrawNonClient(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || hwnd == GetDesktopWindow()) return;
    Insets in = NonClientInsets(w->style, w->exStyle);
    if (!in.left && !in.top && !in.right && !in.bottom) return;
    HDC dc = OpenWindowDC(hwnd, true, nullptr);
    if (!dc) return;
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    // The frame is as wide on every side; the caption adds to the top and
    // the scroll bar to the right.
    int frame = in.left;
    int caption = in.top - frame;
    int scroll = in.right - frame;
    if (frame >= 4) {
        bool modal = (w->exStyle & WS_EX_DLGMODALFRAME) != 0;
        DrawThickFrame(dc, width, height, modal && CaptionActive(hwnd) ? ActiveCaption : InactiveBorder);
    } else if (frame > 0) {
        look::FrameSolid(dc, Box(0, 0, width, height), look::WindowFrame);
    }
    if (caption > 0) DrawCaption(dc, *w, frame, width);
    if (scroll > 0) DrawVerticalScrollBar(dc, in, scroll, width, height);
    ReleaseDC(hwnd, dc);
}

}  // namespace platform::controls
