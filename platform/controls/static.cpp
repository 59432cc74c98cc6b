// The STATIC class: text laid out with word wrap and '&' mnemonics, left,
// centred or right, or an icon at the top-left corner.
#include "controls/classes.h"
#include "controls/control.h"
#include "controls/look.h"
#include "core/window.h"

namespace platform::controls {

namespace {

// The low four bits hold one type number, to be compared as a whole; flags such as SS_NOPREFIX lie
// above them.
constexpr DWORD StaticTypeMask = 0x0F;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;

struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
};

// Built at first use, so it does not depend on the order in which static objects are initialised.
StateTable<StaticState>& States() {
    static StateTable<StaticState> states;
    return states;
}

DWORD TypeOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)) & StaticTypeMask; }

// An icon shows at its own size, whatever size the control was given.
void FitToIcon(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT corner{r.left, r.top};
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child relative to its
    // parent's client area. Without the conversion the control would jump by the parent's position
    // on the screen.
    if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &corner);
    int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
    if (r.right - r.left != width || r.bottom - r.top != height)
        MoveWindow(hwnd, corner.x, corner.y, width, height, TRUE);
}

// Returns the icon it replaces, which is what STM_SETICON must answer. A null icon clears the
// picture and leaves the control at its present size.
HICON SetIcon(HWND hwnd, StaticState& s, HICON icon) {
    HICON old = s.icon;
    s.icon = icon;
    if (icon) FitToIcon(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

// Turns the style into DrawText flags. SS_CENTER with SS_NOPREFIX, for example, gives
// DT_EXPANDTABS, DT_CENTER, DT_WORDBREAK and DT_NOPREFIX, so an '&' is drawn as it stands.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & StaticTypeMask) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    // The one text type without DT_WORDBREAK: lines end only where the text itself has a line
    // break.
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

void Paint(HWND hwnd, StaticState& s) {
    ControlPaint paint(hwnd, CTLCOLOR_STATIC);
    HDC dc = paint.dc();
    if (!dc) return;
    RECT client = paint.client();
    DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    // An icon control returns here, so its text, which may be an icon's name, is never drawn.
    if ((style & StaticTypeMask) == SS_ICON) {
        if (s.icon) DrawIcon(dc, 0, 0, s.icon);
        return;
    }
    SelectObject(dc, FontOrSystem(s.font));
    // Set after ControlPaint is constructed, so that grey is the last text colour chosen before
    // DrawText.
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, look::GrayText);
    const Window* w = FindWindowRecord(hwnd);
    if (!w || w->text.empty()) return;
    DrawText(dc, w->text.c_str(), int(w->text.size()), &client, TextFormat(style));
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        // The state must exist before SetIcon runs: fitting the control to its icon can send
        // messages back into this procedure.
        StaticState& s = States().Create(hwnd);
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // An icon static may name its icon in its text, as a template does.
        if (TypeOf(hwnd) == SS_ICON && cs && cs->lpszName && *cs->lpszName) {
            if (HICON icon = LoadIcon(cs->hInstance, cs->lpszName)) SetIcon(hwnd, s, icon);
        }
        return 0;
    }
    // Messages that come before WM_CREATE or after WM_NCDESTROY find no state and get the default
    // handling.
    StaticState* s = States().Find(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        States().Remove(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole control
    case WM_SETTEXT: {
        // The default handling stores the new text first; the repaint then reads it from the
        // window record.
        LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s->font = HFONT(wParam);
        // The low word of lParam is the sender's redraw flag. A dialog can set the font of many
        // controls with it zero and paint once afterwards.
        if (LOWORD(DWORD(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return s->font;
    case STM_SETICON:
        return SetIcon(hwnd, *s, HICON(wParam));
    case STM_GETICON:
        return s->icon;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterStatic() { RegisterControlClass("STATIC", StaticProc); }

}  // namespace platform::controls
