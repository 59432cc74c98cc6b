// The dialog keyboard: IsDialogMessage, and the tab and group order that it
// walks (GetNextDlgTabItem, GetNextDlgGroupItem).
//
// Tab and Shift+Tab go over the enabled, visible controls with WS_TABSTOP;
// the arrows go round a WS_GROUP group; Enter presses the default button,
// Esc means Cancel; a '&' letter, with Alt or (where the focused control
// takes no characters) alone, picks its control. A control keeps any of
// these keys that its WM_GETDLGCODE asks for.
#include <string>
#include <vector>

#include "controls/dialog.h"
#include "core/window.h"
#include "win16.h"

namespace platform::controls {

namespace {

constexpr UINT PushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

std::vector<HWND> Controls(HWND dialog) {
    Window* w = FindWindowRecord(dialog);
    return w ? w->children : std::vector<HWND>{};
}

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

// The dialog may still be hidden while it starts: a control counts by its
// own visibility.
bool Usable(HWND control) { return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

bool IsClass(HWND hwnd, const char* name) {
    char cls[16];
    return GetClassName(hwnd, cls, sizeof cls) && lstrcmpi(cls, name) == 0;
}

bool IsLabel(HWND control, UINT code) { return (code & DLGC_STATIC) || IsClass(control, "STATIC"); }

void Command(HWND dialog, int id, HWND control) {
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(control, BN_CLICKED));
}

// A check box or radio button is pressed the way the space bar presses it.
void Click(HWND control) {
    SendMessage(control, WM_KEYDOWN, VK_SPACE, 0x00390001);
    SendMessage(control, WM_KEYUP, VK_SPACE, LPARAM(0xC0390001u));
}

void PressDefault(HWND dialog, HWND focus) {
    if (focus && (DialogCode(focus) & PushButton)) {
        if (IsWindowEnabled(focus)) Command(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(DWORD(def)) == DC_HASDEFID ? LOWORD(DWORD(def)) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    Command(dialog, id, button);
}

void Cancel(HWND dialog) {
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button && !IsWindowEnabled(button)) return;
    Command(dialog, IDCANCEL, button);
}

void Arrow(HWND dialog, HWND focus, bool previous) {
    if (!focus) return;
    // Labels in a group are passed over.
    HWND target = focus;
    for (;;) {
        target = GetNextDlgGroupItem(dialog, target, previous);
        if (!target || target == focus) return;
        if (!IsLabel(target, DialogCode(target))) break;
    }
    FocusControl(target);
    if (DialogCode(target) & DLGC_RADIOBUTTON) Click(target);
}

char Upper(char c) {
    char s[2] = {c, 0};
    AnsiUpper(s);
    return s[0];
}

// The letter after a single '&', or 0.
char MnemonicOf(HWND control) {
    if (IsClass(control, "STATIC") && (StyleOf(control) & SS_NOPREFIX)) return 0;
    char text[256];
    int n = GetWindowText(control, text, sizeof text);
    for (int i = 0; i + 1 < n; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return Upper(text[i + 1]);
        ++i;
    }
    return 0;
}

void Activate(HWND dialog, HWND control) {
    UINT code = DialogCode(control);
    if (IsLabel(control, code)) {
        HWND next = GetNextDlgTabItem(dialog, control, FALSE);
        if (!next || next == control) return;
        control = next;
        code = DialogCode(control);
    }
    if (code & PushButton) {
        Command(dialog, GetDlgCtrlID(control), control);
    } else if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
        FocusControl(control);
        Click(control);
    } else {
        FocusControl(control);
    }
}

// Looks from the control after the focus on, round to the focus itself.
bool Mnemonic(HWND dialog, HWND focus, WPARAM ch) {
    if (ch < 0x20) return false;
    char wanted = Upper(char(ch));
    std::vector<HWND> controls = Controls(dialog);
    size_t n = controls.size(), start = 0;
    for (size_t i = 0; i < n; ++i)
        if (controls[i] == focus) start = i + 1;
    for (size_t k = 0; k < n; ++k) {
        HWND c = controls[(start + k) % n];
        if (!Usable(c) || MnemonicOf(c) != wanted) continue;
        Activate(dialog, c);
        return true;
    }
    return false;
}

bool KeyDown(HWND dialog, const MSG& msg, HWND focus) {
    UINT code = DialogCode(msg.hwnd, &msg);
    if (code & DLGC_WANTMESSAGE) return false;
    switch (msg.wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        HWND next = GetNextDlgTabItem(dialog, focus, back);
        if (next && next != focus) FocusControl(next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        Arrow(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        PressDefault(dialog, focus);
        return true;
    case VK_ESCAPE:
        Cancel(dialog);
        return true;
    default:
        return false;
    }
}

bool DialogKey(HWND dialog, const MSG& msg) {
    HWND focus = DirectChild(dialog, GetFocus());
    switch (msg.message) {
    case WM_KEYDOWN:
        return KeyDown(dialog, msg, focus);
    case WM_CHAR:
        if (DialogCode(msg.hwnd, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
        return Mnemonic(dialog, focus, msg.wParam);
    case WM_SYSCHAR:
        return Mnemonic(dialog, focus, msg.wParam);
    default:
        return false;
    }
}

// Index of the dialog's direct child holding `control`, or -1.
int IndexOf(const std::vector<HWND>& controls, HWND dialog, HWND control) {
    HWND child = DirectChild(dialog, control);
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == child) return int(i);
    return -1;
}

}  // namespace

}  // namespace platform::controls

using namespace platform::controls;

BOOL WINAPI IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (!DialogKey(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    if (IsWindow(dialog)) SyncDefaultButton(dialog);
    return TRUE;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = Controls(dialog);
    int n = int(controls.size());
    if (n == 0) return 0;
    int at = IndexOf(controls, dialog, control);
    // Without a starting control the walk begins at either end.
    if (at < 0) at = previous ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        int i = previous ? (at - k + n * 2) % n : (at + k) % n;
        HWND c = controls[size_t(i)];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    }
    return control ? DirectChild(dialog, control) : 0;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = Controls(dialog);
    int at = IndexOf(controls, dialog, control);
    if (at < 0) return 0;
    // A group runs from a control with WS_GROUP to the one before the next.
    int first = at;
    while (first > 0 && !(StyleOf(controls[size_t(first)]) & WS_GROUP)) --first;
    int last = at;
    while (last + 1 < int(controls.size()) && !(StyleOf(controls[size_t(last + 1)]) & WS_GROUP)) ++last;
    int size = last - first + 1;
    for (int k = 1; k < size; ++k) {
        int offset = previous ? (at - first - k + size * 2) % size : (at - first + k) % size;
        HWND c = controls[size_t(first + offset)];
        if (Usable(c)) return c;
    }
    return controls[size_t(at)];
}
