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

// The three keys that OK writes, in the order it writes them.
enum { PathSetting, ProtectedSetting, SpeedSetting, SettingCount };

LPCSTR SettingKey(int setting) {
    switch (setting) {
    case PathSetting:
        return "Path";
    case ProtectedSetting:
        return ProfileTexts.ProtectedKey;
    }
    return "Speed";
}

BOOL WriteSetting(int setting) {
    switch (setting) {
    case PathSetting:
        return WritePrivateProfileString(ProfileTexts.SaverSection, "Path", SaverSettings.Path,
                                         ProfileTexts.ProfileFile);
    case ProtectedSetting:
        return WriteIntSetting(ProfileTexts.SaverSection, ProfileTexts.ProtectedKey, SaverSettings.PWProtected);
    }
    return WriteIntSetting(ProfileTexts.SaverSection, "Speed", SaverSettings.Speed);
}

// A key as it stood before OK, so that a write that fails can be undone.
struct StoredSetting {
    char text[sizeof SaverSettings.Path];
    BOOL present;
};

StoredSetting Before[SettingCount];

// No value in a profile holds a line end, so that default tells a key that
// is not there.
void RememberSetting(int setting) {
    StoredSetting* s = &Before[setting];
    GetPrivateProfileString(ProfileTexts.SaverSection, SettingKey(setting), "\n", s->text, sizeof s->text,
                            ProfileTexts.ProfileFile);
    s->present = lstrcmp(s->text, "\n") != 0;
}

void RestoreSetting(int setting) {
    const StoredSetting* s = &Before[setting];
    WritePrivateProfileString(ProfileTexts.SaverSection, SettingKey(setting), s->present ? s->text : NULL,
                              ProfileTexts.ProfileFile);
}

void Ok(HWND dialog) {
    SaverSettings.PWProtected = WORD(IsDlgButtonChecked(dialog, IDC_PROTECTED));
    SaverSettings.Speed = ApplySpeedRule(GetDlgItemInt(dialog, IDC_INTERVAL, NULL, FALSE));
    int setting;
    for (setting = 0; setting < SettingCount; ++setting) RememberSetting(setting);
    int written = 0;
    while (written < SettingCount && WriteSetting(written)) ++written;
    if (written < SettingCount) {
        // Settings that did not all reach the profile must neither look
        // stored nor stay half stored: what got written is undone, newest
        // first, and the user hears of it and can try again or cancel.
        while (written > 0) RestoreSetting(--written);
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
