// Dialog boxes: templates turned into windows, the modal loop, EndDialog,
// and dialog units.
#include "controls/dialog.h"

#include <algorithm>
#include <cstdlib>

#include "base/faults.h"
#include "controls/register.h"
#include "core/window.h"
#include "kernel/resource.h"
#include "win16.h"

namespace platform::controls {

namespace {

// A template named "#123" is the template 123.
const RcDialog* FindTemplate(LPCSTR name) {
    if (!name) return nullptr;
    // IS_INTRESOURCE comes first: such a name is a number in a pointer's place and must not be
    // dereferenced.
    if (!IS_INTRESOURCE(name) && name[0] == '#') {
        char* end = nullptr;
        long id = std::strtol(name + 1, &end, 10);
        // Refuses "#" alone, trailing characters as in "#12x", and numbers outside 1 to 65535,
        // which would not survive the cast to WORD.
        if (end == name + 1 || *end || id <= 0 || id > 0xFFFF) return nullptr;
        return FindDialogTemplate(MAKEINTRESOURCE(WORD(id)));
    }
    return FindDialogTemplate(name);
}

// The height of the System font's characters, without its leading.
int SystemFontEm() {
    // Stands when no DC or metrics can be had. Otherwise a font 16 high with an internal leading
    // of 3 gives 13.
    int em = 14;
    if (HDC dc = CreateCompatibleDC(0)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm{};
        if (GetTextMetrics(dc, &tm)) em = tm.tmHeight - tm.tmInternalLeading;
        if (old) SelectObject(dc, old);
        DeleteDC(dc);
    }
    return em;
}

HFONT TemplateFont(const RcDialog& t) {
    // 0 tells the later steps to use the system font, and that there is no font to delete.
    if (!(t.style & DS_SETFONT) || !t.fontFace || !*t.fontFace) return 0;
    int logPixels = 96;
    if (HDC dc = CreateCompatibleDC(0)) {
        logPixels = GetDeviceCaps(dc, LOGPIXELSY);
        DeleteDC(dc);
    }
    // The dialog text of the time is bold, and no smaller than the System
    // font, in whose strokes the screens of the time showed their dialogs.
    int em = std::max((t.fontPoints * logPixels + 36) / 72, SystemFontEm());
    // The negative height asks for the size of the characters, not of the whole cell. Adding 36
    // rounds the division to the nearest pixel: 8 points at 96 pixels per inch give (768 + 36) /
    // 72 = 11, raised to SystemFontEm() if that is larger.
    return CreateFont(-em, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                      t.fontFace);
}

// The layout that comes back carries a font that somebody must delete; CreateDialogFromLayout
// takes over that duty, so each layout has to be passed to it.
DialogLayout SpecFromTemplate(const RcDialog& t, HWND owner) {
    DialogLayout layout;
    layout.style = t.style;
    if (t.style & DS_MODALFRAME) layout.exStyle |= WS_EX_DLGMODALFRAME;
    if (t.style & DS_SYSMODAL) layout.exStyle |= WS_EX_TOPMOST;
    layout.caption = t.caption ? t.caption : "";
    layout.font = TemplateFont(t);
    FontBaseUnits(layout.font, &layout.baseX, &layout.baseY);
    // Four horizontal units make one average character width and eight vertical units one
    // character height. With baseX 7, 50 units are 350 / 4 = 87 pixels. The base units must
    // therefore be known before anything is placed.
    auto px = [&](int units) { return units * layout.baseX / 4; };
    auto py = [&](int units) { return units * layout.baseY / 8; };

    // Positions count from the owner's client area, or from the screen.
    POINT origin{0, 0};
    Window* top = TopLevelOf(owner);
    if (!(t.style & WS_CHILD) && !(t.style & DS_ABSALIGN) && top) origin = ClientOriginOnScreen(top->handle);
    layout.x = origin.x + px(t.x);
    layout.y = origin.y + py(t.y);
    layout.cx = px(t.cx);
    layout.cy = py(t.cy);

    // A dialog of its own stays on the screen as far as it fits.
    if (!(t.style & WS_CHILD)) {
        // The layout describes the client area, but the whole window has to fit, so the frame is
        // added for the test and taken off again afterwards.
        Insets in = NonClientInsets(layout.style, layout.exStyle);
        int width = layout.cx + in.left + in.right, height = layout.cy + in.top + in.bottom;
        int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
        // The limit of 0 is applied last, so a dialog too large for the screen keeps its left and
        // top edges visible. On a screen 640 wide, a window of 200 wanted at 500 moves to 440, and
        // one of 700 starts at 0.
        int left = std::max(0, std::min(layout.x - in.left, screenW - width));
        int topEdge = std::max(0, std::min(layout.y - in.top, screenH - height));
        layout.x = left + in.left;
        layout.y = topEdge + in.top;
    }

    for (int i = 0; i < t.controlCount; ++i) {
        const RcControl& c = t.controls[i];
        DialogItem item;
        item.id = c.id;
        item.className = c.className ? c.className : "";
        item.style = c.style;
        item.x = px(c.x);
        item.y = py(c.y);
        item.cx = px(c.cx);
        item.cy = py(c.cy);
        item.text = c.text ? c.text : "";
        layout.items.push_back(std::move(item));
    }
    return layout;
}

// The dialog's focus is lost when the focused control is disabled or
// hidden; the keyboard would then reach nothing in it.
void KeepFocusInDialog(HWND dialog) {
    // Acts only while the dialog is active and no window has the focus, so it does not take the
    // focus from another window.
    if (GetActiveWindow() != dialog || GetFocus() || !IsWindowVisible(dialog)) return;
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    if (first)
        FocusControl(first);
    else
        SetFocus(dialog);
}

}  // namespace

// The results stay at 8 by 16 when no DC or metrics can be had, and are at least 1 otherwise, so
// callers need no check for failure.
void FontBaseUnits(HFONT font, int* baseX, int* baseY) {
    *baseX = 8;
    *baseY = 16;
    HDC dc = CreateCompatibleDC(0);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        *baseX = std::max<int>(1, tm.tmAveCharWidth);
        *baseY = std::max<int>(1, tm.tmHeight);
    }
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
}

// Owns layout.font from the call on: the font is deleted here if no window comes about, and goes
// with the dialog otherwise. Callers must not delete it.
HWND CreateDialogFromLayout(HINSTANCE instance, DialogLayout layout, HWND owner, DLGPROC proc, LPARAM param,
                            bool modal) {
    if (ShouldFail(Fault::CreateDialog)) {
        if (layout.font) DeleteObject(layout.font);
        return 0;
    }
    RegisterSystemClasses();

    // Shared, because a message handler may destroy the dialog during the calls below while this
    // function still reads the state.
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->font = layout.font;
    state->ownedFont = layout.font;
    state->baseX = layout.baseX;
    state->baseY = layout.baseY;
    state->modal = modal;

    Insets in = NonClientInsets(layout.style, layout.exStyle);
    // The window's first messages arrive inside CreateWindowEx, so the state must be waiting by
    // then. It is withdrawn right after, or a failed creation would leave it to the next dialog.
    PrepareDialogState(state);
    // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
    // WM_INITDIALOG has run.
    HWND dialog = CreateWindowEx(layout.exStyle, "#32770", layout.caption.c_str(), layout.style & ~WS_VISIBLE,
                                 layout.x - in.left, layout.y - in.top, layout.cx + in.left + in.right,
                                 layout.cy + in.top + in.bottom, owner, 0, instance, nullptr);
    PrepareDialogState(nullptr);
    if (!dialog) {
        // The font goes with the window when there was one.
        if (state->ownedFont) DeleteObject(state->ownedFont);
        return 0;
    }
    // Read back from the window, so that the modal loop disables the window that is really the
    // owner, whatever was passed in.
    state->owner = GetWindow(dialog, GW_OWNER);

    if (layout.font) SendMessage(dialog, WM_SETFONT, layout.font, MAKELPARAM(FALSE, 0));
    for (const DialogItem& item : layout.items) {
        HWND control =
            CreateWindowEx(WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                           item.x, item.y, item.cx, item.cy, dialog, HMENU(WORD(item.id)), instance, nullptr);
        // One control that cannot be made gives up the whole dialog; destroying it takes the
        // controls already made along.
        if (!control) {
            DestroyWindow(dialog);
            return 0;
        }
        if (layout.font) SendMessage(control, WM_SETFONT, layout.font, MAKELPARAM(FALSE, 0));
        // The first default push button in template order sets the id; later ones do not replace
        // it.
        if (!state->defId && (DialogCode(control) & DLGC_DEFPUSHBUTTON)) state->defId = WORD(item.id);
    }

    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    // The procedure is offered the first tab stop. A nonzero answer leaves the focus to the code
    // below; zero means that the procedure has placed it itself.
    LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, first, param);
    if (!IsWindow(dialog)) return 0;
    // The procedure may have disabled the control it was offered.
    if (focusFirst && !state->ended) {
        if (HWND f = GetNextDlgTabItem(dialog, 0, FALSE)) FocusControl(f);
    }
    // A procedure that called EndDialog during WM_INITDIALOG leaves a dialog that is never shown
    // here.
    if ((layout.style & WS_VISIBLE) && !state->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    SyncDefaultButton(dialog);
    return dialog;
}

int RunModalDialog(HWND dialog, int filterCode) {
    // This reference keeps the end value readable after the window has been destroyed.
    std::shared_ptr<DialogState> state = ShareDialog(dialog);
    if (!state) return -1;
    HWND owner = state->owner;
    // Only an owner that is enabled now is disabled and marked, so one that the program had
    // disabled before stays disabled afterwards.
    if (!state->ended && owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        state->reenableOwner = true;
    }

    // A dialog that its template and procedure leave hidden is shown once
    // the messages that its start left behind have been handled.
    bool showDone = IsWindowVisible(dialog);
    MSG msg{};
    while (!state->ended && IsWindow(dialog)) {
        // PM_NOREMOVE only looks at the queue. Without this test GetMessage would wait on an empty
        // queue with the dialog still hidden.
        if (!showDone && !PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
            showDone = true;
            ShowWindow(dialog, SW_SHOWNORMAL);
            continue;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The outer loop is to end as well.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        // A message that a filter hook claims goes no further, neither to the dialog's keyboard
        // handling nor to a window.
        if (CallMsgFilter(&msg, filterCode)) continue;
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Handling the message may have ended or destroyed the dialog, so both are tested again
        // before its focus is touched.
        if (IsWindow(dialog) && !state->ended) {
            KeepFocusInDialog(dialog);
            SyncDefaultButton(dialog);
        }
    }

    // A loop left by WM_QUIT, or by a dialog destroyed without EndDialog, gives 0.
    int result = state->ended ? state->result : 0;
    // EndDialog has usually done this already and cleared the mark; this covers the other ways
    // out. It precedes DestroyWindow because a disabled owner could not take the activation.
    if (state->reenableOwner && IsWindow(owner) && !IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
    state->reenableOwner = false;
    if (IsWindow(dialog) && IsWindowVisible(dialog)) ShowWindow(dialog, SW_HIDE);
    if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) {
        HWND active = GetActiveWindow();
        // The activation returns to the owner only from this dialog or from nowhere, so another
        // window that has become active stays so.
        if (!active || active == dialog) SetActiveWindow(owner);
    }
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

int DialogBoxFromTemplate(HINSTANCE instance, const RcDialog* dialog, HWND owner, DLGPROC proc, LPARAM param) {
    if (!dialog) return -1;
    Window* top = TopLevelOf(owner);
    // The modal loop disables the owner, so a child window passed as owner is replaced by its
    // top-level window; otherwise the rest of that window would still take input.
    HWND ownerTop = top ? top->handle : 0;
    HWND hwnd = CreateDialogFromLayout(instance, SpecFromTemplate(*dialog, ownerTop), ownerTop, proc, param, true);
    if (!hwnd) return -1;
    return RunModalDialog(hwnd, MSGF_DIALOGBOX);
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const RcDialog* dialog, HWND owner, DLGPROC proc, LPARAM param) {
    if (!dialog) return 0;
    return CreateDialogFromLayout(instance, SpecFromTemplate(*dialog, owner), owner, proc, param, false);
}

}  // namespace platform::controls

using namespace platform::controls;

int WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    // An unknown name reaches the call as a null template, which makes the result -1. CreateDialog
    // answers 0 in the same case.
    return DialogBoxFromTemplate(instance, FindTemplate(templateName), owner, proc, param);
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogFromTemplate(instance, FindTemplate(templateName), owner, proc, 0);
}

void WINAPI EndDialog(HWND dialog, int result) {
    DialogState* s = FindDialog(dialog);
    if (!s) return;
    // Only marks the end: RunModalDialog sees the flag, destroys the window and returns the
    // result. A modeless dialog is merely hidden, and its program has to destroy it.
    s->ended = true;
    s->result = result;
    // The owner first, so that it takes the activation when the dialog goes.
    if (s->reenableOwner && IsWindow(s->owner)) {
        s->reenableOwner = false;
        EnableWindow(s->owner, TRUE);
    }
    ShowWindow(dialog, SW_HIDE);
    // The loop may be waiting: it is to see the end now.
    PostMessage(dialog, WM_NULL, 0, 0);
}

LONG WINAPI GetDialogBaseUnits() {
    int baseX = 0, baseY = 0;
    FontBaseUnits(0, &baseX, &baseY);
    // The width goes in the low word and the height in the high word: 8 by 16 gives 0x00100008.
    return MAKELONG(WORD(baseX), WORD(baseY));
}

void WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect) return;
    int baseX = 0, baseY = 0;
    DialogState* s = FindDialog(dialog);
    // A window that is no dialog has no units of its own, so those of the system font serve.
    if (s && s->baseX > 0) {
        baseX = s->baseX;
        baseY = s->baseY;
    } else {
        FontBaseUnits(0, &baseX, &baseY);
    }
    // With a base of 8 by 16, a left of 10 becomes 20 and a top of 10 becomes 20 as well.
    rect->left = int16_t(rect->left * baseX / 4);
    rect->right = int16_t(rect->right * baseX / 4);
    rect->top = int16_t(rect->top * baseY / 8);
    rect->bottom = int16_t(rect->bottom * baseY / 8);
}
