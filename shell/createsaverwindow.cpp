// The full-screen saver window: its class and its creation.
#include "res/sdir.h"
#include "shell.h"
#include "show/show.h"

HWND SaverWindow;

// Another instance may be running only to configure: the saver then goes
// ahead. While another instance shows the saver, its class is registered,
// and instances of one module share their classes, so RegisterClass fails.
WORD CreateSaverWindow(HINSTANCE instance, HINSTANCE) {
    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_SAVER));
    wc.hCursor = 0;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = "WindowsScreenSaverClass";
    if (!RegisterClass(&wc)) return 0;

    // Visible through its style: no ShowWindow follows. SaverWindow is still
    // 0 while the window procedure handles WM_CREATE.
    SaverWindow = CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, NULL);
    return SaverWindow ? 1 : 0;
}
