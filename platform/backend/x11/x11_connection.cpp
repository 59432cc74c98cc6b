/*
 * Keeps a process-wide xcb connection and what was learnt from the server about it: screen, atoms,
 * extensions and the request limit. X11Connect fills one static record, first checking the
 * connection and the screen, then interning the atoms and querying the extensions; the getters
 * read that record without asking the server again. X11Disconnect sets it back to its defaults.
 * The remaining functions deal with trouble: they print an error, end the process on a dead
 * connection, wait for the server to catch up, or test one request.
 */
#include "backend/x11/x11_connection.h"

#include <xcb/composite.h>
#include <xcb/randr.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>
// xcb's XKB header names a member "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <array>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

struct Connection {
    xcb_connection_t* c = nullptr;
    // Points into the setup data that the connection owns, so it dies with xcb_disconnect.
    xcb_screen_t* screen = nullptr;
    std::array<xcb_atom_t, size_t(X11AtomId::Count)> atoms{};
    X11Extensions ext;
    size_t maxRequestBytes = 0;
};

Connection conn;

// Follows the order of X11AtomId, whose value indexes both this table and conn.atoms.
const char* const atomNames[] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_NAME",
    "WM_CLASS",
    "WM_CLIENT_MACHINE",
    "WM_TRANSIENT_FOR",
    "WM_HINTS",
    "WM_NORMAL_HINTS",
    "WM_STATE",
    "UTF8_STRING",
    "_NET_WM_NAME",
    "_NET_WM_PID",
    "_NET_WM_ICON",
    "_NET_WM_PING",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE",
    "_NET_ACTIVE_WINDOW",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_CM_S0",
    "_MOTIF_WM_HINTS",
};
// Catches a missing or surplus name, but not two that are swapped.
static_assert(std::size(atomNames) == size_t(X11AtomId::Count));

// The roots can only be walked in turn, so number counts down: for screen 1 the first step leaves
// 0 and the second root is returned. Null when there is no such root.
xcb_screen_t* ScreenOf(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem; --number, xcb_screen_next(&it))
        if (number == 0) return it.data;
    return nullptr;
}

// Sent together, answered together: one round trip for all of them.
void InternAtoms() {
    std::array<xcb_intern_atom_cookie_t, size_t(X11AtomId::Count)> cookies;
    for (size_t i = 0; i < cookies.size(); ++i)
        cookies[i] = xcb_intern_atom(conn.c, 0, uint16_t(std::char_traits<char>::length(atomNames[i])), atomNames[i]);
    for (size_t i = 0; i < cookies.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn.c, cookies[i], nullptr);
        conn.atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
}

void QueryExtensions() {
    xcb_connection_t* c = conn.c;
    // Prefetching sends the queries without waiting, so the lookups below find answers already on
    // their way.
    for (xcb_extension_t* e :
         {&xcb_randr_id, &xcb_shm_id, &xcb_xkb_id, &xcb_shape_id, &xcb_composite_id, &xcb_xfixes_id})
        xcb_prefetch_extension_data(c, e);
    X11Extensions& ext = conn.ext;
    auto present = [&](xcb_extension_t* e) {
        const xcb_query_extension_reply_t* r = xcb_get_extension_data(c, e);
        return r && r->present ? r : nullptr;
    };
    auto randrCookie = xcb_randr_query_version(c, 1, 5);
    auto shmCookie = xcb_shm_query_version(c);
    auto compositeCookie = xcb_composite_query_version(c, 0, 4);
    auto xfixesCookie = xcb_xfixes_query_version(c, 4, 0);
    if (auto r = present(&xcb_randr_id)) {
        // The server assigns event codes to extensions at run time; the extension's events are
        // counted from this base.
        ext.randrEvent = r->first_event;
        auto v = xcb_randr_query_version_reply(c, randrCookie, nullptr);
        // Version 1.3 is the least accepted: 1.2 fails, 1.3 and 2.0 pass.
        ext.randr = v && (v->major_version > 1 || v->minor_version >= 3);
        free(v);
    } else {
        xcb_discard_reply(c, randrCookie.sequence);
    }
    if (present(&xcb_shm_id)) {
        auto v = xcb_shm_query_version_reply(c, shmCookie, nullptr);
        ext.shm = v && (v->major_version > 1 || v->minor_version >= 2);
        free(v);
    } else {
        xcb_discard_reply(c, shmCookie.sequence);
    }
    if (auto r = present(&xcb_shape_id)) {
        ext.shape = true;
        ext.shapeEvent = r->first_event;
    }
    if (present(&xcb_composite_id)) {
        auto v = xcb_composite_query_version_reply(c, compositeCookie, nullptr);
        // Composite 0.3 brought the overlay window that the lock uses.
        ext.composite = v && (v->major_version > 0 || v->minor_version >= 3);
        free(v);
    } else {
        xcb_discard_reply(c, compositeCookie.sequence);
    }
    if (present(&xcb_xfixes_id)) {
        auto v = xcb_xfixes_query_version_reply(c, xfixesCookie, nullptr);
        ext.xfixes = v != nullptr;
        free(v);
    } else {
        xcb_discard_reply(c, xfixesCookie.sequence);
    }
    ext.xkb = present(&xcb_xkb_id) != nullptr;
}

}  // namespace

bool X11Connect(std::string* error) {
    // A second call keeps the open connection and leaves *error alone.
    if (conn.c) return true;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        if (error) *error = "DISPLAY ist nicht gesetzt";
        return false;
    }
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    // xcb_connect returns an object even on failure, so its error state is tested, and the object
    // still has to be disconnected.
    if (xcb_connection_has_error(c)) {
        if (error) *error = std::string("kein X-Server antwortet unter DISPLAY=") + name;
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_t* screen = ScreenOf(c, number);
    if (!screen || screen->width_in_pixels == 0 || screen->height_in_pixels == 0) {
        if (error) *error = std::string("der X-Server unter DISPLAY=") + name + " meldet keinen Bildschirm";
        xcb_disconnect(c);
        return false;
    }
    // Stored before the two calls below, which work through conn.c.
    conn.c = c;
    conn.screen = screen;
    // xcb counts the length in units of four bytes: 65535 units make 262140 bytes.
    conn.maxRequestBytes = size_t(xcb_get_maximum_request_length(c)) * 4;
    InternAtoms();
    QueryExtensions();
    return true;
}

void X11Disconnect() {
    if (conn.c) xcb_disconnect(conn.c);
    conn = Connection{};
}

bool X11Connected() { return conn.c != nullptr; }

xcb_connection_t* X11C() { return conn.c; }
xcb_screen_t* X11Screen() { return conn.screen; }
xcb_window_t X11Root() { return conn.screen ? conn.screen->root : xcb_window_t(XCB_WINDOW_NONE); }
xcb_atom_t X11Atom(X11AtomId id) { return conn.atoms[size_t(id)]; }
const X11Extensions& X11Ext() { return conn.ext; }
size_t X11MaxRequestBytes() { return conn.maxRequestBytes; }

void X11ReportError(const xcb_generic_error_t* e) {
    static const char* const names[] = {"",         "Request",  "Value",    "Window",   "Pixmap", "Atom",
                                        "Cursor",   "Font",     "Match",    "Drawable", "Access", "Alloc",
                                        "Colormap", "GContext", "IDChoice", "Name",     "Length", "Implementation"};
    // Core errors have the codes 1 to 17, which index the table directly; higher codes belong to
    // extensions.
    const char* name = e->error_code < std::size(names) ? names[e->error_code] : "einer Erweiterung";
    std::fprintf(stderr, "tessaline: X-Fehler: %s (Anfrage %d.%d, Ressource 0x%x)\n", name, e->major_code,
                 e->minor_code, e->resource_id);
}

void X11CheckConnection() {
    if (!conn.c || !xcb_connection_has_error(conn.c)) return;
    std::fprintf(stderr, "tessaline: die Verbindung zum X-Server ist verloren; Ende\n");
    // _Exit does not flush the streams, so it is done here.
    std::fflush(nullptr);
    // Nothing of the layer may run on: its destructors would talk to the
    // dead connection.
    std::_Exit(X11LockFailedExitCode);
}

void X11Sync() {
    if (!conn.c) return;
    // The server works through a client's requests in order, so the reply to this one shows that
    // the earlier ones were carried out.
    free(xcb_get_input_focus_reply(conn.c, xcb_get_input_focus(conn.c), nullptr));
    X11CheckConnection();
}

bool X11Succeeded(xcb_void_cookie_t cookie) {
    // Needs the cookie of a _checked request; the error of an unchecked one goes to the event
    // stream instead.
    xcb_generic_error_t* e = xcb_request_check(conn.c, cookie);
    free(e);
    return e == nullptr;
}

}  // namespace platform
