// The change-password dialog: sets the first password or replaces the
// stored one, and offers help.
#include <cstring>

#include "config/settings.h"
#include "password.h"
#include "res/sdir.h"
#include "shell/shell.h"

// Runs one dialog in two modes, chosen when it opens by whether the profile holds a password. With
// one, the new fields stay disabled until something is typed as the old password; without one, the
// old field is off and OK waits for a new password. The mode, the stored password and the control
// handles live in file-level variables that initialization fills before the other handlers use
// them. OK checks the entries and stores the new password in scrambled form; help opened from here
// is closed when the dialog ends.
int16_t HelpOpened;
// A bare name: WinHelp looks for it beside the program.
char HelpFileName[256] = "TESSALINE.HLP";

namespace {

HWND OldField, NewField, CheckField, OkButton, OldLabel, NewLabel, CheckLabel;
// Scrambled, as the profile holds it: 20 characters and the terminator. Empty means that no
// password is set, which is what the handlers test to tell the two modes apart.
char StoredPassword[21];

void EnableNewFields(BOOL enable) {
    EnableWindow(NewField, enable);
    EnableWindow(NewLabel, enable);
    EnableWindow(CheckField, enable);
    EnableWindow(CheckLabel, enable);
}

BOOL Init(HWND dialog) {
    OldField = GetDlgItem(dialog, IDC_OLDPASSWORD);
    NewField = GetDlgItem(dialog, IDC_NEWPASSWORD);
    CheckField = GetDlgItem(dialog, IDC_CHECKPASSWORD);
    OkButton = GetDlgItem(dialog, IDOK);
    OldLabel = GetDlgItem(dialog, IDC_OLDLABEL);
    NewLabel = GetDlgItem(dialog, IDC_NEWLABEL);
    CheckLabel = GetDlgItem(dialog, IDC_CHECKLABEL);
    // The limit of 20 matches the 21-byte buffers that the entries are read into.
    PostMessage(OldField, EM_LIMITTEXT, 20, 0L);
    PostMessage(NewField, EM_LIMITTEXT, 20, 0L);
    PostMessage(CheckField, EM_LIMITTEXT, 20, 0L);
    GetPrivateProfileString(ProfileTexts.PasswordSection, ProfileTexts.PasswordKey, "", StoredPassword,
                            sizeof StoredPassword, ProfileTexts.ProfileFile);
    if (StoredPassword[0]) {
        EnableNewFields(FALSE);
        SetFocus(OldField);
    } else {
        EnableWindow(OldField, FALSE);
        EnableWindow(OldLabel, FALSE);
        // Enter must not press OK while there is no new password, so Cancel becomes the default
        // button before OK is disabled. NewFieldChanged turns this round once text is there.
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0L);
        EnableWindow(OkButton, FALSE);
        SetFocus(NewField);
    }
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

void OldFieldChanged(HWND dialog) {
    char text[21];
    GetDlgItemText(dialog, IDC_OLDPASSWORD, text, sizeof text);
    // Any text unlocks the new fields; whether it is the right password is decided only in Ok.
    EnableNewFields(text[0] != 0);
    std::memset(text, 0, sizeof text);
}

void NewFieldChanged(HWND dialog) {
    char text[21];
    GetDlgItemText(dialog, IDC_NEWPASSWORD, text, sizeof text);
    BOOL filled = text[0] != 0;
    std::memset(text, 0, sizeof text);
    // With a stored password OK stays enabled whatever the new field holds. The text is cleared
    // before this test, so both ways out have done it.
    if (StoredPassword[0]) return;
    SendMessage(dialog, DM_SETDEFID, filled ? IDOK : IDCANCEL, 0L);
    EnableWindow(OkButton, filled);
}

void QuitHelp(HWND dialog) {
    // HelpOpened holds the result of the latest attempt to open help, so nothing is sent if help
    // never came up.
    if (HelpOpened) WinHelp(dialog, HelpFileName, HELP_QUIT, 0L);
}

void Ok(HWND dialog) {
    char oldEntry[21], newEntry[21], checkEntry[21];
    GetDlgItemText(dialog, IDC_OLDPASSWORD, oldEntry, sizeof oldEntry);
    // Scrambled in place to be compared with the stored form. The new entry stays plain until it
    // has been compared with its repetition.
    ScramblePassword(oldEntry);
    GetDlgItemText(dialog, IDC_NEWPASSWORD, newEntry, sizeof newEntry);
    GetDlgItemText(dialog, IDC_CHECKPASSWORD, checkEntry, sizeof checkEntry);

    // Without a stored password there is nothing to compare and the old entry is ignored. lstrcmpi
    // ignores case, here and for the repetition: "Abc" and "aBC" count as equal.
    if (StoredPassword[0] && lstrcmpi(oldEntry, StoredPassword) != 0) {
        MessageBox(dialog, ProfileTexts.WrongOldPasswordText, ProfileTexts.ChangeCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(dialog, IDC_NEWPASSWORD, "");
        SetDlgItemText(dialog, IDC_CHECKPASSWORD, "");
        SetDlgItemText(dialog, IDC_OLDPASSWORD, "");
        SetFocus(OldField);
    } else if (lstrcmpi(newEntry, checkEntry) != 0) {
        // The old password was right, so it stays in its field and only the two new entries have
        // to be typed again.
        MessageBox(dialog, ProfileTexts.MismatchText, ProfileTexts.ChangeCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(dialog, IDC_NEWPASSWORD, "");
        SetDlgItemText(dialog, IDC_CHECKPASSWORD, "");
        SetFocus(NewField);
    } else {
        ScramblePassword(newEntry);
        // A change that did not reach the profile must not look like one
        // that did: the user hears of it and the dialog stays open.
        if (WritePrivateProfileString(ProfileTexts.PasswordSection, ProfileTexts.PasswordKey, newEntry,
                                      ProfileTexts.ProfileFile)) {
            // EndDialog only marks the dialog for closing, so the handle still serves QuitHelp and
            // the entries below are still cleared. The result is 1 for a stored change and 0 for
            // Cancel.
            EndDialog(dialog, 1);
            QuitHelp(dialog);
        } else {
            MessageBox(dialog, ProfileTexts.PasswordNotStoredText, ProfileTexts.ChangeCaption, MB_OK | MB_ICONHAND);
        }
    }
    std::memset(oldEntry, 0, sizeof oldEntry);
    std::memset(newEntry, 0, sizeof newEntry);
    std::memset(checkEntry, 0, sizeof checkEntry);
}

void Help(HWND dialog) {
    HelpOpened = int16_t(WinHelp(dialog, HelpFileName, HELP_CONTEXT, 9000L));
    if (!HelpOpened) MessageBox(dialog, ProfileTexts.NoHelpMemoryText, "Tessaline", MB_OK);
}

}  // namespace

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    // A registered message gets its number at run time and so cannot be a case label. The test for
    // zero matters before registration, when WM_NULL, which is 0, would otherwise open help.
    if (HelpMessage && msg == HelpMessage) {
        Help(dialog);
        return FALSE;
    }
    switch (msg) {
    case WM_INITDIALOG:
        return Init(dialog);

    case WM_COMMAND:
        switch (wParam) {
        case IDC_HELP:
            Help(dialog);
            break;
        // The notification code in the last parameter is not looked at, so any notification from
        // the field, not just a change of its text, runs the handler; it reads the text afresh and
        // may run repeatedly.
        case IDC_OLDPASSWORD:
            OldFieldChanged(dialog);
            break;
        case IDC_NEWPASSWORD:
            NewFieldChanged(dialog);
            break;
        case IDOK:
            Ok(dialog);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            QuitHelp(dialog);
            break;
        }
        return FALSE;
    }
    return FALSE;
}
