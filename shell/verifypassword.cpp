// The password gate that a wake-up passes before the saver may close.
#include "config/settings.h"
#include "password/password.h"
#include "res/sdir.h"
#include "shell.h"

WORD VerifyPassword(HWND owner) {
    HINSTANCE instance = (HINSTANCE)GetWindowWord(owner, GWW_HINSTANCE);
    // Read afresh: a change of the flag counts from the next wake-up on. A
    // profile that is gone, unreadable or without the flag leaves the
    // protection the run started with; only a flag of 0 turns it off.
    if (GetPrivateProfileInt(ProfileTexts.SaverSection, ProfileTexts.ProtectedKey, SaverSettings.PWProtected,
                             ProfileTexts.ProfileFile) == 0)
        return 1;
    FARPROC proc = MakeProcInstance((FARPROC)DLGGETPASSWORD, instance);
    if (!proc) return 0;
    int result = DialogBox(instance, MAKEINTRESOURCE(IDD_GETPASSWORD), owner, (DLGPROC)proc);
    FreeProcInstance(proc);
    return result == 1 ? 1 : 0;
}
