#include "backend/x11/x11_cursor.h"

#include <algorithm>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_grab.h"
#include "backend/x11/x11_guard.h"
#include "backend/x11/x11_host.h"
#include "backend/x11/x11_mirror.h"
#include "backend/x11/x11_monitors.h"
#include "backend/x11/x11_natives.h"
#include "backend/x11/x11_scale.h"

namespace platform {

namespace {

xcb_cursor_t invisible = 0;
bool visible = true;

}  // namespace

xcb_cursor_t X11InvisibleCursor() {
    if (invisible) return invisible;
    // A cursor of one pixel that its mask leaves out.
    xcb_connection_t* c = X11C();
    xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 1, pixmap, X11Root(), 1, 1);
    invisible = xcb_generate_id(c);
    xcb_create_cursor(c, invisible, pixmap, pixmap, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_pixmap(c, pixmap);
    return invisible;
}

void X11CursorClose() {
    if (invisible && X11Connected()) xcb_free_cursor(X11C(), invisible);
    invisible = 0;
    visible = true;
}

void X11GetCursor(int* x, int* y) {
    // Asked of the server, not of the last event: the saver reads the
    // pointer right after a warp or a movement.
    xcb_connection_t* c = X11C();
    X11Reply<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c, xcb_query_pointer(c, X11Root()), nullptr));
    const X11Rect& primary = X11Primary();
    if (!p) {
        X11CheckConnection();
        *x = *y = 0;
        return;
    }
    // On a mirrored monitor, where the pointer stands on the primary's picture.
    if (X11CoverNative() && X11MirrorRootPoint(p->root_x, p->root_y, x, y)) return;
    *x = X11Unscaled(p->root_x - primary.x);
    *y = X11Unscaled(p->root_y - primary.y);
    // Over a plain window that a window manager placed elsewhere than the
    // layer has it: where the pointer stands in the layer's window.
    X11Native* n = X11FindNativeById(p->child);
    if (!n || n->covers) return;
    X11Reply<xcb_query_pointer_reply_t> in(xcb_query_pointer_reply(c, xcb_query_pointer(c, n->id), nullptr));
    if (!in || !in->same_screen) return;
    *x = n->x + X11Unscaled(in->win_x);
    *y = n->y + X11Unscaled(in->win_y);
}

void X11SetCursor(int x, int y) {
    // As on Windows, the pointer stays on the screen.
    const X11Rect& s = X11Primary();
    const int scale = X11Scale();
    x = std::clamp(x, 0, std::max(s.width / scale - 1, 0));
    y = std::clamp(y, 0, std::max(s.height / scale - 1, 0));
    xcb_warp_pointer(X11C(), XCB_NONE, X11Root(), 0, 0, 0, 0, int16_t(s.x + x * scale), int16_t(s.y + y * scale));
    xcb_flush(X11C());
}

void X11ShowCursor(bool show) {
    visible = show;
    // Drawing for a guard, the pointer is the guard's grab's.
    if (X11Guarded()) {
        X11GuardSendCursor(show);
        return;
    }
    // The host's window keeps the host's pointer.
    if (X11Hosted()) return;
    for (const X11Native& n : X11Natives())
        if (n.id) X11CursorApply(n.id);
    for (xcb_window_t m : X11MirrorWindows()) X11CursorApply(m);
    X11GrabShowPointer(show);
    X11Sync();
}

void X11CursorApply(xcb_window_t window) {
    const uint32_t cursor = visible ? XCB_NONE : X11InvisibleCursor();
    xcb_change_window_attributes(X11C(), window, XCB_CW_CURSOR, &cursor);
}

}  // namespace platform
