#include "sdl_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "sdl_capture.h"
#include "sdl_cursor.h"
#include "sdl_display.h"
#include "sdl_events.h"
#include "sdl_signals.h"
#include "sdl_watch.h"
#include "sdl_window.h"
#include "sdl_x11.h"

namespace platform {

namespace {

bool opened = false;
Surface desktop;
bool haveDesktop = false;

// Why SDL came up without a real display.
std::string NoDisplayReason(const char* driver) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return "DISPLAY is not set";
    std::string why = std::string("no X server answers at DISPLAY=") + name;
    if (driver) why += std::string(" (SDL offers only its \"") + driver + "\" driver)";
    return why;
}

bool SdlOpen(std::string* error) {
    if (opened) return true;
    // SDL would keep the desktop's own screen saver from starting, turn
    // SIGTERM and SIGINT into its quit event behind our back, and minimise
    // a full-screen window that loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Plain X images, no GL context for what are only pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Video alone: with joysticks or sensors started, SDL would poll.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        if (error) *error = "cannot open the display: " + NoDisplayReason(driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SdlX11InstallErrorHandler();
    // SDL lends its connection only once it has a window; ours reads the
    // monitors and watches the screen from the start.
    SdlX11OpenOwn();
    SdlWatchOpen();
    SdlScreenRefresh(SdlX11Own());
    if (SdlScreen().width <= 0 || SdlScreen().height <= 0) {
        if (error) *error = std::string("cannot open the display: it reports no screen: ") + SDL_GetError();
        SdlWatchClose();
        SdlX11CloseOwn();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    haveDesktop = SdlCaptureRoot(SdlX11Own(), SdlScreen(), &desktop);
    SdlSignalsOpen();
    SdlEventsReset();
    opened = true;
    return true;
}

void SdlClose() {
    if (!opened) return;
    SdlWindowsDestroyAll();
    // Errors from the last requests (a window another client destroyed)
    // must reach our handler, not Xlib's, which SDL restores as it quits.
    SdlX11Sync();
    SdlX11Detach();
    SdlWatchClose();
    SdlX11CloseOwn();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    SdlSignalsClose();
    desktop = Surface();
    haveDesktop = false;
    opened = false;
}

int64_t SdlWallTime() { return int64_t(std::time(nullptr)); }

void SdlScreenSize(int* width, int* height) {
    *width = SdlScreen().width;
    *height = SdlScreen().height;
}

void SdlPresent(const std::vector<WindowView>& windows) {
    if (!opened) return;
    // While the layer draws a wipe it reads no input; what other programs
    // do to the lock is answered here, frame by frame.
    SdlEventsFollowWatch();
    SdlWindowsPresent(windows);
}

bool SdlCaptureScreen(Surface* out) {
    // Asked once, at the first drawing: the 8 MB of a large screen move
    // over instead of being copied.
    if (!haveDesktop) return false;
    *out = std::move(desktop);
    haveDesktop = false;
    return true;
}

// The refresh rate of the first display, for the pace of drawing.
int SdlRefreshRate() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

const Backend backend = {
    "sdl",
    SdlOpen,
    SdlClose,
    SdlNow,
    SdlWallTime,
    SdlWait,
    SdlPoll,
    SdlScreenSize,
    SdlGetCursor,
    SdlSetCursor,
    SdlShowCursor,
    SdlPresent,
    SdlCaptureScreen,
    SdlRefreshRate,
};

}  // namespace

const Backend& SdlBackend() { return backend; }

}  // namespace platform
