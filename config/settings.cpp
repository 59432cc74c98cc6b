// The settings store: the texts that name the profile's sections and keys,
// reading the settings and writing a number.
#include "settings.h"

#include "res/sdir.h"
#include "shell/shell.h"

// The working copy: the dialogs change it in place, and WritePrivateProfileString makes a change
// last.
SaverSettingsRecord SaverSettings;
ProfileTextsRecord ProfileTexts;

// Must run before ReadSettings, which takes the profile's file name and the protection key from
// these texts. AppInstance has to be set by then. SaverSection is not loaded here and must be
// filled separately.
void LoadProfileTexts() {
    LoadString(AppInstance, IDS_PROTECTEDKEY, ProfileTexts.ProtectedKey, sizeof ProfileTexts.ProtectedKey);
    LoadString(AppInstance, IDS_PROFILEFILE, ProfileTexts.ProfileFile, sizeof ProfileTexts.ProfileFile);
    LoadString(AppInstance, IDS_PASSWORDSECTION, ProfileTexts.PasswordSection, sizeof ProfileTexts.PasswordSection);
    LoadString(AppInstance, IDS_PASSWORDKEY, ProfileTexts.PasswordKey, sizeof ProfileTexts.PasswordKey);
    LoadString(AppInstance, IDS_MISMATCH, ProfileTexts.MismatchText, sizeof ProfileTexts.MismatchText);
    LoadString(AppInstance, IDS_CHANGECAPTION, ProfileTexts.ChangeCaption, sizeof ProfileTexts.ChangeCaption);
    LoadString(AppInstance, IDS_WRONGOLDPASSWORD, ProfileTexts.WrongOldPasswordText,
               sizeof ProfileTexts.WrongOldPasswordText);
    LoadString(AppInstance, IDS_NOHELPMEMORY, ProfileTexts.NoHelpMemoryText, sizeof ProfileTexts.NoHelpMemoryText);
    LoadString(AppInstance, IDS_PASSWORDNOTSTORED, ProfileTexts.PasswordNotStoredText,
               sizeof ProfileTexts.PasswordNotStoredText);
    LoadString(AppInstance, IDS_SETTINGSNOTSTORED, ProfileTexts.SettingsNotStoredText,
               sizeof ProfileTexts.SettingsNotStoredText);
}

// A missing key yields the default given in its call, so a profile without the section still gives
// usable settings.
void ReadSettings() {
    GetPrivateProfileString(ProfileTexts.SaverSection, "Path", "C:\\", SaverSettings.Path, sizeof SaverSettings.Path,
                            ProfileTexts.ProfileFile);
    SaverSettings.PWProtected =
        GetPrivateProfileInt(ProfileTexts.SaverSection, ProfileTexts.ProtectedKey, 0, ProfileTexts.ProfileFile);
    // Taken as stored, without ApplySpeedRule: a 3 in the profile stays 3 until the dialog's OK
    // raises it to 8.
    SaverSettings.Speed = GetPrivateProfileInt(ProfileTexts.SaverSection, "Speed", 10, ProfileTexts.ProfileFile);
    // Set in the profile by hand; the configuration dialog leaves them as
    // they are.
    SaverSettings.AllFormats =
        GetPrivateProfileInt(ProfileTexts.SaverSection, "AllFormats", 0, ProfileTexts.ProfileFile);
    SaverSettings.FitToScreen =
        GetPrivateProfileInt(ProfileTexts.SaverSection, "FitToScreen", 0, ProfileTexts.ProfileFile);
}

// The result tells whether the write succeeded; the dialog's OK relies on it to undo the keys
// already written.
BOOL WriteIntSetting(LPCSTR section, LPCSTR key, WORD value) {
    char text[50];
    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, ProfileTexts.ProfileFile);
}

// The comparison is signed, so values from 32768 up count as negative and also become 8. Thus 0
// (an unreadable number in the dialog) and 40000 give 8, while 9 and 32767 stay as they are.
WORD ApplySpeedRule(WORD speed) { return int16_t(speed) < 9 ? 8 : speed; }
