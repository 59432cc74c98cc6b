// Modules and their exported entries. The one other module a program of
// this kind looks for is the pen extension; a test can install one.
#include <cstring>

#include "kernel/module.h"
#include "win16.h"

namespace platform {

namespace {
constexpr HMODULE PenModule = 0x0E00;
REGISTERPENAPPPROC penEntry = nullptr;
}  // namespace

void InstallPenExtension(REGISTERPENAPPPROC registerPenApp) { penEntry = registerPenApp; }

HMODULE PenExtensionModule() { return penEntry ? PenModule : 0; }

}  // namespace platform

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == platform::PenModule && platform::penEntry && !IS_INTRESOURCE(name) &&
        std::strcmp(name, "RegisterPenApp") == 0)
        return reinterpret_cast<FARPROC>(platform::penEntry);
    return nullptr;
}

HMODULE WINAPI GetModuleHandle(LPCSTR) { return 0; }
