// MessageBox: a dialog made at run time from the text, in the system font:
// the icon at the left, the text word-wrapped beside it, the buttons in a
// row under them, the whole centred on the screen.
#include <algorithm>
#include <vector>

#include "controls/dialog.h"
#include "core/window.h"
#include "win16.h"

namespace platform::controls {

namespace {

// The ids of the icon and the text. MessageBoxProc refuses both as answers, so neither may equal a
// button's id.
constexpr int IconId = 20;
constexpr int TextId = -1;
constexpr int IconSize = 32;
constexpr UINT TypeMask = 0x000F;
constexpr UINT IconMask = 0x00F0;

struct ButtonSpec {
    int id;
    const char* text;
};

// The order here is the order on the screen, and the first entry becomes the default button in
// Layout. Any type other than OK/Cancel and Yes/No gets a lone OK.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & TypeMask) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Abbrechen"}};
    case MB_YESNO:
        return {{IDYES, "&Ja"}, {IDNO, "&Nein"}};
    default:
        return {{IDOK, "OK"}};
    }
}

// Null means no icon bits matched; the layout then leaves out the icon and its column.
LPCSTR IconOf(UINT type) {
    switch (type & IconMask) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// Handed to the dialog by address and read in WM_INITDIALOG. It lives on MessageBox's stack.
struct BoxInfo {
    HICON icon = 0;
    bool yesNo = false;
};

BOOL CALLBACK MessageBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        const auto* info = reinterpret_cast<const BoxInfo*>(lParam);
        if (info->icon) SendDlgItemMessage(box, IconId, STM_SETICON, info->icon, 0);
        // Without a Cancel or a lone OK there is no answer for closing.
        if (info->yesNo) EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return TRUE;
    }
    case WM_COMMAND: {
        int id = int(wParam);
        // IDCANCEL can arrive with no such button in the box. With Yes and No it is swallowed and
        // the box stays open, since neither answer may be assumed.
        if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) {
            // Esc and Close count as OK when OK is the only answer.
            if (GetDlgItem(box, IDOK) && !GetDlgItem(box, IDYES)) EndDialog(box, IDOK);
            return TRUE;
        }
        // TextId is -1 but comes back in wParam as the word 65535, hence the cast. GetDlgItem
        // limits the result to ids that have a control in this box.
        if (id != IconId && id != WORD(TextId) && GetDlgItem(box, id)) EndDialog(box, id);
        return TRUE;
    }
    }
    return FALSE;
}

struct TextSize {
    int width = 0, height = 0;
};

// DT_CALCRECT draws nothing and only sizes the rectangle, so a memory DC will do. An ampersand
// counts as a character here, even in a button text such as "&Ja". Without a DC the size is 0 by
// 0.
TextSize Measure(const char* text, int room, UINT format) {
    TextSize size;
    HDC dc = CreateCompatibleDC(0);
    if (!dc) return size;
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT r{0, 0, int16_t(room), 0};
    DrawText(dc, text, -1, &r, format | DT_CALCRECT | DT_NOPREFIX);
    size.width = r.right - r.left;
    size.height = r.bottom - r.top;
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

// Works from the inside out: the text is measured first, then the button row, then the client area
// that holds both, and last the window round it.
DialogLayout Layout(LPCSTR text, LPCSTR caption, UINT type, bool withIcon) {
    DialogLayout layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
    layout.exStyle = WS_EX_DLGMODALFRAME;
    if (type & MB_SYSTEMMODAL) layout.exStyle |= WS_EX_TOPMOST;
    layout.caption = caption ? caption : "Fehler";
    FontBaseUnits(0, &layout.baseX, &layout.baseY);
    const int baseX = layout.baseX, baseY = layout.baseY;
    const int margin = baseX + baseX / 2;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);

    // The text wraps at five eighths of the screen, 400 pixels on a screen 640 wide. Empty text
    // still gets one line of height from the next statement.
    TextSize textSize = Measure(text, std::max(baseX * 8, screenW * 5 / 8), DT_WORDBREAK);
    textSize.height = std::max(textSize.height, baseY);
    int contentH = std::max(textSize.height, withIcon ? IconSize : 0);
    int textX = margin + (withIcon ? IconSize + margin : 0);
    // Centres the text against a taller icon: one line of 16 beside the 32-pixel icon starts 8
    // below the margin.
    int textY = margin + (contentH - textSize.height) / 2;

    std::vector<ButtonSpec> buttons = ButtonsOf(type);
    // All buttons share the width of the widest, at least six base units.
    int buttonW = baseX * 6;
    for (const ButtonSpec& b : buttons)
        buttonW = std::max(buttonW, Measure(b.text, 0x7FFF, DT_SINGLELINE).width + baseX * 2);
    int buttonH = baseY * 3 / 2;
    int gap = margin;
    int rowW = int(buttons.size()) * buttonW + (int(buttons.size()) - 1) * gap;
    int buttonsY = margin + contentH + margin;

    // Wide enough for the caption beside the system-menu box as well.
    int captionW =
        Measure(layout.caption.c_str(), 0x7FFF, DT_SINGLELINE).width + GetSystemMetrics(SM_CYCAPTION) + baseX * 2;
    layout.cx = std::max({textX + textSize.width + margin, rowW + 2 * margin, captionW});
    layout.cy = buttonsY + buttonH + margin;

    Insets in = NonClientInsets(layout.style, layout.exStyle);
    int windowW = layout.cx + in.left + in.right, windowH = layout.cy + in.top + in.bottom;
    // The window is centred, but x and y name the corner of its client area, so the insets are
    // added back. The lower bound of 0 keeps the top left corner visible when the box is larger
    // than the screen.
    layout.x = std::max(0, (screenW - windowW) / 2) + in.left;
    layout.y = std::max(0, (screenH - windowH) / 2) + in.top;

    if (withIcon)
        layout.items.push_back({IconId, "STATIC", WS_VISIBLE | SS_ICON, margin, margin, IconSize, IconSize, ""});
    // SS_NOPREFIX matches the DT_NOPREFIX of the measuring, so ampersands show as they are and the
    // size fits.
    layout.items.push_back({TextId, "STATIC", WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, textX, textY,
                            textSize.width, textSize.height, text ? text : ""});
    int x = (layout.cx - rowW) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? (BS_DEFPUSHBUTTON | WS_GROUP) : BS_PUSHBUTTON);
        layout.items.push_back({buttons[i].id, "BUTTON", style, x, buttonsY, buttonW, buttonH, buttons[i].text});
        x += buttonW + gap;
    }
    return layout;
}

}  // namespace

}  // namespace platform::controls

using namespace platform;
using namespace platform::controls;

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    BoxInfo info;
    // The icon is loaded before the layout is made, because room is kept for it only if loading
    // succeeded.
    if (LPCSTR icon = IconOf(type)) info.icon = LoadIcon(0, icon);
    info.yesNo = (type & TypeMask) == MB_YESNO;
    Window* top = TopLevelOf(owner);
    HWND ownerTop = top ? top->handle : 0;
    MessageBeep(type & IconMask);
    HWND box = CreateDialogFromLayout(0, Layout(text ? text : "", caption, type, info.icon != 0), ownerTop,
                                      MessageBoxProc, (LPARAM)&info, true);
    // Returns 0 when the dialog could not be made, which is no button's id.
    if (!box) return 0;
    return RunModalDialog(box, MSGF_MESSAGEBOX);
}
