// Places a dialog in the middle of the desktop, and the colours that the
// configuration dialog and the chooser give their controls.
#include "configure.h"

void CenterWindow(HWND hwnd, int16_t offset) {
    RECT window, desktop;
    GetWindowRect(hwnd, &window);
    HWND desk = GetDesktopWindow();
    GetClientRect(desk, &desktop);
    int16_t width = int16_t(window.right - window.left);
    int16_t height = int16_t(window.bottom - window.top);
    POINT centre;
    centre.x = int16_t(int16_t(desktop.right - desktop.left) / 2);
    centre.y = int16_t(int16_t(desktop.bottom - desktop.top) / 2);
    ClientToScreen(desk, &centre);
    centre.x = int16_t(centre.x - width / 2);
    centre.y = int16_t(centre.y - height / 2 + offset);
    MoveWindow(hwnd, centre.x, centre.y, width, height, FALSE);
}

HBRUSH ColorControl(HDC hdc, WORD type) {
    if (type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX) {
        SetBkColor(hdc, RGB(0xFF, 0xFF, 0xFF));
        return (HBRUSH)GetStockObject(WHITE_BRUSH);
    }
    SetBkColor(hdc, RGB(0xC0, 0xC0, 0xC0));
    return (HBRUSH)GetStockObject(LTGRAY_BRUSH);
}
