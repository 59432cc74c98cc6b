// The BUTTON class: push buttons (the default one with a thicker border),
// check boxes, automatic or not, and group boxes. A button clicks when the
// mouse button or Space is released over it, and tells its parent with
// BN_CLICKED.
#include <algorithm>
#include <string>

#include "controls/classes.h"
#include "controls/control.h"
#include "controls/look.h"
#include "core/window.h"

namespace platform::controls {

namespace {

// The low four bits of the style hold one type number, not separate flags, so a type is compared
// as a whole after masking.
constexpr DWORD ButtonTypeMask = 0x0F;
// This bit and the next are added to the answer of BM_GETSTATE, above the two low bits that carry
// the check value 0 to 2.
constexpr WORD StateHighlighted = 0x0004;
constexpr WORD StateFocused = 0x0008;
constexpr int CheckGap = 4;  // between the box and the caption

struct ButtonState {
    HFONT font = 0;
    int check = 0;             // 0 clear, 1 checked, 2 the third state
    bool highlighted = false;  // drawn pressed
    bool focused = false;
    bool mouseDown = false;  // the mouse holds it, with the capture
    // Set from the first key-down of Space until its key-up or the loss of the focus, which tells
    // auto-repeat from a new press.
    bool spaceDown = false;
};

// One table serves all buttons. Each record sits in its own allocation, so a ButtonState reference
// stays good while other buttons come and go, and ends only when its own handle is removed or
// created again.
StateTable<ButtonState>& States() {
    static StateTable<ButtonState> states;
    return states;
}

DWORD TypeOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)) & ButtonTypeMask; }

enum class Kind { Push, CheckBox, GroupBox };

Kind KindOf(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::CheckBox;
    case BS_GROUPBOX:
        return Kind::GroupBox;
    default:
        return Kind::Push;
    }
}

// Returns a copy, empty when the handle has no window record, so painting does not depend on the
// record staying in place.
std::string TextOf(HWND hwnd) {
    const Window* w = FindWindowRecord(hwnd);
    return w ? w->text : std::string();
}

// The early return means that a drag repaints the button only when the pointer crosses its edge,
// not at each WM_MOUSEMOVE.
void SetHighlight(HWND hwnd, ButtonState& s, bool on) {
    if (s.highlighted == on) return;
    s.highlighted = on;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The release that makes a click. The parent may destroy the button while
// it hears of it, so nothing of the button is touched afterwards.
void Click(HWND hwnd, ButtonState& s) {
    // The check changes before Notify, so a parent that sends BM_GETCHECK while handling
    // BN_CLICKED reads the new value. BS_AUTO3STATE steps 0, 1, 2 and back to 0; the types that
    // are not automatic leave the change to the parent.
    DWORD type = TypeOf(hwnd);
    if (type == BS_AUTOCHECKBOX) s.check = s.check ? 0 : 1;
    if (type == BS_AUTO3STATE) s.check = (s.check + 1) % 3;
    if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE) InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, BN_CLICKED);
}

// The caption's rectangle as DrawText lays it out on one line in `room`.
RECT CaptionRect(HDC dc, const std::string& text, const RECT& room, UINT align) {
    RECT r = room;
    // DT_CALCRECT only measures: it resizes `r` and draws nothing. The size is then placed by
    // hand. With a room from 10 to 110 and a caption 40 wide, DT_CENTER gives left 10 + (100 - 40)
    // / 2 = 40 and right 80.
    DrawText(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    int width = r.right - r.left, height = r.bottom - r.top;
    int left = room.left;
    if (align & DT_CENTER) left = room.left + (room.right - room.left - width) / 2;
    int top = room.top + (room.bottom - room.top - height) / 2;
    return RECT{int16_t(left), int16_t(top), int16_t(left + width), int16_t(top + height)};
}

void FocusAround(HDC dc, RECT caption, const RECT& limit) {
    InflateRect(&caption, 1, 1);
    RECT shown;
    // A caption longer than its button has the focus rectangle cut to `limit`; when nothing is
    // left of it, nothing is drawn.
    if (IntersectRect(&shown, &caption, &limit)) look::DrawFocus(dc, shown);
}

void PaintPush(HWND hwnd, HDC dc, const ButtonState& s, const RECT& client, const std::string& text) {
    bool isDefault = TypeOf(hwnd) == BS_DEFPUSHBUTTON;
    RECT content = look::DrawPushButton(dc, client, {s.highlighted, isDefault});
    // A caption a little taller than the face may reach over its edges,
    // but not over the border.
    RECT inside = client;
    InflateRect(&inside, isDefault ? -2 : -1, isDefault ? -2 : -1);
    // DT_NOCLIP below lets the text leave `content`, so this clip is what keeps it off the border,
    // which is taken as two pixels wide on a default button and one on others.
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), int(text.size()), &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    if (s.focused && !text.empty()) FocusAround(dc, CaptionRect(dc, text, content, DT_CENTER), inside);
}

void PaintCheckBox(HDC dc, const ButtonState& s, const RECT& client, const std::string& text) {
    int size = look::CheckBoxSize;
    // Centres the box vertically, rounding toward the top: a box of 13 in a client height of 20
    // would start at 3.
    int top = (client.bottom - client.top - size) / 2;
    RECT box{0, int16_t(top), int16_t(size), int16_t(top + size)};
    look::DrawCheckBox(dc, box, s.check);
    RECT room{int16_t(size + CheckGap), client.top, client.right, client.bottom};
    DrawText(dc, text.c_str(), int(text.size()), &room, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    if (s.focused && !text.empty()) FocusAround(dc, CaptionRect(dc, text, room, DT_LEFT), client);
}

// The frame runs through the middle of the caption's line; the inside is
// left alone, since the controls it frames lie there.
void PaintGroupBox(HDC dc, const RECT& client, const std::string& text) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT frame = client;
    // The top edge drops by half a line: with a font 16 high it runs 8 pixels below the top of the
    // client area.
    frame.top = int16_t(client.top + tm.tmHeight / 2);
    look::FrameSolid(dc, frame, look::WindowFrame);
    if (text.empty()) return;
    // The minimum of 4 leaves a piece of the frame visible to the left of the caption even after
    // the padding below takes 2 pixels.
    int indent = std::max<int>(tm.tmAveCharWidth, 4);
    RECT room{int16_t(client.left + indent), client.top, int16_t(client.right - indent),
              int16_t(client.top + tm.tmHeight)};
    RECT caption = CaptionRect(dc, text, room, DT_LEFT);
    // The text is drawn from the top of the room without DT_VCENTER, so the rectangle to clear
    // takes the room's full height instead of the centred one.
    caption.top = room.top;
    caption.bottom = room.bottom;
    RECT padded{int16_t(caption.left - 2), caption.top, int16_t(caption.right + 2), caption.bottom};
    // Wipes the frame line behind the caption, with 2 pixels to spare on each side. It has to come
    // after FrameSolid and before DrawText. The colour is the DC's background colour, which the
    // parent may have set while answering WM_CTLCOLOR.
    look::FillSolid(dc, padded, GetBkColor(dc));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), int(text.size()), &room, DT_LEFT | DT_SINGLELINE);
}

void Paint(HWND hwnd, ButtonState& s) {
    Kind kind = KindOf(TypeOf(hwnd));
    // The constructor sends WM_CTLCOLOR, in which the parent may change the DC. The font and the
    // grey of a disabled button are therefore set afterwards, so that they win.
    ControlPaint paint(hwnd, CTLCOLOR_BTN, kind != Kind::GroupBox);
    HDC dc = paint.dc();
    if (!dc) return;
    const RECT& client = paint.client();
    SelectObject(dc, FontOrSystem(s.font));
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, look::GrayText);
    std::string text = TextOf(hwnd);
    switch (kind) {
    case Kind::Push:
        PaintPush(hwnd, dc, s, client, text);
        break;
    case Kind::CheckBox:
        PaintCheckBox(dc, s, client, text);
        break;
    case Kind::GroupBox:
        PaintGroupBox(dc, client, text);
        break;
    }
}

// The dialog manager reads these answers: CreateDialogFromLayout takes the first control that
// reports DLGC_DEFPUSHBUTTON as the dialog's default button.
LRESULT DialogCode(HWND hwnd) {
    switch (TypeOf(hwnd)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

void SetStyle(HWND hwnd, WORD style, bool redraw) {
    DWORD full = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    // Only the type bits are replaced; the others, such as WS_VISIBLE and WS_TABSTOP, keep their
    // values even if the caller passes them in `style`.
    full = (full & ~ButtonTypeMask) | (style & ButtonTypeMask);
    SetWindowLong(hwnd, GWL_STYLE, LONG(full));
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void SetCheck(HWND hwnd, ButtonState& s, WPARAM check) {
    if (KindOf(TypeOf(hwnd)) != Kind::CheckBox) return;
    // A value of 2 or more means the third state only for the three-state types. For example, 5
    // becomes 2 on a BS_3STATE button but 1 on a BS_CHECKBOX.
    int value = check >= 2 && (TypeOf(hwnd) == BS_3STATE || TypeOf(hwnd) == BS_AUTO3STATE) ? 2 : check ? 1 : 0;
    if (value == s.check) return;
    s.check = value;
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The coordinates are signed. Under capture the pointer may be left of or above the button,
    // and a low word of 0xFFFB must read as -5, not 65531.
    POINT p{int16_t(LOWORD(DWORD(lParam))), int16_t(HIWORD(DWORD(lParam)))};
    return PtInRect(&client, p);
}

LRESULT Mouse(HWND hwnd, ButtonState& s, UINT msg, LPARAM lParam) {
    if (KindOf(TypeOf(hwnd)) == Kind::GroupBox) return 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
        // SetFocus sends messages whose handlers may destroy the button, and its record with it,
        // so the window is checked before `s` is touched.
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return 0;
        SetCapture(hwnd);
        s.mouseDown = true;
        SetHighlight(hwnd, s, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button lifts it and dragging back presses it again; the press itself
        // lasts until the release.
        if (s.mouseDown) SetHighlight(hwnd, s, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!s.mouseDown) return 0;
        // The press is over before the parent hears of the click, so a parent that moves the focus
        // then finds no press for Focus to take back.
        s.mouseDown = false;
        ReleaseCapture();
        bool clicked = s.highlighted && Inside(hwnd, lParam);
        SetHighlight(hwnd, s, false);
        if (clicked) Click(hwnd, s);
        return 0;
    }
    }
    return 0;
}

LRESULT Key(HWND hwnd, ButtonState& s, UINT msg, WPARAM vk) {
    if (vk != VK_SPACE || KindOf(TypeOf(hwnd)) == Kind::GroupBox) return 0;
    if (msg == WM_KEYDOWN) {
        if (s.spaceDown || s.mouseDown) return 0;  // auto-repeat, or the mouse has it
        s.spaceDown = true;
        SetHighlight(hwnd, s, true);
        return 0;
    }
    // A key-up without a key-down seen here, as when the focus arrived with Space already held,
    // does not click.
    if (!s.spaceDown) return 0;
    s.spaceDown = false;
    // Read before SetHighlight clears it. Click comes last because the record may be gone when it
    // returns.
    bool clicked = s.highlighted;
    SetHighlight(hwnd, s, false);
    if (clicked) Click(hwnd, s);
    return 0;
}

void Focus(HWND hwnd, ButtonState& s, bool gained) {
    s.focused = gained;
    if (!gained) {
        // Losing the focus in the middle of a press takes the press back.
        if (s.mouseDown && GetCapture() == hwnd) ReleaseCapture();
        s.mouseDown = false;
        s.spaceDown = false;
        // Set directly, since the invalidation below repaints the button in any case.
        s.highlighted = false;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        States().Create(hwnd);
        return 0;
    }
    ButtonState* s = States().Find(hwnd);
    // The record exists from WM_CREATE to WM_NCDESTROY; messages outside that span, such as
    // WM_NCCREATE, get the default handling.
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        States().Remove(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills what belongs to the button
    case WM_NCHITTEST:
        // A group box lets the pointer through to the controls it frames.
        if (TypeOf(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return Mouse(hwnd, *s, msg, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
        return Key(hwnd, *s, msg, wParam);
    case WM_SETFOCUS:
        Focus(hwnd, *s, true);
        return 0;
    case WM_KILLFOCUS:
        Focus(hwnd, *s, false);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETTEXT: {
        LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_SETFONT:
        // The handle is only kept, not owned: the button does not delete it, so whoever sent it
        // must keep the font alive while it is in use.
        s->font = HFONT(wParam);
        if (LOWORD(DWORD(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return s->font;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case BM_GETCHECK:
        return s->check;
    case BM_SETCHECK:
        SetCheck(hwnd, *s, wParam);
        return 0;
    case BM_GETSTATE:
        // For example, a checked button with the focus that is not pressed answers 1 | 8 = 9.
        return s->check | (s->highlighted ? StateHighlighted : 0) | (s->focused ? StateFocused : 0);
    case BM_SETSTATE:
        SetHighlight(hwnd, *s, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        SetStyle(hwnd, wParam, LOWORD(DWORD(lParam)) != 0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterButton() { RegisterControlClass("BUTTON", ButtonProc); }

}  // namespace platform::controls
