/*
 * Covers the monitors beside the primary with windows of their own and paints the covering
 * window's frame there, scaled to fit. SdlMirrorsArrange matches the mirrors to the monitors and
 * computes each picture's geometry, which SdlMirrorsShow draws with, so it must run again when the
 * primary's size changes. Pointer positions go back through the same geometry. A stale flag in
 * each mirror makes its next draw a whole one.
 */
#include "sdl_mirror.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "sdl_cursor.h"
#include "sdl_display.h"
#include "sdl_watch.h"
#include "sdl_x11.h"

namespace platform {

namespace {

struct WindowDestroyer {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

struct Mirror {
    SdlScreenRect monitor;
    std::unique_ptr<SDL_Window, WindowDestroyer> window;
    ::Window xid = 0;
    Uint32 id = 0;
    // The primary's picture on this monitor, relative to the window.
    int left = 0, top = 0, width = 0, height = 0;
    int sourceWidth = 0, sourceHeight = 0;  // the primary's size it is made for
    std::vector<int> columns;               // source column of each picture column
    bool stale = true;

    // The product is taken in 64 bits, and rounding down keeps the result below sourceHeight for
    // every row of the picture.
    int SourceRow(int row) const { return int(int64_t(row) * sourceHeight / height); }
};

std::vector<Mirror> mirrors;
// Scratch space for one picture row, shared by all mirrors; Draw sizes it anew each time.
std::vector<uint32_t> rowBuffer;

// Scaled down to fit, never up, aspect kept.
void Fit(Mirror& m) {
    const SdlScreenRect& primary = SdlScreen();
    int w = primary.width, h = primary.height;
    // Compares the aspects by cross-multiplying. A 1920x1080 primary on a 1280x1024 monitor is the
    // wider one (1966080 > 1382400), so the width becomes 1280, the height 1080 * 1280 / 1920 =
    // 720, and top (1024 - 720) / 2 = 152.
    if (int64_t(w) * m.monitor.height > int64_t(h) * m.monitor.width) {
        if (w > m.monitor.width) {
            // At least 1, since later code divides by the picture's size.
            h = std::max(1, int(int64_t(h) * m.monitor.width / w));
            w = m.monitor.width;
        }
    } else if (h > m.monitor.height) {
        w = std::max(1, int(int64_t(w) * m.monitor.height / h));
        h = m.monitor.height;
    }
    // The monitor need not be compared: a mirror keeps its rectangle for life, and a changed
    // monitor gets a new mirror.
    if (w == m.width && h == m.height && primary.width == m.sourceWidth && primary.height == m.sourceHeight) return;
    m.width = w;
    m.height = h;
    m.left = (m.monitor.width - w) / 2;
    m.top = (m.monitor.height - h) / 2;
    m.sourceWidth = primary.width;
    m.sourceHeight = primary.height;
    m.columns.resize(size_t(w));
    for (int x = 0; x < w; ++x) m.columns[size_t(x)] = int(int64_t(x) * primary.width / w);
    m.stale = true;
}

bool Make(Mirror& m) {
    // Unmanaged, as the covering window: no window manager may move it,
    // put it below another or give it a frame.
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
    SDL_Window* window = SDL_CreateWindow("Tessaline", m.monitor.x, m.monitor.y, m.monitor.width, m.monitor.height,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    // The hint holds for every window created later, so it is put back at once, even when the
    // creation failed.
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
    if (!window) {
        std::fprintf(stderr, "tessaline: cannot cover a monitor: %s\n", SDL_GetError());
        return false;
    }
    m.window.reset(window);
    m.xid = SdlX11WindowOf(window);
    m.id = SDL_GetWindowID(window);
    SdlX11TakeOverFocus(window);
    SdlWatchWindow(m.xid);
    SDL_ShowWindow(window);
    SdlCursorReapply();
    return true;
}

void Draw(Mirror& m, const Surface& frame, int top, int bottom) {
    SDL_Surface* target = SDL_GetWindowSurface(m.window.get());
    // The mirror stays stale if it was, so the next show tries the whole picture again.
    if (!target) return;
    bool whole = m.stale;
    int first = 0, last = m.height;
    if (whole) {
        SDL_FillRect(target, nullptr, 0);
    } else {
        // The picture rows whose source row lies in [top, bottom).
        first = int((int64_t(top) * m.height + m.sourceHeight - 1) / m.sourceHeight);
        // Both ends round up. From 1080 rows to 720, the band [3, 6) gives picture rows 2 and 3,
        // which show source rows 3 and 4; source row 5 appears nowhere.
        last = int((int64_t(bottom) * m.height + m.sourceHeight - 1) / m.sourceHeight);
        first = std::clamp(first, 0, m.height);
        last = std::clamp(last, first, m.height);
        // Also the way out for an empty band, so a show of rows [0, 0) draws only stale mirrors.
        if (first == last) return;
    }
    // The window's surface may be smaller than the picture; columns and rows beyond it are not
    // written.
    int width = std::min(m.width, target->w - m.left);
    if (width > 0) {
        rowBuffer.resize(size_t(width));
        for (int y = first; y < last && m.top + y < target->h; ++y) {
            int sy = m.SourceRow(y);
            // The frame may be smaller than the primary size the picture is made for; what lies
            // beyond it is black.
            const uint32_t* source = sy < frame.height ? frame.row(sy) : nullptr;
            for (int x = 0; x < width; ++x) {
                int sx = m.columns[size_t(x)];
                rowBuffer[size_t(x)] = source && sx < frame.width ? source[sx] : 0;
            }
            SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGB888, rowBuffer.data(), width * 4, target->format->format,
                              static_cast<uint8_t*>(target->pixels) + (m.top + y) * target->pitch +
                                  m.left * target->format->BytesPerPixel,
                              target->pitch);
        }
    }
    SDL_Rect band{m.left, m.top + first, std::max(width, 0), last - first};
    // A whole draw also cleared the border around the picture, so all of the window must go up.
    if (whole) band = SDL_Rect{0, 0, target->w, target->h};
    SDL_UpdateWindowSurfaceRects(m.window.get(), &band, 1);
    m.stale = false;
}

Mirror* FindById(Uint32 id) {
    for (auto& m : mirrors)
        if (m.id == id) return &m;
    return nullptr;
}

// A point in the black border counts as the nearest edge of the picture. With the 1280x720 picture
// at top 152, the window's point (640, 512) becomes (960, 540), while y = 100 becomes 0.
void ToSource(const Mirror& m, int x, int y, int* sx, int* sy) {
    x = std::clamp(x - m.left, 0, m.width - 1);
    y = std::clamp(y - m.top, 0, m.height - 1);
    *sx = std::clamp(int(int64_t(x) * m.sourceWidth / m.width), 0, m.sourceWidth - 1);
    *sy = std::clamp(int(int64_t(y) * m.sourceHeight / m.height), 0, m.sourceHeight - 1);
}

}  // namespace

void SdlMirrorsArrange(bool covering) {
    static const std::vector<SdlScreenRect> none;
    const std::vector<SdlScreenRect>& wanted = covering ? SdlOtherMonitors() : none;
    // A monitor that moved or changed its size matches no longer: its mirror is destroyed here and
    // made anew below.
    std::erase_if(mirrors, [&](const Mirror& m) {
        return std::find(wanted.begin(), wanted.end(), m.monitor) == wanted.end();
    });
    for (const SdlScreenRect& monitor : wanted) {
        if (std::any_of(mirrors.begin(), mirrors.end(), [&](const Mirror& m) { return m.monitor == monitor; }))
            continue;
        Mirror m;
        m.monitor = monitor;
        // A mirror that could not be made is not kept, so the next arrange tries again.
        if (Make(m)) mirrors.push_back(std::move(m));
    }
    // Kept mirrors too, as the primary may have changed its size.
    for (auto& m : mirrors) Fit(m);
}

void SdlMirrorsShow(const Surface& frame, int top, int bottom, bool whole) {
    for (auto& m : mirrors) {
        // Set before drawing, so the request survives a draw that finds no surface.
        if (whole) m.stale = true;
        Draw(m, frame, top, bottom);
    }
}

bool SdlMirrorExposed(Uint32 windowId) {
    Mirror* m = FindById(windowId);
    if (m) m->stale = true;
    return m != nullptr;
}

std::vector<::Window> SdlMirrorWindows() {
    std::vector<::Window> out;
    for (const auto& m : mirrors) out.push_back(m.xid);
    return out;
}

bool SdlMirrorsAny() { return !mirrors.empty(); }

bool SdlMirrorWindowPoint(Uint32 windowId, int x, int y, int* sx, int* sy) {
    Mirror* m = FindById(windowId);
    if (!m) return false;
    ToSource(*m, x, y, sx, sy);
    return true;
}

bool SdlMirrorRootPoint(int rx, int ry, int* sx, int* sy) {
    for (const auto& m : mirrors) {
        if (!m.monitor.Contains(rx, ry)) continue;
        ToSource(m, rx - m.monitor.x, ry - m.monitor.y, sx, sy);
        return true;
    }
    return false;
}

bool SdlMirrorsForgetDead(const std::vector<::Window>& alive) {
    return std::erase_if(mirrors, [&](const Mirror& m) {
        bool dead = std::find(alive.begin(), alive.end(), m.xid) == alive.end();
        // Must come before the erase, which destroys the SDL window whose X window is already
        // gone.
        if (dead) SdlX11ForgetDestroyed(m.xid);
        return dead;
    }) > 0;
}

void SdlMirrorsDestroyAll() { mirrors.clear(); }

}  // namespace platform
