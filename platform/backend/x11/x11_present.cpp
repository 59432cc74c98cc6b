#include "backend/x11/x11_present.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_cover.h"
#include "backend/x11/x11_cursor.h"
#include "backend/x11/x11_events.h"
#include "backend/x11/x11_grab.h"
#include "backend/x11/x11_guard.h"
#include "backend/x11/x11_host.h"
#include "backend/x11/x11_mirror.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_natives.h"
#include "backend/x11/x11_scale.h"
#include "backend/x11/x11_window.h"

namespace platform {

namespace {

std::vector<X11Native> natives;  // bottom first, as the views come
HWND focusWanted = 0;            // the window the layer has active
xcb_window_t focusAsked = 0;     // the window we last asked the focus for
std::vector<uint32_t> rowBuffer;

bool IsNative(const WindowView& v) { return v.drawnInside == 0 && v.surface; }

// A plain window's pixels are squares of this many screen pixels; the
// cover's are the screen's own.
int ScaleOf(const X11Native& n) { return n.covers ? 1 : X11Scale(); }

X11Rect PlaceOf(const X11Native& n) {
    const X11Rect& primary = X11Primary();
    const int s = ScaleOf(n);
    return {primary.x + s * n.x, primary.y + s * n.y, s * n.width, s * n.height};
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
        X11Native* n = X11FindNative(v.hwnd);
        if (!cover && v.drawnInside == 0 && (v.coversScreen || (n && n->covers))) {
            cover = v.hwnd;
            v.coversScreen = true;
        } else if (cover && v.drawnInside == 0) {
            v.drawnInside = cover;
        }
    }
    return out;
}

// The native window's own area: the cover's is the primary monitor's.
X11Box Whole(const X11Native& n) {
    if (n.covers) return {0, 0, X11Primary().width, X11Primary().height};
    return {0, 0, X11Scale() * n.width, X11Scale() * n.height};
}

// Drawing for a guard or a host, the cover is another program's window.
bool ForeignCover() { return X11Guarded() || X11Hosted(); }

// The guard's window or the host's: only its exposes (and a host's size)
// are ours to hear of.
void AdoptForeignCover(X11Native& n, bool anew) {
    if (X11Hosted()) {
        n.id = X11HostWindow();
    } else {
        n.id = X11GuardWindows().empty() ? 0 : X11GuardWindows().back().id;
        const uint32_t events = XCB_EVENT_MASK_EXPOSURE;
        if (n.id) xcb_change_window_attributes(X11C(), n.id, XCB_CW_EVENT_MASK, &events);
    }
    if (!n.id) return;
    n.mapped = true;
    n.frame = 0;
    n.unsent = Whole(n);
    // The guard's cover keeps the screen below it until we first draw.
    if (anew && X11Guarded() && X11CoverKeepsScreenBelow()) {
        n.unsent = {};
        n.direct = true;
        n.keptBelow = true;
        n.drawnArea = 0;
    }
}

// `anew`: the window is made for the first time, not made again after
// another client destroyed it (which shows what it showed at once).
void MakeWindow(X11Native& n, bool anew) {
    if (n.covers && ForeignCover()) {
        AdoptForeignCover(n, anew);
        return;
    }
    if (n.covers) {
        const X11Rect& primary = X11Primary();
        n.id = X11CreateWindow(X11WindowKind::Cover, primary, X11LockParent());
        if (X11CoverKeepsScreenBelow()) {
            const uint32_t none = XCB_BACK_PIXMAP_NONE;
            xcb_change_window_attributes(X11C(), n.id, XCB_CW_BACK_PIXMAP, &none);
        }
        X11LockPrepareWindow(n.id);
        // Grab first, show after: a lock that does not hold is never shown.
        X11HoldGrab();
    } else if (n.unmanaged) {
        n.id = X11CreateWindow(X11WindowKind::Popup, PlaceOf(n));
    } else {
        n.id = X11CreateWindow(X11WindowKind::Dialog, PlaceOf(n));
        X11SetAbove(n.id, n.topmost);
    }
    X11SetTitle(n.id, n.title);
    X11CursorApply(n.id);
    n.mapped = n.iconic = false;
    n.frame = 0;
    n.unsent = Whole(n);
    if (n.covers && anew && X11CoverKeepsScreenBelow()) {
        // Nothing of the layer's to send until it draws: the screen shows.
        n.unsent = {};
        n.direct = true;
        n.keptBelow = true;
        n.drawnArea = 0;
    }
    xcb_map_window(X11C(), n.id);
}

X11Native Create(const WindowView& v) {
    X11Native n;
    n.hwnd = v.hwnd;
    n.covers = v.coversScreen;
    n.topmost = v.topmost;
    n.unmanaged = v.unmanaged;
    n.x = v.x;
    n.y = v.y;
    n.width = v.surface->width;
    n.height = v.surface->height;
    n.title = v.title;
    MakeWindow(n, true);
    return n;
}

void Destroy(X11Native& n) {
    if (n.covers && ForeignCover()) {
        X11MirrorsDestroyAll();
        n.id = 0;
        return;
    }
    if (n.covers) {
        X11MirrorsDestroyAll();
        X11ReleaseInput();
        X11LockEnd();
    }
    if (n.id) xcb_destroy_window(X11C(), n.id);
    if (focusAsked == n.id) focusAsked = 0;
    n.id = 0;
}

// Moves and resizes a plain window; true when its place changed.
bool Place(X11Native& n, const WindowView& v) {
    if (n.covers) return false;
    bool resized = v.surface->width != n.width || v.surface->height != n.height;
    bool moved = v.x != n.x || v.y != n.y;
    if (!resized && !moved) return false;
    n.x = v.x;
    n.y = v.y;
    n.width = v.surface->width;
    n.height = v.surface->height;
    X11Rect place = PlaceOf(n);
    if (n.id) {
        if (!n.unmanaged) X11SetPlacementHints(n.id, place);
        X11PlaceWindow(n.id, place);
    }
    if (resized) n.unsent = Whole(n);
    return true;
}

// The window's pixels at `box` (in the layer's pixels), as they are to
// show: for the cover, its own surface (black beyond it) under the windows
// drawn inside it. They go into the backing, each a square of the scale's
// size; the part of the backing that changed is returned.
X11Box Compose(X11Native& n, const WindowView& v, const std::vector<const WindowView*>& inside, X11Box box) {
    const int scale = ScaleOf(n);
    box = box.Intersect({0, 0, n.backing.width() / scale, n.backing.height() / scale});
    if (box.Empty()) return {};
    const Surface& s = *v.surface;
    // Alone, the window's own pixels go straight to the backing: the
    // damage says what changed.
    if (inside.empty() && scale == 1) {
        X11Box own = box.Intersect({0, 0, s.width, s.height});
        for (int y = box.top; y < box.bottom; ++y) {
            uint32_t* row = n.backing.row(y);
            if (own.Empty() || y < own.top || y >= own.bottom) {
                std::fill(row + box.left, row + box.right, 0u);
                continue;
            }
            std::memcpy(row + own.left, s.row(y) + own.left, size_t(own.right - own.left) * 4);
            // Beyond the surface (a cover of a grown screen): black.
            std::fill(row + std::max(own.right, box.left), row + box.right, 0u);
        }
        return box;
    }
    const int width = box.right - box.left;
    rowBuffer.resize(size_t(width));
    X11Box changed;
    for (int y = box.top; y < box.bottom; ++y) {
        uint32_t* out = rowBuffer.data();
        std::fill_n(out, width, 0u);
        if (y < s.height) {
            int x1 = std::min(box.right, s.width);
            if (x1 > box.left) std::copy(s.row(y) + box.left, s.row(y) + x1, out);
        }
        for (const WindowView* o : inside) {
            int dx = o->x - v.x, dy = o->y - v.y;
            if (y < dy || y >= dy + o->surface->height) continue;
            int x0 = std::max(box.left, dx), x1 = std::min(box.right, dx + o->surface->width);
            if (x1 > x0)
                std::copy(o->surface->row(y - dy) + (x0 - dx), o->surface->row(y - dy) + (x1 - dx),
                          out + (x0 - box.left));
        }
        if (scale > 1) {
            // Nearest neighbour: every pixel a square, crisp.
            uint32_t* first = n.backing.row(y * scale) + box.left * scale;
            for (int x = 0; x < width; ++x) std::fill_n(first + x * scale, scale, out[x]);
            for (int k = 1; k < scale; ++k)
                std::memcpy(n.backing.row(y * scale + k) + box.left * scale, first, size_t(width * scale) * 4);
            changed = changed.Unite({box.left * scale, y * scale, box.right * scale, (y + 1) * scale});
            continue;
        }
        uint32_t* target = n.backing.row(y) + box.left;
        if (std::memcmp(target, out, size_t(width) * 4) == 0) continue;
        std::memcpy(target, out, size_t(width) * 4);
        changed = changed.Unite({box.left, y, box.right, y + 1});
    }
    return changed;
}

X11Box FromPixelBox(const PixelBox& b, int dx = 0, int dy = 0) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// The parts of the backing that may differ from what the views show now.
std::vector<X11Box> Dirty(X11Native& n, const WindowView& v, const std::vector<const WindowView*>& inside) {
    std::vector<X11Box> dirty;
    const X11Box whole{0, 0, n.backing.width() / ScaleOf(n), n.backing.height() / ScaleOf(n)};
    if (!v.damage) return {whole};
    for (const PixelBox& b : v.damage->Boxes()) dirty.push_back(FromPixelBox(b));
    std::vector<X11Native::Inner> now;
    for (const WindowView* o : inside) {
        int dx = o->x - v.x, dy = o->y - v.y;
        X11Box box{dx, dy, dx + o->surface->width, dy + o->surface->height};
        now.push_back({o->hwnd, box});
        if (!o->damage) {
            dirty.push_back(box);
            continue;
        }
        for (const PixelBox& b : o->damage->Boxes()) dirty.push_back(FromPixelBox(b, dx, dy));
    }
    if (now != n.inner) {
        for (const auto& i : n.inner) dirty.push_back(i.box);
        for (const auto& i : now) dirty.push_back(i.box);
    }
    n.inner = std::move(now);
    return dirty;
}

// Shows a part of the window again, with its mirrors: from the backing when
// composed, from the layer's pixels where they lay at the last present
// while that memory still holds them, or else at the next present, which
// the layer is asked for.
void ShowAgain(X11Native& n, const X11Box& area) {
    if (n.keptBelow) return;
    if (!n.direct) {
        n.backing.Put(n.id, area);
        if (n.covers) X11MirrorsShow(n.backing.Pixels(), area);
        return;
    }
    uint64_t block = n.shownBlock;
    if (X11PutShared(n.id, n.shown, area, &block)) {
        if (n.covers) X11MirrorsShow(n.shown, area);
        return;
    }
    n.exposed = n.exposed.Unite(area);
    InputEvent e;
    e.kind = InputEvent::Kind::Repaint;
    X11PushEvent(e);
}

// The lock's windows as this process made them: the mirrors, then the cover.
std::vector<X11LockWindow> LockWindows() {
    std::vector<X11LockWindow> out;
    X11Native* cover = X11CoverNative();
    // Drawing for a guard, the guard holds them; a host holds its own.
    if (!cover || ForeignCover()) return out;
    for (const X11MirrorPlace& m : X11MirrorPlaces()) out.push_back({m.id, m.monitor});
    out.push_back({cover->id, X11Primary()});
    return out;
}

std::vector<X11MirrorPlace> GuardMirrors() {
    std::vector<X11MirrorPlace> out;
    if (!X11Guarded()) return out;  // a host covers each screen itself
    const auto& windows = X11GuardWindows();
    for (size_t i = 0; i + 1 < windows.size(); ++i) out.push_back({windows[i].id, windows[i].place});
    return out;
}

X11Pixels PixelsOf(const Surface& s) { return {s.pixels.data(), s.width, s.height}; }

// A window alone whose pixels lie in shared memory: the parts that changed
// go to the server straight from the layer's surface. True when it went so.
bool UploadDirect(X11Native& n, const WindowView& v) {
    const X11Pixels pixels = PixelsOf(*v.surface);
    std::vector<X11Box> send;
    if (!n.unsent.Empty() || !n.direct || !v.damage) {
        send.push_back({0, 0, pixels.width, pixels.height});
        // A cover larger than the layer's window (the screen grew) is black
        // beyond it: its background.
        const X11Box whole = Whole(n);
        X11FillBlack(n.id, {pixels.width, 0, whole.right, whole.bottom});
        X11FillBlack(n.id, {0, pixels.height, whole.right, whole.bottom});
    } else {
        for (const PixelBox& b : v.damage->Boxes()) send.push_back(FromPixelBox(b));
        if (!n.exposed.Empty()) send.push_back(n.exposed);
    }
    uint64_t block = 0;
    for (const X11Box& box : send) {
        if (!X11PutShared(n.id, pixels, box, &block)) return false;
        n.drawnArea += int64_t(box.right - box.left) * (box.bottom - box.top);
    }
    if (n.keptBelow && n.drawnArea >= int64_t(pixels.width) * pixels.height) n.keptBelow = false;
    n.shown = pixels;
    n.shownBlock = block;
    if (!n.direct) {
        // The backing of the composing way is not kept up any more.
        n.backing = X11Backing();
        n.inner.clear();
        n.direct = true;
    }
    n.unsent = n.exposed = {};
    if (n.covers)
        for (const X11Box& box : send) X11MirrorsShow(pixels, box);
    return true;
}

void Upload(X11Native& n, const WindowView& v, const std::vector<WindowView>& views) {
    if (!n.id) return;
    std::vector<const WindowView*> inside;
    if (n.covers)
        for (const WindowView& o : views)
            if (o.drawnInside == v.hwnd && o.surface) inside.push_back(&o);
    if (inside.empty() && ScaleOf(n) == 1 && UploadDirect(n, v)) return;
    const X11Box whole = Whole(n);
    if (n.direct || n.backing.width() != whole.right || n.backing.height() != whole.bottom) {
        // Composing begins (again): the backing is made whole from the views.
        n.backing.Resize(whole.right, whole.bottom);
        n.inner.clear();
        n.direct = false;
        n.unsent = whole;
        Compose(n, v, inside, {0, 0, whole.right / ScaleOf(n), whole.bottom / ScaleOf(n)});
    }
    std::vector<X11Box> changed;
    for (const X11Box& box : Dirty(n, v, inside))
        if (X11Box c = Compose(n, v, inside, box); !c.Empty()) changed.push_back(c);
    if (!n.unsent.Empty()) changed.assign(1, n.unsent);
    n.unsent = {};
    for (const X11Box& box : changed) {
        n.backing.Put(n.id, box);
        if (n.covers) X11MirrorsShow(n.backing.Pixels(), box);
    }
}

void AskFocus() {
    // The guard has the focus, and keeps it; so has a host.
    if (ForeignCover()) return;
    X11Native* target = X11CoverNative();
    if (!target) target = X11FindNative(focusWanted);
    if (!target || !target->id || !target->mapped || target->id == focusAsked) return;
    focusAsked = target->id;
    if (target->covers)
        xcb_set_input_focus(X11C(), XCB_INPUT_FOCUS_PARENT, target->id, XCB_CURRENT_TIME);
    else
        X11Activate(target->id, XCB_CURRENT_TIME);
}

}  // namespace

std::vector<X11Native>& X11Natives() { return natives; }

X11Native* X11FindNative(HWND hwnd) {
    for (auto& n : natives)
        if (n.hwnd == hwnd) return &n;
    return nullptr;
}

X11Native* X11FindNativeById(xcb_window_t id) {
    if (!id) return nullptr;
    for (auto& n : natives)
        if (n.id == id || n.frame == id) return &n;
    return nullptr;
}

X11Native* X11CoverNative() {
    for (auto& n : natives)
        if (n.covers && n.id) return &n;
    return nullptr;
}

void X11Present(const std::vector<WindowView>& layerViews) {
    X11LockSetWindows(LockWindows);
    const std::vector<WindowView> views = LockViews(layerViews);
    // Gone, or changed from a plain window to the covering one or back.
    bool uncovered = false;
    for (auto it = natives.begin(); it != natives.end();) {
        auto v = std::find_if(views.begin(), views.end(), [&](const WindowView& w) { return w.hwnd == it->hwnd; });
        if (v != views.end() && IsNative(*v) && v->coversScreen == it->covers && v->unmanaged == it->unmanaged) {
            ++it;
            continue;
        }
        Destroy(*it);
        it = natives.erase(it);
        uncovered = true;
    }

    std::vector<X11Native> ordered;
    bool reordered = false, created = false;
    focusWanted = 0;
    for (const WindowView& v : views) {
        if (v.active) focusWanted = v.drawnInside ? v.drawnInside : v.hwnd;
        if (!IsNative(v)) continue;
        if (X11Native* existing = X11FindNative(v.hwnd)) {
            reordered |= ordered.size() != size_t(existing - natives.data());
            ordered.push_back(std::move(*existing));
            existing->hwnd = 0;
        } else {
            ordered.push_back(Create(v));
            created = true;
        }
        X11Native& n = ordered.back();
        if (!n.id) {
            MakeWindow(n, false);
            created = true;
        }
        reordered |= Place(n, v);
        if (n.title != v.title) {
            n.title = v.title;
            X11SetTitle(n.id, n.title);
        }
        if (n.topmost != v.topmost && !n.covers && !n.unmanaged) {
            n.topmost = v.topmost;
            X11SetAbove(n.id, n.topmost);
        }
    }
    natives = std::move(ordered);
    for (auto& n : natives) {
        if (n.covers) continue;
        const WindowView* v = nullptr;
        for (const WindowView& w : views)
            if (w.hwnd == n.hwnd) v = &w;
        X11Native* owner = v ? X11FindNative(v->owner) : nullptr;
        if (v && v->owner != n.owner) {
            n.owner = v->owner;
            X11SetOwner(n.id, owner ? owner->id : 0);
        }
    }

    const bool covering = X11CoverNative() != nullptr;
    if (ForeignCover())
        X11MirrorsAdopt(covering ? GuardMirrors() : std::vector<X11MirrorPlace>{});
    else
        X11MirrorsArrange(covering);
    if (covering && (reordered || created)) X11LockNoteStacking();
    if (!covering && reordered) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        for (auto& n : natives) xcb_configure_window(X11C(), n.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    // The X server keeps no pixels of covered parts; rather than wait for
    // its exposes, what may show anew goes up whole now.
    if (!covering && (reordered || uncovered))
        for (auto& n : natives) n.unsent = {0, 0, n.backing.width(), n.backing.height()};
    size_t i = 0;
    for (const WindowView& v : views)
        if (IsNative(v)) Upload(natives[i++], v, views);
    AskFocus();
    // Other programs' changes to the lock are answered frame by frame,
    // while the layer draws and reads no input.
    X11LockHold();
    // What the program showed is on the screen when present returns, and
    // the shared memory it came from is free again.
    X11Sync();
    if (covering) X11ReleaseSleepLock();
    // The guard learns that the show covers the screen, once something of
    // it is there.
    static bool toldGuard = false;
    if (covering && X11Guarded() && !toldGuard) {
        toldGuard = true;
        X11GuardSendCovering();
    }
}

void X11DestroyAll() {
    for (auto& n : natives) Destroy(n);
    natives.clear();
    X11MirrorsDestroyAll();
    focusWanted = 0;
    focusAsked = 0;
}

void X11NativeExposed(xcb_window_t window, const X11Box& area) {
    for (auto& n : natives)
        if (n.id == window) ShowAgain(n, area);
}

void X11NativeMapped(xcb_window_t window, bool mapped) {
    for (auto& n : natives) {
        if (n.id != window) continue;
        // Unmapped by anyone but us: a window manager made it an icon.
        n.iconic = !mapped && !n.covers;
        n.mapped = mapped;
        if (mapped && focusAsked == n.id) focusAsked = 0;
    }
    if (mapped) AskFocus();
}

void X11NativeReparented(xcb_window_t window, xcb_window_t parent) {
    for (auto& n : natives)
        if (n.id == window) n.frame = parent == X11Root() ? 0 : parent;
}

void X11NativeDestroyed(xcb_window_t window) {
    for (auto& n : natives) {
        if (n.id != window) continue;
        if (focusAsked == n.id) focusAsked = 0;
        n.id = 0;
        if (n.covers) {
            // The lock's window is made again at once, showing what it showed.
            MakeWindow(n, false);
            X11LockNoteStacking();
            continue;
        }
        // Closed from outside: the layer decides, as for the close box.
        InputEvent e;
        e.kind = InputEvent::Kind::Close;
        e.hwnd = n.hwnd;
        X11PushEvent(e);
    }
}

void X11NativesFollowScreen() {
    const X11Rect& primary = X11Primary();
    for (auto& n : natives) {
        if (!n.id) continue;
        X11PlaceWindow(n.id, n.covers ? primary : PlaceOf(n));
    }
    X11Native* cover = X11CoverNative();
    if (ForeignCover())
        X11MirrorsAdopt(cover ? GuardMirrors() : std::vector<X11MirrorPlace>{});
    else
        X11MirrorsArrange(cover != nullptr);
    if (!cover) return;
    // What fits of the picture shows (and on the mirrors) until the layer
    // draws anew for the new screen.
    ShowAgain(*cover, Whole(*cover));
    X11LockNoteWindow(cover->id);
}

void X11NativesAdoptGuard() {
    if (X11Native* cover = X11CoverNative()) {
        AdoptForeignCover(*cover, false);
        X11MirrorsAdopt(GuardMirrors());
        ShowAgain(*cover, Whole(*cover));
    }
}

bool X11CoverKeepsScreenBelow() {
    // Shared pixels go up without a backing; with a backing (where the
    // server takes no shared memory, or under the sanitizers) the first
    // frame goes up whole, and the desktop must be known.
    return X11SharedPixelsUsable() && !X11Hosted() && X11Scale() == 1;
}

bool X11FocusIsOurs() {
    xcb_connection_t* c = X11C();
    X11Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus) return false;
    xcb_window_t w = focus->focus;
    if (w == XCB_INPUT_FOCUS_POINTER_ROOT) {
        X11Reply<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c, xcb_query_pointer(c, X11Root()), nullptr));
        w = p ? p->child : 0;
    }
    return X11FindNativeById(w) != nullptr || X11IsMirror(w);
}

void X11ScreenPoint(xcb_window_t window, int ex, int ey, int rx, int ry, int* x, int* y) {
    if (X11MirrorPoint(window, ex, ey, x, y)) return;
    for (const auto& n : natives) {
        if (n.id != window) continue;
        *x = n.covers ? ex : n.x + X11Unscaled(ex);
        *y = n.covers ? ey : n.y + X11Unscaled(ey);
        return;
    }
    if (X11CoverNative() && X11MirrorRootPoint(rx, ry, x, y)) return;
    *x = X11Unscaled(rx - X11Primary().x);
    *y = X11Unscaled(ry - X11Primary().y);
}

}  // namespace platform
