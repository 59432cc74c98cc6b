/*
 * Shows the primary monitor's picture, scaled down and centred, in a window on each of the other
 * monitors. X11MirrorsArrange matches the windows to the monitors and fits the picture,
 * X11MirrorsShow draws changes into each backing and window, and exposed parts are drawn again
 * from the backing alone. The point functions run the same scaling backwards for the pointer. The
 * windows are either made here or taken over from a guard; `adopted` records which, and decides
 * whether they may be destroyed or made again here.
 */
#include "backend/x11/x11_mirror.h"

#include <algorithm>
#include <cstdint>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_cover.h"
#include "backend/x11/x11_cursor.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_window.h"

namespace platform {

namespace {

struct Mirror {
    X11Rect monitor;
    xcb_window_t id = 0;
    X11Backing backing;  // the whole monitor
    // The primary's picture on this monitor, relative to the window.
    int left = 0, top = 0, width = 0, height = 0;
    int sourceWidth = 0, sourceHeight = 0;  // the primary's size it is made for
    std::vector<int> columns;               // source column of each picture column
    bool stale = true;                      // the whole monitor must be drawn

    // The inverse of the row range in Draw; multiplying in 64 bits avoids overflow.
    int SourceRow(int row) const { return int(int64_t(row) * sourceHeight / height); }
};

std::vector<Mirror> mirrors;
bool adopted = false;  // the windows are a guard's

// Scaled down to fit, never up, aspect kept.
void Fit(Mirror& m) {
    const X11Rect& primary = X11Primary();
    int w = primary.width, h = primary.height;
    // Compares the two aspect ratios by cross-multiplying, without fractions. A primary of
    // 1920x1200 on 1280x1024 is the wider one, so the width becomes 1280 and the height 1200 *
    // 1280 / 1920 = 800, with bars of 112 rows above and below.
    if (int64_t(w) * m.monitor.height > int64_t(h) * m.monitor.width) {
        if (w > m.monitor.width) {
            h = std::max(1, int(int64_t(h) * m.monitor.width / w));
            w = m.monitor.width;
        }
    } else if (h > m.monitor.height) {
        w = std::max(1, int(int64_t(w) * m.monitor.height / h));
        h = m.monitor.height;
    }
    // Nothing changed, so the backing and what it shows are kept. Going on would clear it and
    // force a full redraw.
    if (w == m.width && h == m.height && primary.width == m.sourceWidth && primary.height == m.sourceHeight) return;
    m.width = w;
    m.height = h;
    m.left = (m.monitor.width - w) / 2;
    m.top = (m.monitor.height - h) / 2;
    m.sourceWidth = primary.width;
    m.sourceHeight = primary.height;
    m.columns.resize(size_t(w));
    for (int x = 0; x < w; ++x) m.columns[size_t(x)] = int(int64_t(x) * primary.width / w);
    m.backing.Resize(m.monitor.width, m.monitor.height);
    m.stale = true;
}

// Mapped last, so that the window has its cursor and its lock preparation before it can appear.
void Make(Mirror& m) {
    m.id = X11CreateWindow(X11WindowKind::Cover, m.monitor, X11LockParent());
    X11CursorApply(m.id);
    X11LockPrepareWindow(m.id);
    xcb_map_window(X11C(), m.id);
}

void Draw(Mirror& m, const X11Pixels& frame, const X11Box& changed) {
    // The picture rows whose source rows lie in the change.
    int first = int((int64_t(changed.top) * m.height + m.sourceHeight - 1) / m.sourceHeight);
    int last = int((int64_t(changed.bottom) * m.height + m.sourceHeight - 1) / m.sourceHeight);
    first = std::clamp(first, 0, m.height);
    last = std::clamp(last, first, m.height);
    for (int y = first; y < last; ++y) {
        int sy = m.SourceRow(y);
        // The frame may be smaller than the size the mirror was fitted to; what it lacks is drawn
        // black.
        const uint32_t* source = sy < frame.height ? frame.row(sy) : nullptr;
        uint32_t* row = m.backing.row(m.top + y) + m.left;
        for (int x = 0; x < m.width; ++x) {
            int sx = m.columns[size_t(x)];
            row[x] = source && sx < frame.width ? source[sx] : 0;
        }
    }
    m.backing.Put(m.id, {m.left, m.top + first, m.left + m.width, m.top + last});
}

Mirror* Find(xcb_window_t id) {
    for (auto& m : mirrors)
        if (m.id == id) return &m;
    return nullptr;
}

// Takes a point relative to the window. Points in the black bars go to the nearest edge of the
// picture: with 112 rows of bar above, y = 50 counts as picture row 0.
void ToSource(const Mirror& m, int x, int y, int* sx, int* sy) {
    x = std::clamp(x - m.left, 0, m.width - 1);
    y = std::clamp(y - m.top, 0, m.height - 1);
    *sx = std::clamp(int(int64_t(x) * m.sourceWidth / m.width), 0, m.sourceWidth - 1);
    *sy = std::clamp(int(int64_t(y) * m.sourceHeight / m.height), 0, m.sourceHeight - 1);
}

void Destroy(Mirror& m) {
    if (m.id && X11Connected() && !adopted) xcb_destroy_window(X11C(), m.id);
    m.id = 0;
}

}  // namespace

void X11MirrorsArrange(bool covering) {
    static const std::vector<X11Rect> none;
    const std::vector<X11Rect>& wanted = covering ? X11OtherMonitors() : none;
    // Mirrors are matched by their monitor's rectangle, so one that moved or changed size is
    // dropped and made anew. Without covering, nothing is wanted and all go.
    std::erase_if(mirrors, [&](Mirror& m) {
        bool gone = std::find(wanted.begin(), wanted.end(), m.monitor) == wanted.end();
        if (gone) Destroy(m);
        return gone;
    });
    for (const X11Rect& monitor : wanted) {
        if (std::any_of(mirrors.begin(), mirrors.end(), [&](const Mirror& m) { return m.monitor == monitor; }))
            continue;
        Mirror m;
        m.monitor = monitor;
        Make(m);
        mirrors.push_back(std::move(m));
    }
    // Kept mirrors are fitted too, since the primary's size may have changed.
    for (auto& m : mirrors) Fit(m);
}

void X11MirrorsShow(const X11Pixels& primary, const X11Box& changed) {
    for (auto& m : mirrors) {
        if (!m.stale) {
            if (!changed.Empty()) Draw(m, primary, changed);
            continue;
        }
        m.stale = false;
        Draw(m, primary, {0, 0, primary.width, primary.height});
        // Draw sent the picture alone; this also brings the black bars to the window.
        m.backing.Put(m.id, {0, 0, m.backing.width(), m.backing.height()});
    }
}

bool X11MirrorExposed(xcb_window_t window, const X11Box& area) {
    Mirror* m = Find(window);
    if (m) m->backing.Put(m->id, area);
    return m != nullptr;
}

bool X11MirrorDestroyed(xcb_window_t window) {
    Mirror* m = Find(window);
    if (!m) return false;
    // A guard's window is the guard's to make again.
    if (adopted) return true;
    m->id = 0;
    // The backing outlives the window, so the new one gets the old picture without waiting for a
    // frame.
    Make(*m);
    m->backing.Put(m->id, {0, 0, m->backing.width(), m->backing.height()});
    return true;
}

std::vector<xcb_window_t> X11MirrorWindows() {
    std::vector<xcb_window_t> out;
    for (const auto& m : mirrors) out.push_back(m.id);
    return out;
}

std::vector<X11MirrorPlace> X11MirrorPlaces() {
    std::vector<X11MirrorPlace> out;
    for (const auto& m : mirrors) out.push_back({m.id, m.monitor});
    return out;
}

bool X11IsMirror(xcb_window_t window) { return Find(window) != nullptr; }

bool X11MirrorPoint(xcb_window_t window, int x, int y, int* sx, int* sy) {
    Mirror* m = Find(window);
    if (!m) return false;
    ToSource(*m, x, y, sx, sy);
    return true;
}

// Like X11MirrorPoint, but for root coordinates: the monitor is found first and its origin
// subtracted.
bool X11MirrorRootPoint(int rx, int ry, int* sx, int* sy) {
    for (const auto& m : mirrors) {
        if (!m.monitor.Contains(rx, ry)) continue;
        ToSource(m, rx - m.monitor.x, ry - m.monitor.y, sx, sy);
        return true;
    }
    return false;
}

void X11MirrorsDestroyAll() {
    // Must come before `adopted` is cleared, or Destroy would take the guard's windows for our
    // own.
    for (auto& m : mirrors) Destroy(m);
    mirrors.clear();
    adopted = false;
}

void X11MirrorsAdopt(const std::vector<X11MirrorPlace>& windows) {
    adopted = true;
    // A mirror that is not in the list is merely forgotten here. Those that are keep their
    // backing.
    std::erase_if(mirrors, [&](const Mirror& m) {
        return std::none_of(windows.begin(), windows.end(), [&](const X11MirrorPlace& w) { return w.id == m.id; });
    });
    for (const X11MirrorPlace& w : windows) {
        if (std::any_of(mirrors.begin(), mirrors.end(), [&](const Mirror& m) { return m.id == w.id; })) continue;
        Mirror m;
        m.monitor = w.monitor;
        m.id = w.id;
        // Each client has its own event mask on a window, so this leaves the guard's selection as
        // it is.
        const uint32_t events = XCB_EVENT_MASK_EXPOSURE;
        xcb_change_window_attributes(X11C(), m.id, XCB_CW_EVENT_MASK, &events);
        mirrors.push_back(std::move(m));
    }
    for (auto& m : mirrors) Fit(m);
}

}  // namespace platform
