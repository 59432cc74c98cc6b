// The configuration dialog and the directory chooser.
#pragma once

#include "win16.h"

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SDIRMSGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
void CenterWindow(HWND hwnd, int16_t offset);
// The colours of the configuration dialog and the chooser.
HBRUSH ColorControl(HDC hdc, WORD type);
