// DefDlgProc and the dialog class "#32770": the dialog procedure first, then
// what every dialog does by default (its face, closing as Cancel, the focus
// across activation, the default button).
#include <map>
#include <memory>

#include "controls/classes.h"
#include "controls/dialog.h"
#include "core/class.h"
#include "core/window.h"
#include "win16.h"

namespace platform::controls {

namespace {

// Room for DWL_MSGRESULT and what a program may keep in a dialog.
constexpr int DialogExtraBytes = 30;

// Keeps one record per dialog window, from the first message DefDlgProc handles for it until
// WM_NCDESTROY. Each message goes to the dialog's own procedure first and reaches DefaultHandling
// only if that declines it. Since either may destroy the window, the record is looked up again by
// handle after such calls. Focus changes made here end in SyncDefaultButton, which moves the
// default look between push buttons.
std::map<HWND, std::shared_ptr<DialogState>>& States() {
    static std::map<HWND, std::shared_ptr<DialogState>> states;
    return states;
}

std::shared_ptr<DialogState>& Pending() {
    static std::shared_ptr<DialogState> pending;
    return pending;
}

// The first message for an unknown window takes the prepared state and leaves the slot empty, so a
// later dialog cannot inherit it. With nothing prepared, the dialog gets a blank state without a
// procedure.
DialogState& StateFor(HWND hwnd) {
    auto& states = States();
    auto found = states.find(hwnd);
    if (found != states.end()) return *found->second;
    std::shared_ptr<DialogState> state = std::move(Pending());
    if (!state) state = std::make_shared<DialogState>();
    state->hwnd = hwnd;
    return *states.emplace(hwnd, std::move(state)).first->second;
}

bool IsOwnVisibleControl(HWND dialog, HWND control) {
    return control && IsChild(dialog, control) && IsWindowEnabled(control) &&
           (GetWindowLong(control, GWL_STYLE) & WS_VISIBLE);
}

// The focus goes back where it was, or to the first tab stop.
void RestoreFocus(DialogState& s) {
    HWND focus = GetFocus();
    if (IsOwnVisibleControl(s.hwnd, s.savedFocus)) {
        if (focus != s.savedFocus) SetFocus(s.savedFocus);
    } else if (!focus || !IsChild(s.hwnd, focus)) {
        HWND first = GetNextDlgTabItem(s.hwnd, 0, FALSE);
        if (first)
            FocusControl(first);
        else if (focus != s.hwnd)
            SetFocus(s.hwnd);
    }
    SyncDefaultButton(s.hwnd);
}

// A focus outside the dialog does not overwrite the control saved earlier.
void SaveFocus(DialogState& s) {
    HWND focus = GetFocus();
    if (focus && IsChild(s.hwnd, focus)) s.savedFocus = focus;
}

LRESULT EraseFace(HWND dialog, HDC hdc) {
    // Sent to the dialog itself, so its procedure can choose the brush before the default does.
    auto brush = HBRUSH(SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELPARAM(dialog, CTLCOLOR_DLG)));
    if (!brush) brush = HBRUSH(GetStockObject(WHITE_BRUSH));
    RECT r;
    GetClientRect(dialog, &r);
    FillRect(hdc, &r, brush);
    return 1;
}

LRESULT Close(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
    }
    // Posted, so WM_CLOSE returns before the command is handled. Without a Cancel button the
    // command still goes out, with a null control.
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
    return 0;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = 0;
    // A nonzero low word makes wParam the control to focus; otherwise wParam is a direction,
    // nonzero meaning the previous tab stop.
    if (LOWORD(DWORD(lParam)))
        target = HWND(wParam);
    else
        target = GetNextDlgTabItem(dialog, DirectChild(dialog, GetFocus()), wParam != 0);
    if (target && IsChild(dialog, target)) FocusControl(target);
    SyncDefaultButton(dialog);
    return 0;
}

LRESULT DefaultHandling(DialogState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = s.hwnd;
    switch (msg) {
    case WM_ERASEBKGND:
        return EraseFace(hwnd, HDC(wParam));
    case WM_CLOSE:
        return Close(hwnd);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFocus(s);
        else
            RestoreFocus(s);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(s);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam) SaveFocus(s);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCACTIVATE:
        s.captionActive = wParam != 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case DM_SETDEFID:
        s.defId = wParam;
        SyncDefaultButton(hwnd);
        return TRUE;
    case DM_GETDEFID:
        // The high word marks a real answer, so the caller can tell a stored id from none;
        // PressDefault falls back to IDOK on 0.
        return s.defId ? LRESULT(MAKELONG(s.defId, DC_HASDEFID)) : 0;
    case WM_NEXTDLGCTL:
        return NextControl(hwnd, wParam, lParam);
    case WM_SETFONT:
        s.font = HFONT(wParam);
        return 0;
    case WM_GETFONT:
        return s.font;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

DialogState* FindDialog(HWND hwnd) {
    auto& states = States();
    auto found = states.find(hwnd);
    return found == states.end() ? nullptr : found->second.get();
}

// Shared ownership lets a holder go on reading the state after WM_NCDESTROY has erased the table's
// entry, when a pointer from FindDialog would dangle.
std::shared_ptr<DialogState> ShareDialog(HWND hwnd) {
    auto& states = States();
    auto found = states.find(hwnd);
    return found == states.end() ? nullptr : found->second;
}

// There is a single slot, so call this just before creating the dialog: the next window without a
// record takes the state, and a second call replaces the first.
void PrepareDialogState(std::shared_ptr<DialogState> state) { Pending() = std::move(state); }

UINT DialogCode(HWND control, const MSG* msg) {
    return control ? UINT(SendMessage(control, WM_GETDLGCODE, 0, (LPARAM)msg)) : 0;
}

// Climbs from a nested window, such as an edit inside a combo box, to the child the dialog itself
// holds. The climb stops at a window without WS_CHILD, so a popup owned by the dialog does not
// count as inside it.
HWND DirectChild(HWND dialog, HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetParent(hwnd);
        if (parent == dialog) return hwnd;
        hwnd = parent;
    }
    return 0;
}

void FocusControl(HWND control) {
    if (!control) return;
    // Selects the text before the focus arrives, so that typing replaces it; the edit control cuts
    // the end, 0x7FFF, down to its text length.
    if (DialogCode(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    SetFocus(control);
}

void SyncDefaultButton(HWND dialog) {
    DialogState* s = FindDialog(dialog);
    if (!s) return;
    // While the focus is outside, say in a message box over the dialog,
    // the dialog keeps the look it had.
    HWND focus = GetFocus();
    HWND focusChild = DirectChild(dialog, focus);
    if (!focusChild && focus != dialog) return;

    constexpr UINT Push = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
    HWND wanted = 0;
    // A focused push button takes the default look itself; from any other control it returns to
    // the button named by defId.
    if (focusChild && (DialogCode(focusChild) & Push)) {
        wanted = focusChild;
    } else if (s->defId) {
        HWND d = GetDlgItem(dialog, s->defId);
        if (DialogCode(d) & Push) wanted = d;
    }
    // The remembered button is also asked for its present style, since that may have changed since
    // the last call.
    if (wanted == s->shownDefault && (!wanted || (DialogCode(wanted) & DLGC_DEFPUSHBUTTON))) return;

    Window* w = FindWindowRecord(dialog);
    if (!w) return;
    // A copy, because the messages sent in the loop may change the dialog's child list while it is
    // being walked.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        UINT code = DialogCode(c);
        if (c != wanted && (code & DLGC_DEFPUSHBUTTON))
            SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, MAKELPARAM(TRUE, 0));
        else if (c == wanted && (code & DLGC_UNDEFPUSHBUTTON))
            SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, MAKELPARAM(TRUE, 0));
    }
    if (FindDialog(dialog)) FindDialog(dialog)->shownDefault = wanted;
}

void RegisterDialog() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DialogExtraBytes;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "#32770";
    RegisterSystemClass(wc);
}

}  // namespace platform::controls

using namespace platform::controls;

LRESULT WINAPI DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(dialog)) return 0;
    DialogState* s = &StateFor(dialog);
    // The procedure hears this last message while its state still exists. The font the dialog owns
    // is deleted next, and the entry is erased so that a reused handle starts with a new state.
    if (msg == WM_NCDESTROY) {
        if (s->proc) s->proc(dialog, msg, wParam, lParam);
        if (DialogState* still = FindDialog(dialog)) {
            if (still->ownedFont) DeleteObject(still->ownedFont);
            still->ownedFont = 0;
        }
        States().erase(dialog);
        return DefWindowProc(dialog, msg, wParam, lParam);
    }
    if (s->proc) {
        BOOL handled = s->proc(dialog, msg, wParam, lParam);
        // The procedure may have destroyed the dialog.
        s = FindDialog(dialog);
        switch (msg) {
        // The procedure's result is the answer even when it is 0, and no default handling follows.
        case WM_INITDIALOG:
            return handled;
        case WM_CTLCOLOR:
            // A brush is the answer itself; 0 asks for the default colours.
            if (handled) return handled;
            break;
        default:
            // A nonzero result only says the message was handled; the value for the sender is what
            // the procedure stored in DWL_MSGRESULT, which can be read only while the dialog
            // exists.
            if (handled) return s ? GetWindowLong(dialog, DWL_MSGRESULT) : 0;
            break;
        }
        if (!s) return 0;
    }
    return DefaultHandling(*s, msg, wParam, lParam);
}
