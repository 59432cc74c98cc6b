/*
 * Creates windows and describes them to the window manager through properties on them.
 * X11CreateWindow gives each window its identity and adds the manager's hints for a dialog only,
 * since the other kinds bypass the manager. It leaves the window unmapped, so that callers can add
 * title, owner and stacking before a manager first reads them. The requests are sent unchecked, so
 * a server error does not show in a return value here.
 */
#include "backend/x11/x11_window.h"

#include <unistd.h>

#include <cstring>

#include "backend/x11/x11_connection.h"
#include "base/codepage.h"
#include "gdi/icon.h"
#include "kernel/resource.h"

namespace platform {

namespace {

// Replaces the whole property. The count is in items of the given format, not in bytes: one 32-bit
// value has count 1, a string its length.
void SetProperty(xcb_window_t w, X11AtomId property, xcb_atom_t type, uint8_t format, uint32_t count,
                 const void* data) {
    xcb_change_property(X11C(), XCB_PROP_MODE_REPLACE, w, X11Atom(property), type, format, count, data);
}

void SetAtoms(xcb_window_t w, X11AtomId property, std::initializer_list<X11AtomId> values) {
    std::vector<xcb_atom_t> atoms;
    for (X11AtomId v : values) atoms.push_back(X11Atom(v));
    SetProperty(w, property, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.data());
}

// _NET_WM_ICON of the program's icon: width, height, rows of 0xAARRGGBB.
const std::vector<uint32_t>& ProgramIcon() {
    // Built on the first call and kept, as every new window needs it. Without an icon resource it
    // stays empty; otherwise it holds 2 + width * height values, 1026 for 32 x 32. Uncovered
    // pixels are 0, fully transparent.
    static const std::vector<uint32_t> icon = [] {
        std::vector<uint32_t> out;
        const RcIcon* rc = ProgramIconResource();
        if (!rc) return out;
        gdi::Icon ic = gdi::IconFromResource(*rc);
        out = {uint32_t(ic.width), uint32_t(ic.height)};
        for (int y = 0; y < ic.height; ++y)
            for (int x = 0; x < ic.width; ++x) out.push_back(ic.Covers(x, y) ? 0xFF000000u | ic.At(x, y) : 0u);
        return out;
    }();
    return icon;
}

// What every window of ours carries: the program's class, process and icon.
void SetIdentity(xcb_window_t w) {
    // WM_CLASS is two null-terminated strings, instance and class. sizeof counts the literal's own
    // final null, which ends the second one.
    static const char wmClass[] = "tessaline\0Tessaline";
    SetProperty(w, X11AtomId::WmClass, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    uint32_t pid = uint32_t(getpid());
    SetProperty(w, X11AtomId::NetWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // The process id means something only together with the host it runs on. The last byte of the
    // buffer is never offered to gethostname, so even a cut name ends in a null.
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) == 0)
        SetProperty(w, X11AtomId::WmClientMachine, XCB_ATOM_STRING, 8, uint32_t(std::strlen(host)), host);
    const std::vector<uint32_t>& icon = ProgramIcon();
    if (icon.size() > 2)
        SetProperty(w, X11AtomId::NetWmIcon, XCB_ATOM_CARDINAL, 32, uint32_t(icon.size()), icon.data());
}

}  // namespace

// X refuses a window of zero width or height, hence the minimum of 1. The depth is copied from the
// parent but the visual is the root's, so a given parent must have the root's depth.
xcb_window_t X11CreateWindow(X11WindowKind kind, const X11Rect& place, xcb_window_t parent) {
    xcb_connection_t* c = X11C();
    xcb_screen_t* screen = X11Screen();
    xcb_window_t w = xcb_generate_id(c);
    const bool managed = kind == X11WindowKind::Dialog;
    // In the order of the value mask's bits.
    const uint32_t values[] = {screen->black_pixel, managed ? 0u : 1u, X11WindowEvents};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent ? parent : screen->root, int16_t(place.x), int16_t(place.y),
                      uint16_t(std::max(place.width, 1)), uint16_t(std::max(place.height, 1)), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    SetIdentity(w);
    if (managed) {
        // With WM_DELETE_WINDOW announced, a close request arrives as a client message instead of
        // the connection being cut. Both protocols oblige the event loop to handle their messages.
        SetAtoms(w, X11AtomId::WmProtocols, {X11AtomId::WmDeleteWindow, X11AtomId::NetWmPing});
        SetAtoms(w, X11AtomId::NetWmWindowType, {X11AtomId::NetWmWindowTypeDialog});
        // Motif's hints: decorations given (bit 1), and none of them.
        const uint32_t motif[5] = {2, 0, 0, 0, 0};
        SetProperty(w, X11AtomId::MotifWmHints, X11Atom(X11AtomId::MotifWmHints), 32, 5, motif);
        // ICCCM's WM_HINTS: it takes input (bit 0), in the normal state (bit 1).
        const uint32_t hints[9] = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
        SetProperty(w, X11AtomId::WmHints, XCB_ATOM_WM_HINTS, 32, 9, hints);
        X11SetPlacementHints(w, place);
    }
    return w;
}

// The values stand in the order of the mask's bits: x, y, width, height. A negative position
// survives the cast, as the server takes the low 16 bits as signed: -5 becomes 0xFFFFFFFB and is
// read as -5. For a dialog, X11SetPlacementHints has to follow a change of size, or the old fixed
// size may still bind the manager.
void X11PlaceWindow(xcb_window_t w, const X11Rect& place) {
    const uint32_t values[] = {uint32_t(place.x), uint32_t(place.y), uint32_t(std::max(place.width, 1)),
                               uint32_t(std::max(place.height, 1))};
    xcb_configure_window(X11C(), w,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

void X11SetTitle(xcb_window_t w, const std::string& ansi) {
    std::string latin1;
    for (char ch : ansi) {
        // Latin-1 is code page 1252 but for 0x80 to 0x9F.
        unsigned char u = static_cast<unsigned char>(ch);
        // A curly quote, 0x93, becomes '?' here but keeps its shape in the UTF-8 title below,
        // which EWMH managers prefer.
        latin1.push_back(u >= 0x80 && u < 0xA0 ? '?' : ch);
    }
    SetProperty(w, X11AtomId::WmName, XCB_ATOM_STRING, 8, uint32_t(latin1.size()), latin1.data());
    std::string utf8 = Utf8FromAnsi(ansi).value_or(latin1);
    SetProperty(w, X11AtomId::NetWmName, X11Atom(X11AtomId::Utf8String), 8, uint32_t(utf8.size()), utf8.data());
}

void X11SetPlacementHints(xcb_window_t w, const X11Rect& place) {
    // WM_NORMAL_HINTS: the place is the user's and the program's (bits 0,
    // 2), size (3) fixed by equal minimum (4) and maximum (5), and the
    // place is the window's own, not its frame's (static gravity, bit 9):
    // a window manager that draws a frame anyway puts it around the window.
    uint32_t hints[18] = {};
    // Bit 1 marks the size as the user's as well. No flag covers the increments, aspect ratios and
    // base size in hints[9] to hints[16], so their zeros are ignored.
    hints[0] = 1 | 2 | 4 | 8 | 16 | 32 | 512;
    hints[17] = 10;
    hints[1] = uint32_t(place.x);
    hints[2] = uint32_t(place.y);
    // Width, minimum width and maximum width share one value, and the heights do the same below:
    // 640 x 480 leaves a manager no other size to offer.
    hints[3] = hints[5] = hints[7] = uint32_t(std::max(place.width, 1));
    hints[4] = hints[6] = hints[8] = uint32_t(std::max(place.height, 1));
    SetProperty(w, X11AtomId::WmNormalHints, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

// Without an owner the property is deleted rather than set to 0, so that no earlier owner remains.
void X11SetOwner(xcb_window_t w, xcb_window_t owner) {
    if (owner)
        SetProperty(w, X11AtomId::WmTransientFor, XCB_ATOM_WINDOW, 32, 1, &owner);
    else
        xcb_delete_property(X11C(), w, X11Atom(X11AtomId::WmTransientFor));
}

// Writes or deletes the whole state list, so any other state in it goes too. A manager reads the
// list when the window is mapped and keeps it itself from then on; the call belongs before
// mapping.
void X11SetAbove(xcb_window_t w, bool above) {
    if (above)
        SetAtoms(w, X11AtomId::NetWmState, {X11AtomId::NetWmStateAbove});
    else
        xcb_delete_property(X11C(), w, X11Atom(X11AtomId::NetWmState));
}

// Waits for the server's answer on each call, so a manager that starts or leaves later is noticed.
// The length of 4 bytes, one window id, is checked before the value is read.
bool X11HaveWindowManager() {
    xcb_connection_t* c = X11C();
    auto cookie = xcb_get_property(c, 0, X11Root(), X11Atom(X11AtomId::NetSupportingWmCheck), XCB_ATOM_WINDOW, 0, 1);
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4 &&
           *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get())) != 0;
}

void X11Activate(xcb_window_t w, xcb_timestamp_t time) {
    if (!w) return;
    if (X11HaveWindowManager()) {
        // The message names our window but goes to the root, with the two masks that a window
        // manager listens on.
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = X11Atom(X11AtomId::NetActiveWindow);
        ev.data.data32[0] = 1;  // from an application
        ev.data.data32[1] = time;
        xcb_send_event(X11C(), 0, X11Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
        return;
    }
    // The server ignores a time older than the last focus change, and the window has to be
    // viewable by now. If it later vanishes, the focus falls back to its parent.
    xcb_set_input_focus(X11C(), XCB_INPUT_FOCUS_PARENT, w, time);
}

}  // namespace platform
