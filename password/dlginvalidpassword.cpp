// The notice after a wrong password.
#include "password.h"
#include "res/sdir.h"

int16_t NoticeClosed;

BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        NoticeClosed = 0;
        SendDlgItemMessage(dialog, IDC_ICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_HAND), 0L);
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetWindowText(dialog, "Tessaline");
        return TRUE;

    case WM_COMMAND:
        // The flag goes up before EndDialog, because closing the dialog can bring a WM_NCACTIVATE,
        // and that deactivation must now pass.
        NoticeClosed = 1;
        EndDialog(dialog, 1);
        return TRUE;

    case WM_NCACTIVATE:
        // While the notice is open, a deactivation (wParam 0) is claimed here, which keeps the
        // default dialog handling from carrying it out.
        return wParam == 0 && !NoticeClosed;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
