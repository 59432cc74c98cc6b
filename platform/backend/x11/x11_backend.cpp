#include "backend/x11/x11_backend.h"

#include <ctime>
#include <utility>

#include "backend/x11/x11_capture.h"
#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_cursor.h"
#include "backend/x11/x11_events.h"
#include "backend/x11/x11_guard.h"
#include "backend/x11/x11_host.h"
#include "backend/x11/x11_image.h"
#include "backend/x11/x11_keyboard.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_present.h"
#include "backend/x11/x11_scale.h"
#include "backend/x11/x11_signals.h"
#include "controls/register.h"

namespace platform {

namespace {

bool opened = false;
Surface desktop;
bool haveDesktop = false;

bool X11Open(std::string* error) {
    // The controls come up with the screen that shows them, before the
    // program makes its first class or window.
    controls::InstallSystemControls();
    if (opened) return true;
    std::string why;
    if (!X11Connect(&why)) {
        if (error) *error = "der Bildschirm lässt sich nicht öffnen: " + why;
        return false;
    }
    if (!X11ImageOpen()) {
        if (error) *error = "der Bildschirm lässt sich nicht öffnen: seine Farbtiefe wird nicht unterstützt";
        X11Disconnect();
        return false;
    }
    if (!X11GuardedOpen(&why) || !X11HostOpen(&why)) {
        if (error) *error = "der Bildschirm lässt sich nicht öffnen: " + why;
        X11ImageClose();
        X11Disconnect();
        return false;
    }
    X11MonitorsRefresh();
    X11MonitorsWatch();
    X11ChooseScale();
    // Other clients' windows coming, going and moving, and the server
    // breaking a grab (focus and crossing events of the ungrab): the lock
    // answers them. A hosted show has no lock, and no desktop below it.
    if (!X11Hosted()) {
        const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                    XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
        xcb_change_window_attributes(X11C(), X11Root(), XCB_CW_EVENT_MASK, &rootEvents);
    }
    X11KeyboardOpen();
    // Scaled windows are painted whole before they show, and a cover shows
    // the desktop below it by itself: no copy of the desktop is needed then.
    haveDesktop = !X11Hosted() && X11Scale() == 1 && !X11CoverKeepsScreenBelow() && X11CaptureScreen(&desktop);
    X11SignalsOpen(X11Guarded() ? X11SignalMode::ForGuard : X11Hosted() ? X11SignalMode::Hosted : X11SignalMode::Own);
    X11EventsReset();
    opened = true;
    return true;
}

void X11Close() {
    if (!opened) return;
    X11DestroyAll();
    X11CursorClose();
    X11KeyboardClose();
    X11ImageClose();
    if (X11Connected()) xcb_flush(X11C());
    X11Disconnect();
    X11SignalsClose();
    desktop = Surface();
    haveDesktop = false;
    opened = false;
}

int64_t X11WallTime() { return int64_t(std::time(nullptr)); }

void X11ScreenSize(int* width, int* height) {
    *width = X11Primary().width / X11Scale();
    *height = X11Primary().height / X11Scale();
}

void X11PresentViews(const std::vector<WindowView>& views) {
    if (!opened) return;
    X11EventsDrain();
    X11Present(views);
}

bool X11TakeCapture(Surface* out) {
    // Asked once, at the first drawing: the 8 MB of a large screen move
    // over instead of being copied.
    if (!haveDesktop) return false;
    *out = std::move(desktop);
    haveDesktop = false;
    return true;
}

int X11RefreshRate() { return 60; }

bool X11KeepsScreenBelow() { return X11CoverKeepsScreenBelow(); }

const Backend backend = {
    "x11",         X11Open,         X11Close,       X11Now,         X11WallTime,
    X11Wait,       X11Poll,         X11ScreenSize,  X11GetCursor,   X11SetCursor,
    X11ShowCursor, X11PresentViews, X11TakeCapture, X11RefreshRate, X11KeepsScreenBelow,
};

}  // namespace

const Backend& X11Backend() { return backend; }

}  // namespace platform
