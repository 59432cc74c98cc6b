// The password prompt that a wake-up opens while protection is on.
#include <cstring>

#include "config/settings.h"
#include "password.h"
#include "res/sdir.h"

int16_t NoticeUp;
char StartPassword[21];
int16_t WrongTries;

namespace {

// A wrong password is answered only after a delay, 2 s for the first and
// doubling with each further one up to a minute, so that guessing costs
// time. Until then the prompt takes no input and cannot be left.
constexpr UINT AnswerTimer = 1;
constexpr DWORD FirstDelay = 2000;
constexpr DWORD LongestDelay = 60000;
int16_t AnswerDue;

DWORD AnswerDelay() {
    DWORD delay = FirstDelay;
    for (int16_t i = 1; i < WrongTries && delay < LongestDelay; ++i) delay *= 2;
    return delay < LongestDelay ? delay : LongestDelay;
}

void DisablePrompt(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDC_PASSWORD), FALSE);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
}

void CenterOnScreen(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    int16_t x = int16_t(int16_t(GetSystemMetrics(SM_CXSCREEN)) / 2 + int16_t(r.left - r.right) / 2);
    int16_t y = int16_t(int16_t(GetSystemMetrics(SM_CYSCREEN)) / 2 + int16_t(r.top - r.bottom) / 2);
    MoveWindow(dialog, x, y, r.right - r.left, r.bottom - r.top, FALSE);
}

BOOL InitPrompt(HWND dialog) {
    SendDlgItemMessage(dialog, IDC_ICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_EXCLAMATION), 0L);
    SetWindowText(dialog, "Tessaline");
    CenterOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, IDC_PASSWORD), EM_LIMITTEXT, 20, 0L);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    return TRUE;
}

void Cancel(HWND dialog) {
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
}

void AnswerWrongEntry(HWND dialog) {
    KillTimer(dialog, AnswerTimer);
    AnswerDue = 0;
    NoticeUp = 1;
    HINSTANCE instance = (HINSTANCE)GetWindowWord(dialog, GWW_HINSTANCE);
    FARPROC proc = MakeProcInstance((FARPROC)DLGINVALIDPASSWORD, instance);
    DialogBox(instance, MAKEINTRESOURCE(IDD_INVALIDPASSWORD), dialog, (DLGPROC)proc);
    FreeProcInstance(proc);
    NoticeUp = 0;
    Cancel(dialog);
}

void CheckEntry(HWND dialog) {
    char entry[21];
    char stored[21];
    GetDlgItemText(dialog, IDC_PASSWORD, entry, sizeof entry);
    // Read afresh, but a profile that lost the password does not open the
    // saver to an empty entry: the password of the start still holds.
    GetPrivateProfileString(ProfileTexts.PasswordSection, ProfileTexts.PasswordKey, StartPassword, stored,
                            sizeof stored, ProfileTexts.ProfileFile);
    ScramblePassword(entry);
    BOOL match = lstrcmpi(stored, entry) == 0;
    // The entry is a secret: nothing of it outlives the check.
    std::memset(entry, 0, sizeof entry);
    std::memset(stored, 0, sizeof stored);
    if (match) {
        EndDialog(dialog, 1);
        return;
    }

    if (WrongTries < 0x7FFF) ++WrongTries;
    DisablePrompt(dialog);
    AnswerDue = 1;
    // Without a timer the answer comes at once rather than never.
    if (!SetTimer(dialog, AnswerTimer, AnswerDelay(), NULL)) AnswerWrongEntry(dialog);
}

}  // namespace

void RememberPassword() {
    GetPrivateProfileString(ProfileTexts.PasswordSection, ProfileTexts.PasswordKey, "", StartPassword,
                            sizeof StartPassword, ProfileTexts.ProfileFile);
}

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        return InitPrompt(dialog);

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        // Keep the activation while the prompt stands alone.
        return wParam == 0 && !NoticeUp;

    case WM_TIMER:
        if (wParam != AnswerTimer || !AnswerDue) return FALSE;
        AnswerWrongEntry(dialog);
        return TRUE;

    case WM_COMMAND:
        // While a wrong entry waits for its answer, nothing else is taken.
        if (AnswerDue) return TRUE;
        if (wParam == IDOK) {
            CheckEntry(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            Cancel(dialog);
            return TRUE;
        }
        return FALSE;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            return !NoticeUp;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
