// WinHelp: the help viewer. Without a viewer the call fails, and programs
// report that help could not be started.
#include "win16.h"

BOOL WINAPI WinHelp(HWND, LPCSTR, UINT, DWORD) { return FALSE; }
