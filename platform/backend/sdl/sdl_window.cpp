#include "sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "sdl_cursor.h"
#include "sdl_display.h"
#include "sdl_grab.h"
#include "sdl_x11.h"

namespace platform {

namespace {

struct WindowDestroyer {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

struct NativeWindow {
    HWND hwnd = 0;
    std::unique_ptr<SDL_Window, WindowDestroyer> window;  // null when it could not be made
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
        // The desktop's own mode, not a mode switch.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
        x = screen.x;
        y = screen.y;
        w = screen.width;
        h = screen.height;
    } else if (n.topmost) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    SDL_Window* window = SDL_CreateWindow("Tessaline", x, y, std::max(w, 1), std::max(h, 1), flags);
    if (!window) {
        std::fprintf(stderr, "tessaline: cannot create a window: %s\n", SDL_GetError());
        return n;
    }
    n.window.reset(window);
    SdlX11Attach(window);
    if (n.covers) SdlShowCursor(false);
    // Returns once the X server has mapped it, so that it can take the
    // focus and the grab.
    SDL_ShowWindow(window);
    SdlCursorReapply();
    SDL_SetWindowInputFocus(window);
    return n;
}

// Puts the rows of the frame that differ from what the window shows on the
// screen.
void Upload(NativeWindow& n, const Surface& frame) {
    if (!n.window) return;
    SDL_Surface* target = SDL_GetWindowSurface(n.window.get());
    if (!target) return;
    if (n.shown.width != frame.width || n.shown.height != frame.height) {
        n.shown = Surface(frame.width, frame.height);
        n.stale = true;
    }
    int top = 0, bottom = frame.height;
    if (!n.stale) {
        const size_t rowBytes = size_t(frame.width) * sizeof(uint32_t);
        while (top < bottom && std::memcmp(frame.row(top), n.shown.row(top), rowBytes) == 0) ++top;
        while (bottom > top && std::memcmp(frame.row(bottom - 1), n.shown.row(bottom - 1), rowBytes) == 0) --bottom;
        if (top == bottom) return;
    }
    if (&frame != &n.shown) std::copy(frame.row(top), frame.row(bottom), n.shown.row(top));
    if (n.stale && (target->w > frame.width || target->h > frame.height)) SDL_FillRect(target, nullptr, 0);

    int width = std::min(frame.width, target->w);
    int rows = std::min(bottom, target->h) - top;
    if (width > 0 && rows > 0) {
        SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGB888, n.shown.row(top), frame.width * 4,
                          target->format->format, static_cast<uint8_t*>(target->pixels) + top * target->pitch,
                          target->pitch);
        SDL_Rect band{0, top, width, rows};
        if (n.stale) band = SDL_Rect{0, 0, target->w, target->h};
        SDL_UpdateWindowSurfaceRects(n.window.get(), &band, 1);
    }
    n.stale = false;
}

// The window's own pixels with those of the windows shown inside it.
const Surface& Compose(const WindowView& v, const std::vector<WindowView>& views) {
    bool any = std::any_of(views.begin(), views.end(), [&](const WindowView& o) {
        return o.drawnInside == v.hwnd && o.surface;
    });
    if (!any) return *v.surface;
    composed = *v.surface;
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
    if (n.covers && n.window) SdlReleaseInput();
    n.window.reset();
}

}  // namespace

void SdlWindowsPresent(const std::vector<WindowView>& views) {
    // Gone, or changed from a plain window to the covering one or back.
    bool destroyedFocus = false;
    bool uncovered = false;  // some window may show parts it did not show before
    for (auto it = natives.begin(); it != natives.end();) {
        auto v = std::find_if(views.begin(), views.end(), [&](const WindowView& w) { return w.hwnd == it->hwnd; });
        if (v != views.end() && IsNative(*v) && v->coversScreen == it->covers && v->topmost == it->topmost) {
            ++it;
            continue;
        }
        destroyedFocus |= it->window && SDL_GetKeyboardFocus() == it->window.get();
        uncovered = true;
        Destroy(*it);
        it = natives.erase(it);
    }

    std::vector<NativeWindow> ordered;
    bool reordered = false;
    for (const WindowView& v : views) {
        if (!IsNative(v)) continue;
        NativeWindow* existing = Find(v.hwnd);
        if (existing) {
            reordered |= ordered.size() != size_t(existing - natives.data());
            ordered.push_back(std::move(*existing));
            existing->hwnd = 0;
        } else {
            ordered.push_back(Create(v));
        }
        uncovered |= Place(ordered.back(), v);
    }
    natives = std::move(ordered);

    if (reordered) {
        for (auto& n : natives)
            if (n.window) SdlX11Raise(n.window.get());
    } else if (!natives.empty() && natives.back().covers && natives.back().window) {
        // Other programs' windows that came up since go below the lock again.
        SdlX11Raise(natives.back().window.get());
    }
    // The X server keeps no pixels of covered parts; rather than wait for
    // its expose events, draw every window whole now.
    if (reordered || uncovered)
        for (auto& n : natives) n.stale = true;
    size_t i = 0;
    for (const WindowView& v : views)
        if (IsNative(v)) Upload(natives[i++], Compose(v, views));

    if (destroyedFocus && !natives.empty() && natives.back().window)
        SDL_SetWindowInputFocus(natives.back().window.get());
    if (destroyedFocus || !SdlInputGrabbed()) SdlWindowsHoldInput();
    // What the program showed is on the screen when present returns.
    SdlX11Sync();
}

void SdlWindowsDestroyAll() {
    for (auto& n : natives) Destroy(n);
    natives.clear();
    composed = Surface();
}

bool SdlWindowScreenOrigin(Uint32 windowId, int* x, int* y) {
    NativeWindow* n = FindById(windowId);
    if (!n) return false;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(n->window.get(), &wx, &wy);
    *x = wx - SdlScreen().x;
    *y = wy - SdlScreen().y;
    return true;
}

void SdlWindowExposed(Uint32 windowId) {
    if (NativeWindow* n = FindById(windowId)) {
        n->stale = true;
        Upload(*n, n->shown);
    }
}

void SdlWindowsHoldInput() {
    NativeWindow* cover = Cover();
    if (!cover) return;
    SdlGrabInput(cover->window.get());
    if (SDL_GetKeyboardFocus() != cover->window.get()) SDL_SetWindowInputFocus(cover->window.get());
}

}  // namespace platform
