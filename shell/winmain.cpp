// The program's entry: shared start-up, the choice of mode, and teardown.
#include "config/configure.h"
#include "config/settings.h"
#include "res/sdir.h"
#include "shell.h"

HINSTANCE AppInstance;
UINT HelpMessage;
// Kept from installation to teardown, because unhooking and freeing both need this same pointer;
// null means that no filter is installed.
HOOKPROC HelpHookInstance;
HHOOK NextHook;

namespace {

enum class Mode { Saver, ConfigureOwned, ConfigureAlone };

// The whole command line must equal a switch, letter case aside: "/S" runs the saver, while an
// empty line or "/s" with a space behind it falls through to ConfigureAlone.
Mode ModeOf(LPCSTR cmdLine) {
    static const char* const saverSwitches[] = {"/s", "-s", "s"};
    static const char* const configSwitches[] = {"/c", "-c", "c"};
    for (const char* s : saverSwitches)
        if (lstrcmpi(cmdLine, s) == 0) return Mode::Saver;
    for (const char* s : configSwitches)
        if (lstrcmpi(cmdLine, s) == 0) return Mode::ConfigureOwned;
    return Mode::ConfigureAlone;
}

// WM_CREATE has been handled by the time CreateSaverWindow returns, so a quit posted there for
// want of pictures ends this loop. GetMessage returns 0 on WM_QUIT, whose wParam becomes the exit
// code.
int RunSaver(HINSTANCE instance, HINSTANCE previous) {
    if (!CreateSaverWindow(instance, previous)) return 0;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int) {
    AppInstance = instance;

    REGISTERPENAPPPROC registerPenApp =
        (REGISTERPENAPPPROC)GetProcAddress((HMODULE)GetSystemMetrics(SM_PENWINDOWS), "RegisterPenApp");
    if (registerPenApp) registerPenApp(RPA_DEFAULT, TRUE);

    // The profile section's name doubles as the name of the registered message, so it must be
    // loaded before RegisterWindowMessage.
    LoadString(instance, IDS_SAVERSECTION, ProfileTexts.SaverSection, sizeof ProfileTexts.SaverSection);
    HelpMessage = RegisterWindowMessage(ProfileTexts.SaverSection);
    if (HelpMessage) {
        HelpHookInstance = (HOOKPROC)MakeProcInstance((FARPROC)HELPMESSAGEFILTERHOOKFUNCTION, AppInstance);
        // Without a procedure no filter is installed, and none is removed.
        if (HelpHookInstance) NextHook = SetWindowsHook(WH_MSGFILTER, HelpHookInstance);
    }

    int exitCode;
    switch (ModeOf(cmdLine ? cmdLine : "")) {
    case Mode::Saver:
        exitCode = RunSaver(instance, previous);
        break;
    case Mode::ConfigureOwned:
        exitCode = RunConfigDialog(instance, 1);
        break;
    default:
        exitCode = RunConfigDialog(instance, 0);
        break;
    }

    if (registerPenApp) registerPenApp(RPA_DEFAULT, FALSE);
    if (HelpMessage && HelpHookInstance) {
        // Unhooked before it is freed, or the hook would still point at a released procedure
        // instance.
        UnhookWindowsHook(WH_MSGFILTER, HelpHookInstance);
        FreeProcInstance((FARPROC)HelpHookInstance);
    }
    return exitCode;
}

// Returns 1 once DialogBox has been called, whatever its result, and 0 only when no procedure
// instance could be made.
int RunConfigDialog(HINSTANCE instance, WORD ownerSwitch) {
    FARPROC proc = MakeProcInstance((FARPROC)SCREENSAVERCONFIGUREDIALOG, instance);
    if (!proc) return 0;
    HWND owner = ownerSwitch ? GetActiveWindow() : 0;
    SaverWindow = 0;
    DialogBox(instance, MAKEINTRESOURCE(IDD_CONFIGURE), owner, (DLGPROC)proc);
    FreeProcInstance(proc);
    return 1;
}
