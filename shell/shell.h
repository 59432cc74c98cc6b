// The saver shell: the program's entry, the saver window and its default
// handling, the F1 filter.
#pragma once

#include "win16.h"

extern HINSTANCE AppInstance;
extern UINT HelpMessage;
extern HOOKPROC HelpHookInstance;
extern HHOOK NextHook;
extern HWND SaverWindow;

int RunConfigDialog(HINSTANCE instance, WORD ownerSwitch);
WORD CreateSaverWindow(HINSTANCE instance, HINSTANCE previous);
LRESULT SaverDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WORD VerifyPassword(HWND owner);

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
