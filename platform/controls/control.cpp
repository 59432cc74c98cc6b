/*
 * Gives the controls their common steps: telling the parent, asking it for colours, starting a
 * paint, measuring text and registering a class. A paint runs in a fixed order: frame, BeginPaint,
 * then WM_CTLCOLOR, which needs the DC, and last the fill. A font handle of 0 means the system
 * font for drawing and measuring alike.
 */
#include "controls/control.h"

#include <algorithm>

#include "core/class.h"
#include "gdi/font.h"

namespace platform::controls {

void Notify(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, GetWindowWord(control, GWW_ID), MAKELPARAM(control, code));
}

HBRUSH ParentColors(HWND control, HDC dc, WORD ctlType) {
    HWND parent = GetParent(control);
    LPARAM which = MAKELPARAM(control, ctlType);
    HBRUSH brush = parent ? HBRUSH(SendMessage(parent, WM_CTLCOLOR, dc, which) & 0xFFFF) : 0;
    LOGBRUSH probe;
    // A parent may answer with a number that names no GDI object; GetObject then returns 0 and the
    // default brush is used.
    if (!brush || GetObject(brush, sizeof probe, &probe) == 0)
        brush = HBRUSH(DefWindowProc(parent ? parent : control, WM_CTLCOLOR, dc, which) & 0xFFFF);
    return brush;
}

HFONT FontOrSystem(HFONT font) { return font ? font : HFONT(GetStockObject(SYSTEM_FONT)); }

ControlPaint::ControlPaint(HWND hwnd, WORD ctlType, bool fillFace) : paint_(WithFrame(hwnd)) {
    if (!dc()) return;
    GetClientRect(hwnd, &client_);
    HBRUSH brush = ParentColors(hwnd, dc(), ctlType);
    if (fillFace) FillRect(dc(), &client_, brush);
}

void RepaintFrame(HWND control) {
    if (GetWindowLong(control, GWL_STYLE) & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL))
        SendMessage(control, WM_NCPAINT, 0, 0);
}

Measure::Measure(HFONT font) : font_(&gdi::RealizedFont(FontOrSystem(font))) {}

int Measure::Width(const char* text, int begin, int end) const {
    int width = 0;
    // The BYTE cast keeps characters above 127 from becoming negative.
    for (int i = begin; i < end; ++i) width += font_->Advance(BYTE(text[i]));
    return width;
}

// At least 1, so a caller can divide by it.
int Measure::LineHeight() const { return std::max(1, font_->Metrics().height); }

void RegisterControlClass(const char* name, WNDPROC proc, UINT style) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterSystemClass(wc);
}

}  // namespace platform::controls
