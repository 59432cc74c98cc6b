// The keyboard of the configuration dialog and of the password prompt, fed
// any sequence of keys: typing, Tab, Enter, Esc, mnemonics, F1, Alt+F4,
// Alt+Space and the rest, into the dialogs and into whatever they open
// (the help viewer and its dialogs, the system menu, a move by the keys). Afterwards Esc
// closes everything that is still open, and the run must have given back
// every window, device context, object, block and file it took.
#include <sanitizer/lsan_interface.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/headless/headless.h"
#include "base/counters.h"
#include "config/configure.h"
#include "config/settings.h"
#include "core/window.h"
#include "fuzz/scratch.h"
#include "password/password.h"
#include "res/sdir.h"
#include "shell/shell.h"

namespace {

struct Press {
    WORD vk;
    bool shift = false, alt = false, ctrl = false;
};

// clang-format off
const Press Specials[] = {
    {VK_TAB},    {VK_TAB, true}, {VK_RETURN}, {VK_ESCAPE}, {VK_SPACE},  {VK_BACK},    {VK_DELETE},
    {VK_HOME},   {VK_END},       {VK_LEFT},   {VK_RIGHT},  {VK_UP},     {VK_DOWN},    {VK_F1},
    {VK_F1, true}, {VK_F4, false, true}, {VK_TAB, false, true}, {'K', false, true}, {'B', false, true},
    {'W', false, true}, {'A', false, true}, {'N', false, true}, {'H', false, true}, {VK_ESCAPE, false, false, true},
    {VK_PRIOR},  {VK_NEXT},     {VK_SPACE, false, true},
};
// clang-format on
constexpr size_t SpecialCount = sizeof Specials / sizeof Specials[0];

void Give(const Press& p) {
    if (p.ctrl) headless::KeyDown(VK_CONTROL);
    if (p.alt) headless::KeyDown(VK_MENU);
    if (p.shift) headless::KeyDown(VK_SHIFT);
    headless::Key(p.vk);
    if (p.shift) headless::KeyUp(VK_SHIFT);
    if (p.alt) headless::KeyUp(VK_MENU);
    if (p.ctrl) headless::KeyUp(VK_CONTROL);
}

void GiveByte(uint8_t b) {
    if (b < 0x80) {
        headless::Type(std::string(1, char(0x20 + b % 0x5F)));
    } else if (b < 0xC0) {
        Give(Specials[(b - 0x80) % SpecialCount]);
    } else {
        unsigned char umlaut = "\xE4\xF6\xFC\xDF\xC4\xD6\xDC\xE9"[b % 8];
        headless::KeyDown(0xBA);
        headless::Char(umlaut);
        headless::KeyUp(0xBA);
    }
}

// Esc until every dialog is closed; a dialog that Esc cannot close would
// keep the program waiting for ever, which is a fault. One Esc a quarter
// second: the prompt answers a wrong password only after up to a minute.
void CloseEverything(int left) {
    headless::StepAfter(250, [left] {
        if (left == 0) {
            std::fprintf(stderr, "fuzz: a dialog stays open after 400 presses of Esc in 100 s\n");
            std::abort();
        }
        if (!GetActiveWindow() && GetFocus() == 0) {
            // Nothing active: make the topmost window active again.
            const auto& order = platform::ZOrder();
            if (!order.empty()) SetActiveWindow(order.back());
        }
        headless::Key(VK_ESCAPE);
        CloseEverything(left - 1);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeScratchDir("dialog_keys_fuzz");
    headless::Install(640, 480);
    AppInstance = 0x0100;
    LoadString(AppInstance, IDS_SAVERSECTION, ProfileTexts.SaverSection, sizeof ProfileTexts.SaverSection);
    HelpMessage = RegisterWindowMessage(ProfileTexts.SaverSection);
    HelpHookInstance = HELPMESSAGEFILTERHOOKFUNCTION;
    NextHook = SetWindowsHook(WH_MSGFILTER, HelpHookInstance);
    LoadProfileTexts();
    // fontconfig loses a few hundred bytes of the configuration it reads at
    // the first font, which libFuzzer's leak check would pin on whichever
    // input it checks first: both dialogs open once, unwatched, before the
    // fuzzing starts.
    const uint8_t configure = 0, prompt = 1;
    __lsan_disable();
    LLVMFuzzerTestOneInput(&configure, 1);
    LLVMFuzzerTestOneInput(&prompt, 1);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 96) return 0;
    platform::LiveCounts before = platform::GetLiveCounts();
    for (size_t i = 1; i < size; ++i) {
        uint8_t b = data[i];
        headless::Step([b] { GiveByte(b); });
    }
    CloseEverything(400);

    bool prompt = data[0] & 1;
    FARPROC proc =
        MakeProcInstance(prompt ? (FARPROC)DLGGETPASSWORD : (FARPROC)SCREENSAVERCONFIGUREDIALOG, AppInstance);
    DialogBox(AppInstance, MAKEINTRESOURCE(prompt ? IDD_GETPASSWORD : IDD_CONFIGURE), 0, (DLGPROC)proc);
    FreeProcInstance(proc);
    headless::ClearSteps();
    WinHelp(0, HelpFileName, HELP_QUIT, 0);

    platform::LiveCounts after = platform::GetLiveCounts();
    if (after.windows != before.windows || after.deviceContexts != before.deviceContexts ||
        after.gdiObjects != before.gdiObjects || after.globalBlocks != before.globalBlocks ||
        after.files != before.files || after.procInstances != before.procInstances ||
        after.searches != before.searches || after.menus != before.menus) {
        std::fprintf(stderr, "fuzz: the run kept windows %d, DCs %d, objects %d, blocks %d, files %d\n",
                     after.windows - before.windows, after.deviceContexts - before.deviceContexts,
                     after.gdiObjects - before.gdiObjects, after.globalBlocks - before.globalBlocks,
                     after.files - before.files);
        std::abort();
    }
    return 0;
}
