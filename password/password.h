// Password protection: the scrambled form, the prompt on wake-up and its
// notice, the change-password dialog.
#pragma once

#include "win16.h"

// The only form in which passwords are stored or compared.
void ScramblePassword(LPSTR text);
void ScrambleInPlace(LPSTR text);
WORD MixChar(LPSTR c, WORD value);

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// The stored password as the saver found it at its start, which the
// prompt holds to when the profile no longer has one.
extern char StartPassword[];
void RememberPassword();

// Wrong passwords so far in this run; each makes the next answer wait longer.
extern int16_t WrongTries;

extern int16_t NoticeUp;
extern int16_t NoticeClosed;
extern int16_t HelpOpened;
extern char HelpFileName[];
