// The saver shell: the program's entry, the saver window and its default
// handling, the F1 filter.
#pragma once

#include "win16.h"

extern HINSTANCE AppInstance;
extern UINT HelpMessage;
extern HOOKPROC HelpHookInstance;
extern HHOOK NextHook;
extern HWND SaverWindow;

// Posted by the saver window to itself when a protected run finds no
// pictures: the warning waits until the window covers the screen, and
// closing it is a wake-up.
constexpr UINT WM_NOPICTURES = WM_USER + 1;

int RunConfigDialog(HINSTANCE instance, WORD ownerSwitch);
WORD CreateSaverWindow(HINSTANCE instance, HINSTANCE previous);
LRESULT SaverDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WORD VerifyPassword(HWND owner);

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
