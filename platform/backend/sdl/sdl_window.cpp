#include "sdl_window.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sdl_cursor.h"
#include "sdl_display.h"
#include "sdl_grab.h"
#include "sdl_mirror.h"
#include "sdl_watch.h"
#include "sdl_x11.h"

namespace platform {

namespace {

// How long the lock waits for another program to let go of a grab.
constexpr int GrabPatienceMs = 1000;

struct WindowDestroyer {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

struct NativeWindow {
    HWND hwnd = 0;
    std::unique_ptr<SDL_Window, WindowDestroyer> window;  // null when it could not be made
    ::Window xid = 0;
    bool covers = false;
    bool topmost = false;
    int x = 0, y = 0;  // screen position as last placed
    int width = 0, height = 0;
    Surface shown;  // what the native window shows
    bool stale = true;  // shown must go up whole
};

std::vector<NativeWindow> natives;  // bottom first, as the views come
Surface composed;

NativeWindow* Find(HWND hwnd) {
    auto it = std::find_if(natives.begin(), natives.end(), [&](const NativeWindow& n) { return n.hwnd == hwnd; });
    return it == natives.end() ? nullptr : &*it;
}

NativeWindow* FindById(Uint32 id) {
    for (auto& n : natives)
        if (n.window && SDL_GetWindowID(n.window.get()) == id) return &n;
    return nullptr;
}

NativeWindow* Cover() {
    for (auto& n : natives)
        if (n.covers && n.window) return &n;
    return nullptr;
}

bool IsNative(const WindowView& v) { return v.drawnInside == 0 && v.surface; }

bool IsOurs(::Window w) {
    if (!w) return false;
    for (const auto& n : natives)
        if (n.xid == w) return true;
    auto mirrors = SdlMirrorWindows();
    return std::find(mirrors.begin(), mirrors.end(), w) != mirrors.end();
}

::Window FocusedWindow() {
    ::Window focus = 0;
    int revert = 0;
    if (Display* d = SdlX11Own()) XGetInputFocus(d, &focus, &revert);
    return focus;
}

void PlaceCover(NativeWindow& n) {
    const SdlScreenRect& screen = SdlScreen();
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(n.window.get(), &wx, &wy);
    SDL_GetWindowSize(n.window.get(), &ww, &wh);
    if (ww != screen.width || wh != screen.height) {
        SDL_SetWindowSize(n.window.get(), screen.width, screen.height);
        n.stale = true;
    }
    if (wx != screen.x || wy != screen.y) SDL_SetWindowPosition(n.window.get(), screen.x, screen.y);
}

NativeWindow Create(const WindowView& v) {
    NativeWindow n;
    n.hwnd = v.hwnd;
    n.covers = v.coversScreen;
    n.topmost = v.topmost;
    n.x = v.x;
    n.y = v.y;
    n.width = v.surface->width;
    n.height = v.surface->height;

    // The layer draws the frames and captions of Windows 3.1 itself.
    const SdlScreenRect& screen = SdlScreen();
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    int x = screen.x + v.x, y = screen.y + v.y, w = n.width, h = n.height;
    if (n.covers) {
        // Unmanaged: no window manager may put a window above it, move it
        // or give it a frame. Over the primary monitor, whatever size the
        // layer's window has.
        flags |= SDL_WINDOW_SKIP_TASKBAR;
        x = screen.x;
        y = screen.y;
        w = screen.width;
        h = screen.height;
        SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
    } else if (n.topmost) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    SDL_Window* window = SDL_CreateWindow("Tessaline", x, y, std::max(w, 1), std::max(h, 1), flags);
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
    if (!window) {
        std::fprintf(stderr, "tessaline: cannot create a window: %s\n", SDL_GetError());
        return n;
    }
    n.window.reset(window);
    SdlX11Attach(window);
    n.xid = SdlX11WindowOf(window);
    SdlX11TakeOverFocus(window);
    SdlWatchWindow(n.xid);
    if (n.covers) {
        // Grab first, show after: a lock that does not hold is never shown.
        if (!SdlInputGrabbed() && !SdlGrabInput(GrabPatienceMs)) SdlGrabFailed();
        SdlShowCursor(false);
    }
    // Returns once the X server has mapped it, so that it can take the focus.
    SDL_ShowWindow(window);
    SdlCursorReapply();
    SDL_SetWindowInputFocus(window);
    return n;
}

// Puts the rows of the frame that differ from what the window shows on the
// screen; the mirrors of the covering window follow.
void Upload(NativeWindow& n, const Surface& frame) {
    if (!n.window) return;
    SDL_Surface* target = SDL_GetWindowSurface(n.window.get());
    if (!target) return;
    if (n.shown.width != frame.width || n.shown.height != frame.height) {
        n.shown = Surface(frame.width, frame.height);
        n.stale = true;
    }
    const bool whole = n.stale;
    int top = 0, bottom = frame.height;
    if (!whole) {
        const size_t rowBytes = size_t(frame.width) * sizeof(uint32_t);
        while (top < bottom && std::memcmp(frame.row(top), n.shown.row(top), rowBytes) == 0) ++top;
        while (bottom > top && std::memcmp(frame.row(bottom - 1), n.shown.row(bottom - 1), rowBytes) == 0) --bottom;
    }
    if (top < bottom) {
        if (&frame != &n.shown) std::copy(frame.row(top), frame.row(bottom), n.shown.row(top));
        if (whole && (target->w > frame.width || target->h > frame.height)) SDL_FillRect(target, nullptr, 0);
        int width = std::min(frame.width, target->w);
        int rows = std::min(bottom, target->h) - top;
        if (width > 0 && rows > 0)
            SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGB888, n.shown.row(top), frame.width * 4,
                              target->format->format, static_cast<uint8_t*>(target->pixels) + top * target->pitch,
                              target->pitch);
        SDL_Rect band{0, top, std::max(width, 0), std::max(rows, 0)};
        if (whole) band = SDL_Rect{0, 0, target->w, target->h};
        if (band.w > 0 && band.h > 0) SDL_UpdateWindowSurfaceRects(n.window.get(), &band, 1);
    }
    n.stale = false;
    if (n.covers) SdlMirrorsShow(n.shown, top, bottom, whole);
}

// The window's own pixels with those of the windows shown inside it. The
// covering window's frame is as large as the primary monitor, whatever
// size the layer's window has, so that a prompt centred on a grown screen
// shows whole.
const Surface& Compose(const WindowView& v, const std::vector<WindowView>& views) {
    bool any = std::any_of(views.begin(), views.end(), [&](const WindowView& o) {
        return o.drawnInside == v.hwnd && o.surface;
    });
    const SdlScreenRect& screen = SdlScreen();
    const bool resized = v.coversScreen && (v.surface->width != screen.width || v.surface->height != screen.height);
    if (!any && !resized) return *v.surface;
    if (resized) {
        composed = Surface(screen.width, screen.height, 0);
        int w = std::min(screen.width, v.surface->width);
        for (int y = 0; y < std::min(screen.height, v.surface->height); ++y)
            std::copy_n(v.surface->row(y), w, composed.row(y));
    } else {
        composed = *v.surface;
    }
    for (const WindowView& o : views) {
        if (o.drawnInside != v.hwnd || !o.surface) continue;
        int dx = o.x - v.x, dy = o.y - v.y;
        int x0 = std::max(0, dx), x1 = std::min(composed.width, dx + o.surface->width);
        int y0 = std::max(0, dy), y1 = std::min(composed.height, dy + o.surface->height);
        for (int y = y0; y < y1; ++y)
            if (x1 > x0) std::copy_n(o.surface->row(y - dy) + (x0 - dx), x1 - x0, composed.row(y) + x0);
    }
    return composed;
}

// While the lock shows, every window above it is drawn inside it, the
// layer's prompt as much as a window it no longer counts as owned by the
// lock once the screen has grown: none may stand on its own, where other
// programs could reach it. A covering window stays one while it shows.
std::vector<WindowView> LockViews(const std::vector<WindowView>& views) {
    std::vector<WindowView> out = views;
    HWND cover = 0;
    for (WindowView& v : out) {
        if (!v.surface) continue;
        NativeWindow* n = Find(v.hwnd);
        if (!cover && v.drawnInside == 0 && (v.coversScreen || (n && n->covers))) {
            cover = v.hwnd;
            v.coversScreen = true;
        } else if (cover && v.drawnInside == 0) {
            v.drawnInside = cover;
        }
    }
    return out;
}

// Moves and resizes; true when the window's place changed.
bool Place(NativeWindow& n, const WindowView& v) {
    if (!n.window || n.covers) return false;
    const SdlScreenRect& screen = SdlScreen();
    bool changed = false;
    if (v.surface->width != n.width || v.surface->height != n.height) {
        changed = true;
        n.width = v.surface->width;
        n.height = v.surface->height;
        SDL_SetWindowSize(n.window.get(), std::max(n.width, 1), std::max(n.height, 1));
        n.stale = true;
    }
    if (v.x != n.x || v.y != n.y) {
        changed = true;
        n.x = v.x;
        n.y = v.y;
        SDL_SetWindowPosition(n.window.get(), screen.x + n.x, screen.y + n.y);
    }
    return changed;
}

void Destroy(NativeWindow& n) {
    if (n.covers && n.window) {
        SdlMirrorsDestroyAll();
        SdlReleaseInput();
    }
    n.window.reset();
}

// Bottom first, the windows that must stay above every other one while the
// lock shows: the mirrors, the covering window and ours above it.
std::vector<::Window> LockStack() {
    auto cover = std::find_if(natives.begin(), natives.end(), [](const NativeWindow& n) { return n.covers && n.window; });
    if (cover == natives.end()) return {};
    std::vector<::Window> stack = SdlMirrorWindows();
    for (auto it = cover; it != natives.end(); ++it)
        if (it->window) stack.push_back(it->xid);
    return stack;
}

bool StackHolds(const std::vector<::Window>& stack) {
    Display* d = SdlX11Own();
    if (!d) return false;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
    bool holds = count >= stack.size() && std::equal(stack.begin(), stack.end(), children + (count - stack.size()));
    if (children) XFree(children);
    return holds;
}

void Raise(const std::vector<::Window>& stack) {
    for (::Window w : stack) SdlX11RaiseWindow(w);
    if (Display* d = SdlX11Display()) XFlush(d);
}

// xss-lock --transfer-sleep-lock hands its delay of the system's suspend to
// the locker, which lets go of it once the screen is locked; from then on
// the machine may sleep.
void ReleaseSleepLock() {
    static bool released = false;
    if (released) return;
    released = true;
    const char* name = std::getenv("XSS_SLEEP_LOCK_FD");
    char* end = nullptr;
    long fd = name ? std::strtol(name, &end, 10) : -1;
    if (!name || end == name || *end || fd < 3 || fd > INT_MAX || fcntl(int(fd), F_GETFD) < 0) return;
    close(int(fd));
}

}  // namespace

void SdlWindowsPresent(const std::vector<WindowView>& layerViews) {
    const std::vector<WindowView> views = LockViews(layerViews);
    // Gone, or changed from a plain window to the covering one or back.
    bool destroyedFocus = false;
    bool uncovered = false;  // some window may show parts it did not show before
    for (auto it = natives.begin(); it != natives.end();) {
        auto v = std::find_if(views.begin(), views.end(), [&](const WindowView& w) { return w.hwnd == it->hwnd; });
        if (v != views.end() && IsNative(*v) && v->coversScreen == it->covers && v->topmost == it->topmost) {
            ++it;
            continue;
        }
        destroyedFocus |= it->window && it->xid == FocusedWindow();
        uncovered = true;
        Destroy(*it);
        it = natives.erase(it);
    }

    std::vector<NativeWindow> ordered;
    bool reordered = false, created = false;
    for (const WindowView& v : views) {
        if (!IsNative(v)) continue;
        NativeWindow* existing = Find(v.hwnd);
        if (existing) {
            reordered |= ordered.size() != size_t(existing - natives.data());
            ordered.push_back(std::move(*existing));
            existing->hwnd = 0;
        } else {
            ordered.push_back(Create(v));
            created = true;
        }
        uncovered |= Place(ordered.back(), v);
    }
    natives = std::move(ordered);

    const bool covering = Cover() != nullptr;
    bool hadMirrors = SdlMirrorsAny();
    SdlMirrorsArrange(covering);
    created |= SdlMirrorsAny() && !hadMirrors;
    if (covering) {
        if (reordered || created) Raise(LockStack());
    } else if (reordered) {
        for (auto& n : natives)
            if (n.window) SdlX11Raise(n.window.get());
    }
    // The X server keeps no pixels of covered parts; rather than wait for
    // its expose events, draw every window whole now.
    if (reordered || uncovered)
        for (auto& n : natives) n.stale = true;
    size_t i = 0;
    for (const WindowView& v : views)
        if (IsNative(v)) Upload(natives[i++], Compose(v, views));

    // Without a window manager nobody else gives the focus on.
    if (destroyedFocus && !natives.empty() && natives.back().window)
        SDL_SetWindowInputFocus(natives.back().window.get());
    if (created || covering) SdlWindowsHoldInput();
    // What the program showed is on the screen when present returns.
    SdlX11Sync();
    if (covering) ReleaseSleepLock();
}

void SdlWindowsDestroyAll() {
    for (auto& n : natives) Destroy(n);
    natives.clear();
    SdlMirrorsDestroyAll();
    composed = Surface();
}

bool SdlWindowScreenPoint(Uint32 windowId, int x, int y, int* sx, int* sy) {
    if (SdlMirrorWindowPoint(windowId, x, y, sx, sy)) return true;
    NativeWindow* n = FindById(windowId);
    if (!n) return false;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(n->window.get(), &wx, &wy);
    *sx = wx - SdlScreen().x + x;
    *sy = wy - SdlScreen().y + y;
    return true;
}

void SdlWindowExposed(Uint32 windowId) {
    if (SdlMirrorExposed(windowId)) {
        if (NativeWindow* cover = Cover()) SdlMirrorsShow(cover->shown, 0, 0, false);
        return;
    }
    if (NativeWindow* n = FindById(windowId)) {
        n->stale = true;
        Upload(*n, n->shown);
    }
}

bool SdlWindowsHoldInput() {
    NativeWindow* cover = Cover();
    if (cover && !SdlInputGrabbed() && !SdlGrabInput(GrabPatienceMs)) SdlGrabFailed();
    ::Window focus = FocusedWindow();
    bool ours = IsOurs(focus);
    // Keys go to the window with the focus; the lock's prompt lives in the
    // covering window. Taking it back is a new activation.
    if (cover && focus != cover->xid) SDL_SetWindowInputFocus(cover->window.get());
    return ours;
}

void SdlWindowsRestack() {
    auto stack = LockStack();
    if (!stack.empty() && !StackHolds(stack)) Raise(stack);
}

void SdlWindowsRemap() {
    Display* d = SdlX11Own();
    auto stack = LockStack();
    if (!d || stack.empty()) return;
    bool remapped = false;
    for (::Window w : stack) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, w, &a) && a.map_state == IsUnmapped) {
            SdlX11MapWindow(w);
            remapped = true;
        }
    }
    if (!remapped) return;
    Raise(stack);
    for (auto& n : natives) n.stale = true;
    for (auto& n : natives) Upload(n, n.shown);
    SdlWindowsHoldInput();
}

void SdlWindowsRecreate() {
    Display* d = SdlX11Own();
    if (!d) return;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return;
    std::vector<::Window> alive(children, children + count);
    if (children) XFree(children);
    bool remade = SdlMirrorsForgetDead(alive);
    for (auto& n : natives) {
        if (!n.window || std::find(alive.begin(), alive.end(), n.xid) != alive.end()) continue;
        WindowView v;
        v.hwnd = n.hwnd;
        v.x = n.x;
        v.y = n.y;
        v.surface = &n.shown;
        v.topmost = n.topmost;
        v.coversScreen = n.covers;
        NativeWindow fresh = Create(v);
        fresh.shown = std::move(n.shown);
        // SDL's requests for the dead window fail and are reported.
        SdlX11ForgetDestroyed(n.xid);
        n.window.reset();
        n = std::move(fresh);
        remade = true;
    }
    if (!remade) return;
    NativeWindow* cover = Cover();
    SdlMirrorsArrange(cover != nullptr);
    for (auto& n : natives) Upload(n, n.shown);
    Raise(LockStack());
    SdlWindowsHoldInput();
    SdlX11Sync();
}

void SdlWindowsFollowScreen() {
    const SdlScreenRect& screen = SdlScreen();
    for (auto& n : natives) {
        if (!n.window) continue;
        if (n.covers)
            PlaceCover(n);
        else
            SDL_SetWindowPosition(n.window.get(), screen.x + n.x, screen.y + n.y);
    }
    NativeWindow* cover = Cover();
    SdlMirrorsArrange(cover != nullptr);
    if (!cover) return;
    Upload(*cover, cover->shown);
    Raise(LockStack());
    SdlWindowsHoldInput();
    SdlX11Sync();
}

}  // namespace platform
