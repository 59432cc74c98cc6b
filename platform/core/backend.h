// The seam between the layer and what shows its windows and feeds it input.
//
// A backend supplies a clock, a way to wait for input or a deadline, input
// events, the screen size, the pointer, and a way to show the top-level
// windows' pixels. Window management, the message queue, timers, dialogs and
// drawing live above this seam and are shared by every backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/surface.h"
#include "core/damage.h"
#include "win16/types.h"

namespace platform {

struct InputEvent {
    enum class Kind {
        KeyDown,     // vk; repeat set for auto-repeat
        KeyUp,       // vk
        Char,        // ch: one character of code page 1252
        MouseMove,   // x, y in screen coordinates
        ButtonDown,  // button 0 left, 1 right, 2 middle; x, y
        ButtonUp,
        ActivationLost,  // another program took the keyboard focus
        ActivationGained,
        Quit,           // the session asks the program to end
        ScreenChanged,  // the screen size changed
        Close,          // hwnd: the window manager or another client closed its window
        Repaint,        // the backend lost pixels it shows: present again
    };
    Kind kind = Kind::KeyDown;
    WORD vk = 0;
    BYTE ch = 0;
    bool repeat = false;
    int x = 0, y = 0;
    int button = 0;
    HWND hwnd = 0;
};

// One visible top-level window as the backend is to show it, bottom first.
struct WindowView {
    HWND hwnd = 0;
    int x = 0, y = 0;  // screen position of the surface's top-left corner
    const Surface* surface = nullptr;
    bool topmost = false;
    bool coversScreen = false;  // a top-most pop-up over the whole screen: the lock
    HWND drawnInside = 0;       // the covering window this one is drawn inside, or 0
    // The parts of the surface that changed since the last present; null
    // when any part may have.
    const Damage* damage = nullptr;
    std::string title;    // code page 1252
    HWND owner = 0;       // the top-level window that owns it, or 0
    bool active = false;  // the layer's active window
    bool enabled = true;
    // A short-lived pop-up drawn over other windows (a menu, a help pop-up,
    // the outline of a move): no window manager's business.
    bool unmanaged = false;
};

struct Backend {
    const char* name;
    bool (*open)(std::string* error);
    void (*close)();
    uint64_t (*now)();      // milliseconds, monotonic
    int64_t (*wallTime)();  // seconds since 1970
    // Returns when an input event is ready or the deadline (from now()) has
    // come; UINT64_MAX waits for input alone.
    void (*wait)(uint64_t deadline);
    bool (*poll)(InputEvent* event);
    void (*screenSize)(int* width, int* height);
    void (*getCursor)(int* x, int* y);
    void (*setCursor)(int x, int y);
    void (*showCursor)(bool visible);
    void (*present)(const std::vector<WindowView>& windows);
    // What the screen showed when the program started; false when unknown.
    // The core asks once, and a backend may hand it over only that once.
    bool (*captureScreen)(Surface* out);
    // The display's refresh rate in hertz. A backend that has one shows
    // drawing at the pace of a period display adapter; null for none.
    int (*refreshRate)() = nullptr;
    // True when a window over the whole screen shows, until it is drawn on,
    // what the screen showed below it, without the program's pixels of it:
    // no capture needed for the first wipe to go over the desktop.
    bool (*keepsScreenBelow)() = nullptr;
};

void SetBackend(const Backend* backend);
const Backend& CurrentBackend();

}  // namespace platform
