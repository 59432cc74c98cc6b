// The saver window's procedure: starts the show when the window is created
// and passes everything on to the saver's default handling.
#include "config/settings.h"
#include "shell/shell.h"
#include "show.h"

namespace {

void StartShow(HWND) {
    srand(unsigned(time(NULL)) & 0xFFFF);
    LoadProfileTexts();
    ReadSettings();
    SaverSettings.Speed = ApplySpeedRule(SaverSettings.Speed);
}

}  // namespace

LRESULT CALLBACK SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        StartShow(hwnd);
        break;

    case WM_ERASEBKGND:
        // The screen keeps what it showed until the first wipe.
        return 0;
    }
    return SaverDefWindowProc(hwnd, msg, wParam, lParam);
}
