/*
 * Keeps the lock's windows in place by comparing what the server reports with what a callback says
 * should be there. Events do not repair anything themselves: X11LockFollow turns them into marks
 * in one static state, and X11LockHold later asks the server about the marked parts, sends the
 * corrections and clears the marks. When its period has run out, X11LockHold checks everything,
 * marked or not. The parent of the windows is either the composite overlay, once taken and while
 * mapped, or the root. X11LockEnd must run while the connection is open for the overlay to be
 * released.
 */
#include "backend/x11/x11_cover.h"

#include <xcb/composite.h>
#include <xcb/shape.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_events.h"
#include "backend/x11/x11_grab.h"
#include "backend/x11/x11_monitors.h"

namespace platform {

namespace {

constexpr uint64_t CheckPeriodMs = 1000;

struct LockState {
    bool stacking = false;
    bool focus = false;
    // Windows noted since the last X11LockHold, each at most once.
    std::vector<xcb_window_t> touched;
    // In X11Now time; 0 makes the first X11LockHold of a lock a full check.
    uint64_t nextCheck = 0;
    // 0 while none is held; X11LockEnd gives it back.
    xcb_window_t overlay = 0;
    bool overlayShown = false;
    bool overlayAsked = false;  // once a lock; the periodic check asks again
};

LockState state;

using Expected = X11LockWindow;

std::vector<X11LockWindow> (*lockWindows)() = nullptr;

// Asks the callback anew each time instead of keeping a copy, so windows made or gone since the
// last call are reflected. Empty until a callback is set.
std::vector<Expected> LockWindows() { return lockWindows ? lockWindows() : std::vector<Expected>{}; }

// A compositing manager announces itself by owning this selection, so an owner means that one
// runs. Costs a round trip.
bool CompositorRuns() {
    xcb_connection_t* c = X11C();
    X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, X11Atom(X11AtomId::NetWmCmS0)), nullptr));
    return owner && owner->owner != XCB_NONE;
}

// Setting a mask of None removes the shape, and the window is its full rectangle again for
// drawing, clipping and input.
void ResetShapes(xcb_window_t w) {
    for (xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_CLIP, XCB_SHAPE_SK_INPUT})
        xcb_shape_mask(X11C(), XCB_SHAPE_SO_SET, kind, w, 0, 0, XCB_NONE);
}

// What the checks ask of the server, all sent before any answer is read:
// one round trip for the whole lock.
struct WindowQuestions {
    xcb_query_tree_cookie_t tree;
    xcb_get_geometry_cookie_t geometry;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_shape_query_extents_cookie_t extents{};
    xcb_shape_get_rectangles_cookie_t input{};
};

// Only sends; PutBack must be given the result so that the replies are collected.
WindowQuestions Ask(const Expected& e) {
    xcb_connection_t* c = X11C();
    WindowQuestions q{xcb_query_tree(c, e.id), xcb_get_geometry(c, e.id), xcb_get_window_attributes(c, e.id)};
    // PutBack tests the same flag, so the empty cookies are not waited for when the extension is
    // absent.
    if (X11Ext().shape) {
        q.extents = xcb_shape_query_extents(c, e.id);
        q.input = xcb_shape_get_rectangles(c, e.id, XCB_SHAPE_SK_INPUT);
    }
    return q;
}

// Puts one window back: its parent, place, size, mapping, and shapes.
void PutBack(const Expected& e, const WindowQuestions& q, xcb_window_t parent) {
    xcb_connection_t* c = X11C();
    const bool shape = X11Ext().shape;
    // The replies are read before the return below, since one left unread would stay in xcb's
    // memory.
    X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, q.tree, nullptr));
    X11Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, q.geometry, nullptr));
    X11Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, q.attributes, nullptr));
    X11Reply<xcb_shape_query_extents_reply_t> extents(shape ? xcb_shape_query_extents_reply(c, q.extents, nullptr)
                                                            : nullptr);
    X11Reply<xcb_shape_get_rectangles_reply_t> input(shape ? xcb_shape_get_rectangles_reply(c, q.input, nullptr)
                                                           : nullptr);
    // A window that is gone is made again by those who made it.
    if (!tree || !g || !a) return;
    if (tree->parent != parent) xcb_reparent_window(c, e.id, parent, int16_t(e.place.x), int16_t(e.place.y));
    // The reported position is relative to the old parent, so after a reparent it proves nothing
    // and the place is sent regardless. A border would shift the contents, so it has to be 0 as
    // well.
    if (tree->parent != parent || g->x != e.place.x || g->y != e.place.y || g->width != e.place.width ||
        g->height != e.place.height || g->border_width != 0) {
        // The values must stand in the order of the mask bits, x first and border width last.
        const uint32_t values[] = {uint32_t(e.place.x), uint32_t(e.place.y), uint32_t(e.place.width),
                                   uint32_t(e.place.height), 0};
        xcb_configure_window(c, e.id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_BORDER_WIDTH,
                             values);
    }
    // A window manager can intercept the mapping of a window without this flag, so it is set
    // before the map request below.
    if (!a->override_redirect) {
        const uint32_t on = 1;
        xcb_change_window_attributes(c, e.id, XCB_CW_OVERRIDE_REDIRECT, &on);
    }
    // The extents cover only the bounding and clip shapes; the input shape has to be judged from
    // its rectangles.
    bool reshaped = extents && (extents->bounding_shaped || extents->clip_shaped);
    if (input) {
        int n = xcb_shape_get_rectangles_rectangles_length(input.get());
        const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(input.get());
        // An untouched input shape is one rectangle over the whole window: for 1920x1080, a single
        // 0,0 1920x1080 passes. No rectangle at all, which lets clicks fall through, or several of
        // them lead to a reset. r[0] is read only when n is 1.
        reshaped |= !(n == 1 && r[0].x <= 0 && r[0].y <= 0 && r[0].x + r[0].width >= e.place.width &&
                      r[0].y + r[0].height >= e.place.height);
    }
    if (reshaped) ResetShapes(e.id);
    // Mapping a window that is already mapped has no effect, so asking once too often does no
    // harm.
    if (a->map_state != XCB_MAP_STATE_VIEWABLE || tree->parent != parent) xcb_map_window(c, e.id);
}

// Children are listed bottom to top, like stack, so the lock holds when the last children equal
// stack in order. With children A, B, M, C and stack M, C the offset is 4 - 2 = 2, and both match.
void Restack(const std::vector<Expected>& stack, xcb_query_tree_cookie_t cookie) {
    xcb_connection_t* c = X11C();
    X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    size_t count = size_t(xcb_query_tree_children_length(tree.get()));
    // Fewer children than lock windows means that some are elsewhere; it also keeps the
    // subtraction below from wrapping.
    bool holds = count >= stack.size();
    for (size_t i = 0; holds && i < stack.size(); ++i) holds = children[count - stack.size() + i] == stack[i].id;
    if (holds) return;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    // Each window is raised to the very top in turn, bottom first, so the last of stack ends up
    // highest.
    for (const Expected& e : stack) xcb_configure_window(c, e.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

// Expects a stack that is not empty, which X11LockHold ensures. Focus on any of the lock's windows
// is left alone; otherwise the topmost one gets it.
void TakeFocus(const std::vector<Expected>& stack, xcb_get_input_focus_cookie_t cookie) {
    xcb_connection_t* c = X11C();
    X11Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, cookie, nullptr));
    if (!focus) return;
    bool ours = std::any_of(stack.begin(), stack.end(), [&](const Expected& e) { return e.id == focus->focus; });
    if (!ours) xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, stack.back().id, XCB_CURRENT_TIME);
}

// Takes the compositing manager's overlay when one runs; learns whether it shows.
void FindOverlay() {
    xcb_connection_t* c = X11C();
    // Taken once and kept, to match the single release in X11LockEnd; later calls only refresh
    // overlayShown.
    if (!state.overlay) {
        if (!X11Ext().composite || !CompositorRuns()) return;
        X11Reply<xcb_composite_get_overlay_window_reply_t> overlay(
            xcb_composite_get_overlay_window_reply(c, xcb_composite_get_overlay_window(c, X11Root()), nullptr));
        if (!overlay) return;
        state.overlay = overlay->overlay_win;
        // It reports new windows in it, and its own mapping.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, state.overlay, XCB_CW_EVENT_MASK, &events);
    }
    X11Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, state.overlay), nullptr));
    // Without a reply the overlay counts as hidden, and the windows go to the root.
    state.overlayShown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

void X11LockSetWindows(std::vector<X11LockWindow> (*windows)()) { lockWindows = windows; }

bool X11IsLockWindow(xcb_window_t window) {
    if (!window) return false;
    for (const Expected& e : LockWindows())
        if (e.id == window) return true;
    return false;
}

bool X11LockShows() { return !LockWindows().empty(); }

xcb_window_t X11LockParent() {
    // Marked even when no manager is found, so that later calls cost no round trip; X11LockHold
    // looks again at its periodic check.
    if (!state.overlayAsked) {
        state.overlayAsked = true;
        FindOverlay();
    }
    return state.overlay && state.overlayShown ? state.overlay : X11Root();
}

bool X11LockOverlayMapped(xcb_window_t window, bool mapped) {
    // Zero has to be ruled out first, since state.overlay is also 0 while none is held.
    if (!window || window != state.overlay) return false;
    state.overlayShown = mapped;
    // The right parent has just changed, so each window is marked and the next X11LockHold moves
    // it.
    for (const Expected& e : LockWindows()) X11LockNoteWindow(e.id);
    return true;
}

void X11LockPrepareWindow(xcb_window_t window) {
    if (X11Ext().shape) xcb_shape_select_input(X11C(), window, 1);
}

void X11LockEnd() {
    // Released before the reset below forgets it.
    if (state.overlay && X11Connected()) xcb_composite_release_overlay_window(X11C(), X11Root());
    state = LockState{};
}

void X11LockFollow(const xcb_generic_event_t* ev) {
    // The top bit marks events made with SendEvent; without it the plain type remains.
    switch (ev->response_type & 0x7F) {
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        // This mode says that the focus moved because a keyboard grab ended, which may have been
        // ours.
        if (reinterpret_cast<const xcb_focus_in_event_t*>(ev)->mode == XCB_NOTIFY_MODE_UNGRAB) X11GrabMayBeLost();
        X11LockNoteFocus();
        return;
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        // The same for the pointer grab. A mere crossing changes nothing about the lock.
        if (reinterpret_cast<const xcb_enter_notify_event_t*>(ev)->mode == XCB_NOTIFY_MODE_UNGRAB) X11GrabMayBeLost();
        return;
    case XCB_CONFIGURE_NOTIFY: {
        xcb_window_t w = reinterpret_cast<const xcb_configure_notify_event_t*>(ev)->window;
        // A lock window that moved needs its place checked; another window can only have changed
        // the order.
        if (X11IsLockWindow(w))
            X11LockNoteWindow(w);
        else
            X11LockNoteStacking();
        return;
    }
    case XCB_MAP_NOTIFY:
        // A window that was just mapped may lie above the lock.
        if (!X11LockOverlayMapped(reinterpret_cast<const xcb_map_notify_event_t*>(ev)->window, true))
            X11LockNoteStacking();
        return;
    case XCB_UNMAP_NOTIFY: {
        xcb_window_t w = reinterpret_cast<const xcb_unmap_notify_event_t*>(ev)->window;
        // Another client's window that goes away covers nothing, so it leaves no mark.
        if (!X11LockOverlayMapped(w, false) && X11IsLockWindow(w)) X11LockNoteWindow(w);
        return;
    }
    case XCB_REPARENT_NOTIFY: {
        xcb_window_t w = reinterpret_cast<const xcb_reparent_notify_event_t*>(ev)->window;
        if (X11IsLockWindow(w)) X11LockNoteWindow(w);
        // Noted for other windows too: a reparented window arrives on top of its new siblings.
        X11LockNoteStacking();
        return;
    }
    case XCB_CIRCULATE_NOTIFY:
        X11LockNoteStacking();
        return;
    default:
        // The shape event's code is known only at run time, so it cannot be a case label.
        if (X11Ext().shape && (ev->response_type & 0x7F) == X11Ext().shapeEvent + XCB_SHAPE_NOTIFY) {
            xcb_window_t w = reinterpret_cast<const xcb_shape_notify_event_t*>(ev)->affected_window;
            if (X11IsLockWindow(w)) X11LockNoteWindow(w);
        }
        return;
    }
}

void X11LockNoteStacking() { state.stacking = true; }
void X11LockNoteFocus() { state.focus = true; }
void X11LockNoteWindow(xcb_window_t window) {
    if (std::find(state.touched.begin(), state.touched.end(), window) == state.touched.end())
        state.touched.push_back(window);
    // Putting a window back can change its position among its siblings, so the order is checked as
    // well.
    state.stacking = true;
}

uint64_t X11LockHold() {
    // Has to outlive asked below, which keeps pointers into it.
    std::vector<Expected> stack = LockWindows();
    if (stack.empty()) {
        // Marks made while no lock shows mean nothing to the next one.
        state.touched.clear();
        state.stacking = state.focus = false;
        return UINT64_MAX;
    }
    const uint64_t now = X11Now();
    const bool periodic = now >= state.nextCheck;
    // May ask the server and wait, so it comes before the batch of questions.
    const xcb_window_t parent = X11LockParent();
    xcb_connection_t* c = X11C();
    // A compositing manager that started after the lock: into its overlay.
    const bool askManager = periodic && !state.overlay && X11Ext().composite;
    auto managerCookie =
        askManager ? xcb_get_selection_owner(c, X11Atom(X11AtomId::NetWmCmS0)) : xcb_get_selection_owner_cookie_t{};
    std::vector<std::pair<const Expected*, WindowQuestions>> asked;
    // Between the periodic checks only marked windows cost a question.
    for (const Expected& e : stack)
        if (periodic || std::find(state.touched.begin(), state.touched.end(), e.id) != state.touched.end())
            asked.emplace_back(&e, Ask(e));
    const bool restack = periodic || state.stacking, focus = periodic || state.focus;
    // The answer shows the order before the repairs below. A window under the wrong parent is
    // missing from it, so Restack raises the whole stack after PutBack has sent the reparent.
    xcb_query_tree_cookie_t treeCookie = restack ? xcb_query_tree(c, parent) : xcb_query_tree_cookie_t{};
    xcb_get_input_focus_cookie_t focusCookie = focus ? xcb_get_input_focus(c) : xcb_get_input_focus_cookie_t{};
    for (const auto& [e, questions] : asked) PutBack(*e, questions, parent);
    if (restack) Restack(stack, treeCookie);
    if (focus) TakeFocus(stack, focusCookie);
    // Cleared before the manager's answer is read, because marks set there are meant for the next
    // call.
    state.touched.clear();
    state.stacking = state.focus = false;
    if (askManager) {
        X11Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(c, managerCookie, nullptr));
        if (owner && owner->owner != XCB_NONE) {
            FindOverlay();
            // The next call finds the new parent through X11LockParent and moves the windows into
            // it.
            for (const Expected& e : stack) X11LockNoteWindow(e.id);
        }
    }
    // Another client cannot take a grab we hold; the server tells when it
    // breaks one (X11GrabMayBeLost).
    if (!X11InputGrabbed()) X11HoldGrab();
    // Counted from now, not from the time it was due, so a late check is not followed by several
    // at once: due at 5000 and run at 5200, the next is at 6200.
    if (periodic) state.nextCheck = now + CheckPeriodMs;
    // The corrections have no replies to wait for and would otherwise stay in xcb's buffer while
    // the program sleeps.
    xcb_flush(c);
    return state.nextCheck;
}

// xss-lock --transfer-sleep-lock hands its delay of the system's suspend to
// the locker, which lets go of it once the screen is locked; from then on
// the machine may sleep.
void X11ReleaseSleepLock() {
    static bool released = false;
    if (released) return;
    // Set before anything can fail: after the close the number may be given to another file, which
    // a second call would close.
    released = true;
    const char* name = std::getenv("XSS_SLEEP_LOCK_FD");
    char* end = nullptr;
    long fd = name ? std::strtol(name, &end, 10) : -1;
    // "5" passes if that descriptor is open; "", "5x" and "2" do not. Numbers below 3 are the
    // standard streams, and the range is checked before the casts to int.
    if (!name || end == name || *end || fd < 3 || fd > INT_MAX || fcntl(int(fd), F_GETFD) < 0) return;
    close(int(fd));
}

}  // namespace platform
