// Window classes: RegisterClass, UnregisterClass, GetClassName.
#include "core/class.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/faults.h"
#include "core/systemcontrols.h"
#include "core/window.h"
#include "kernel/instance.h"
#include "win16.h"

namespace platform {

namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

ATOM Add(const WNDCLASS& wc, bool system) {
    if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
    if (FindClass(wc.lpszClassName)) return 0;
    auto c = std::make_unique<WindowClass>();
    c->name = wc.lpszClassName;
    c->wc = wc;
    c->wc.lpszClassName = nullptr;  // the name lives in c->name
    c->system = system;
    Classes().push_back(std::move(c));
    return ATOM(0xC000 + Classes().size());
}

}  // namespace

const WindowClass* FindClass(const char* name) {
    if (!name) return nullptr;
    for (auto& c : Classes())
        if (lstrcmpi(c->name.c_str(), name) == 0) return c.get();
    return nullptr;
}

ATOM RegisterSystemClass(const WNDCLASS& wc) { return Add(wc, true); }

}  // namespace platform

using namespace platform;

ATOM WINAPI RegisterClass(const WNDCLASS FAR* wc) {
    if (!wc || ShouldFail(Fault::RegisterClass)) return 0;
    CurrentSystemControls().registerClasses();
    if (!wc->lpszClassName || !wc->lpfnWndProc || FindClass(wc->lpszClassName)) return 0;
    // The program's classes are its module's: another instance that has
    // this one registered keeps it.
    if (!ClaimModuleClass(wc->lpszClassName)) return 0;
    return Add(*wc, false);
}

BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE) {
    // Windows point at their class record, so the record stays; the program
    // only learns whether the class was its own.
    const WindowClass* c = FindClass(className);
    return c && !c->system;
}

int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    lstrcpyn(buffer, w->cls->name.c_str(), size);
    return lstrlen(buffer);
}
