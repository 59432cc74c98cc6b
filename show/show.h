// The picture show: the picture list, the BMP loader, the wipes and the
// window procedure of the saver window.
#pragma once

#include "win16.h"

LRESULT CALLBACK SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
