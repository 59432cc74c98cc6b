// The settings of the program and the texts that name them in the profile.
#pragma once

#include "win16.h"

struct SaverSettingsRecord {
    char Path[256];
    WORD Speed;
    WORD PWProtected;
    // Not in the original program; both 0 unless the profile turns them on.
    WORD AllFormats;   // JPEG, PNG, WebP and GIF files beside BMP files
    WORD FitToScreen;  // pictures larger than the screen shrink to fit it
};

struct ProfileTextsRecord {
    char ProtectedKey[22];
    char ProfileFile[13];
    char PasswordSection[22];
    char PasswordKey[16];
    char MismatchText[255];
    char ChangeCaption[30];
    char WrongOldPasswordText[255];
    char SaverSection[40];
    char NoHelpMemoryText[255];
    char PasswordNotStoredText[255];
    char SettingsNotStoredText[255];
};

extern SaverSettingsRecord SaverSettings;
extern ProfileTextsRecord ProfileTexts;

void LoadProfileTexts();
void ReadSettings();
BOOL WriteIntSetting(LPCSTR section, LPCSTR key, WORD value);
// The shortest interval is 8 seconds; a value that is negative as a 16-bit
// number counts as too short.
WORD ApplySpeedRule(WORD speed);
