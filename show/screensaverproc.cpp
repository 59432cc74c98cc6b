// The saver window's procedure: starts the show when the window is created,
// runs one display round at every timer tick and passes everything on to
// the saver's default handling.
#include "config/settings.h"
#include "password/password.h"
#include "res/resource.h"
#include "shell/shell.h"
#include "show.h"

namespace {

constexpr UINT StartTimer = 107;
constexpr UINT IntervalTimer = 100;

int16_t FirstTick = 1;

void StartShow(HWND hwnd) {
    srand(unsigned(time(NULL)) & 0xFFFF);
    LoadProfileTexts();
    ReadSettings();
    RememberPassword();
    SaverSettings.Speed = ApplySpeedRule(SaverSettings.Speed);
    SetTimer(hwnd, StartTimer, 10, NULL);
    SetTimer(hwnd, IntervalTimer, DWORD(SaverSettings.Speed) * 1000, NULL);
    _chdir(SaverSettings.Path);
    BuildPictureList();
    if (PictureCount == 0) {
        KillTimer(hwnd, IntervalTimer);
        KillTimer(hwnd, StartTimer);
        // A protected run stays a lock without pictures: its warning comes
        // once the window covers the screen, inside it.
        if (SaverSettings.PWProtected) {
            PostMessage(hwnd, WM_NOPICTURES, 0, 0L);
            return;
        }
        // SaverWindow is still 0 here, so the box stands on its own.
        MessageBox(SaverWindow, SaverSettings.AllFormats ? NoPicturesText : NoBitmapsText, NoBitmapsCaption, MB_OK);
        PostQuitMessage(0);
    }
}

// No round will ever wipe the screen, so the cover is made black here; the
// box is owned by the saver window and so shown over it.
void WarnInsideCover(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    BlankScreen(dc, int16_t(GetSystemMetrics(SM_CXSCREEN)), int16_t(GetSystemMetrics(SM_CYSCREEN)), 5);
    ReleaseDC(hwnd, dc);
    MessageBox(SaverWindow, NoBitmapsText, NoBitmapsCaption, MB_OK);
}

}  // namespace

void ShowNextPicture() {
    int16_t W = int16_t(GetSystemMetrics(SM_CXSCREEN));
    int16_t H = int16_t(GetSystemMetrics(SM_CYSCREEN));
    HDC dc = GetDC(SaverWindow);
    LPSTR path = BuildPictureList();
    BlankScreen(dc, W, H, int16_t(rand() % 14));

    HFILE file = OpenPictureFile(path);
    if (!file) {
        ReleaseDC(SaverWindow, dc);
        return;
    }
    HGLOBAL dib = ReadPicture(file, W, H);
    HPALETTE pal = CreateDibPalette(dib);
    HBITMAP bmp = CreateDeviceBitmap(dib, pal);

    int16_t width = 0, height = 0;
    if (bmp) {
        BITMAP bm;
        GetObject(bmp, sizeof bm, &bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
    }
    HDC mem = CreateCompatibleDC(dc);
    HPALETTE oldMemPal = 0, oldDcPal = 0;
    if (pal) {
        oldMemPal = SelectPalette(mem, pal, FALSE);
        oldDcPal = SelectPalette(dc, pal, FALSE);
        RealizePalette(dc);
        RealizePalette(mem);
    }
    HBITMAP oldBmp = 0;
    if (bmp) {
        oldBmp = (HBITMAP)SelectObject(mem, bmp);
        BitBlt(dc, W / 2 - width / 2, H / 2 - height / 2, width, height, mem, 0, 0, SRCCOPY);
    }
    if (pal) SelectPalette(dc, oldDcPal, FALSE);
    _close(file);
    if (pal) {
        SelectPalette(mem, oldMemPal, FALSE);
        DeleteObject(pal);
    }
    if (bmp) {
        SelectObject(mem, oldBmp);
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(SaverWindow, dc);
    if (dib) GlobalFree(dib);
}

LRESULT CALLBACK SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        StartShow(hwnd);
        break;

    case WM_DESTROY:
        KillTimer(hwnd, IntervalTimer);
        break;

    case WM_ERASEBKGND:
        // The screen keeps what it showed until the first wipe.
        return 0;

    case WM_NOPICTURES:
        // SaverDefWindowProc then takes the closed box for a wake-up.
        WarnInsideCover(hwnd);
        break;

    case WM_TIMER:
        if (FirstTick) {
            KillTimer(hwnd, StartTimer);
            FirstTick = 0;
        }
        ShowNextPicture();
        break;
    }
    return SaverDefWindowProc(hwnd, msg, wParam, lParam);
}
