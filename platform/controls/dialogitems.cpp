// A dialog's controls by id: finding them, their text and numbers, their
// check marks, and messages to them.
#include <cstdio>

#include "core/window.h"
#include "win16.h"

using namespace platform;

// Finds a dialog's child by id and passes the operation on to it as an ordinary window call or
// message. Numbers travel as text, check marks as button messages. The search covers direct
// children in their stored order, compares 16 bits of the id and takes the first match, so -1
// finds 0xFFFF. Without a match, reads give 0 and writes do nothing.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
    Window* w = FindWindowRecord(dialog);
    if (!w) return 0;
    for (HWND c : w->children) {
        Window* cw = FindWindowRecord(c);
        if (cw && cw->id == WORD(id)) return c;
    }
    return 0;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && (w->style & WS_CHILD) ? int(w->id) : 0;
}

int WINAPI GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied before the lookup, so a missing control leaves an empty string; GetDlgItemInt relies
    // on this, as it ignores the returned length.
    buffer[0] = 0;
    HWND control = GetDlgItem(dialog, id);
    return control ? GetWindowText(control, buffer, size) : 0;
}

void WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

// Leading blanks, a '-' when signed, then decimal digits up to the first
// other character; the number must fit in 16 bits.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL FAR* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char text[64];
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long limit = isSigned ? (negative ? 32768L : 32767L) : 65535L;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Tested after each digit, so the value stays far below what a long holds: unsigned 70000
        // passes at 7000 and is refused at 70000, with translated still FALSE.
        if (value > limit) return 0;
    }
    if (translated) *translated = TRUE;
    return UINT(negative ? -value : value);
}

void WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[8];
    // Signed, 0xFFFF is written as -1; the longest signed text, -32768, takes seven bytes with its
    // terminator.
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", int(int16_t(value)));
    else
        std::snprintf(text, sizeof text, "%u", unsigned(value));
    SetDlgItemText(dialog, id, text);
}

void WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, WPARAM(check), 0);
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0)); }

LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, msg, wParam, lParam) : 0;
}
