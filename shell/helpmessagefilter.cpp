// The F1 filter: in the program's dialog boxes F1 becomes HelpMessage,
// posted to the dialog box that got the key.
#include "shell.h"

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return DefHookProc(code, wParam, lParam, &NextHook);
    if (code > 0) return 0;

    LPMSG msg = (LPMSG)lParam;
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_F1) return DefHookProc(code, wParam, lParam, &NextHook);

    HWND hwnd = msg->hwnd;
    while (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) {
        HWND parent = (HWND)GetWindowWord(hwnd, GWW_HWNDPARENT);
        if (!parent) break;
        hwnd = parent;
    }
    PostMessage(hwnd, HelpMessage, 0, 0L);
    return 1;
}
