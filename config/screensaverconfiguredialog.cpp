// The configuration dialog: interval, picture directory, password
// protection, and the two sub-dialogs.
#include "configure.h"
#include "password/password.h"
#include "res/sdir.h"
#include "settings.h"
#include "shell/shell.h"

namespace {

HWND SetPasswordButton;
HWND OkButton;

BOOL Init(HWND dialog) {
    CenterWindow(dialog, 0);
    LoadProfileTexts();
    ReadSettings();
    SetDlgItemInt(dialog, IDC_INTERVAL, SaverSettings.Speed, FALSE);
    SendDlgItemMessage(dialog, IDC_PROTECTED, BM_SETCHECK, SaverSettings.PWProtected, 0L);
    SetPasswordButton = GetDlgItem(dialog, IDC_SETPASSWORD);
    EnableWindow(SetPasswordButton, SaverSettings.PWProtected);
    OkButton = GetDlgItem(dialog, IDOK);
    return TRUE;
}

void Ok(HWND dialog) {
    SaverSettings.PWProtected = WORD(IsDlgButtonChecked(dialog, IDC_PROTECTED));
    SaverSettings.Speed = ApplySpeedRule(GetDlgItemInt(dialog, IDC_INTERVAL, NULL, FALSE));
    BOOL stored = WritePrivateProfileString(ProfileTexts.SaverSection, "Path", SaverSettings.Path,
                                            ProfileTexts.ProfileFile);
    stored = WriteIntSetting(ProfileTexts.SaverSection, ProfileTexts.ProtectedKey, SaverSettings.PWProtected) &&
             stored;
    stored = WriteIntSetting(ProfileTexts.SaverSection, "Speed", SaverSettings.Speed) && stored;
    // Settings that did not reach the profile must not look stored: the
    // user hears of it and can try again or cancel.
    if (!stored) {
        MessageBox(dialog, ProfileTexts.SettingsNotStoredText, "Tessaline", MB_OK | MB_ICONHAND);
        return;
    }
    EndDialog(dialog, 0);
}

void RunSubDialog(HWND dialog, FARPROC proc, LPCSTR templateName) {
    FARPROC instance = MakeProcInstance(proc, AppInstance);
    if (!instance) return;
    DialogBox(AppInstance, templateName, dialog, (DLGPROC)instance);
    FreeProcInstance(instance);
    SendMessage(dialog, WM_NEXTDLGCTL, OkButton, 1L);
}

}  // namespace

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return Init(dialog);

    case WM_CTLCOLOR:
        return (BOOL)ColorControl((HDC)wParam, HIWORD(DWORD(lParam)));

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            Ok(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_PROTECTED:
            // Any stored value but 0 means on, so a click turns it off; the
            // lowest bit alone would leave a stored 2 on for ever.
            SaverSettings.PWProtected = SaverSettings.PWProtected ? 0 : 1;
            CheckDlgButton(dialog, IDC_PROTECTED, SaverSettings.PWProtected);
            EnableWindow(SetPasswordButton, SaverSettings.PWProtected);
            return FALSE;
        case IDC_SETPASSWORD:
            RunSubDialog(dialog, (FARPROC)DLGCHANGEPASSWORD, MAKEINTRESOURCE(IDD_CHANGEPASSWORD));
            return FALSE;
        case IDC_CHOOSEDIR:
            RunSubDialog(dialog, (FARPROC)SDIRMSGPROC, "SDir");
            return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}
