/*
 * Keeps one snapshot of the monitor layout, in root coordinates, which the accessors hand out by
 * reference. A refresh builds a new layout from the host's screen when hosted, otherwise from
 * RandR, with the root window's rectangle as the fallback. It then compares the new layout with
 * the snapshot, replaces it and reports which half differed. Until the first refresh the primary
 * is an empty rectangle at 0,0 and there are no others.
 */
#include "backend/x11/x11_monitors.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdint>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_host.h"

namespace platform {

namespace {

struct Monitors {
    X11Rect primary;
    std::vector<X11Rect> others;
};

Monitors current;

bool Inside(const X11Rect& inner, const X11Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// False leaves `out` untouched, so the caller can fall back to the root window.
bool ReadRandr(Monitors* out) {
    if (!X11Ext().randr) return false;
    xcb_connection_t* c = X11C();
    // Both requests go out before either reply is awaited, which saves a round trip; the CRTC
    // queries below do the same.
    auto resourcesCookie = xcb_randr_get_screen_resources_current(c, X11Root());
    auto primaryCookie = xcb_randr_get_output_primary(c, X11Root());
    X11Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(c, resourcesCookie, nullptr));
    X11Reply<xcb_randr_get_output_primary_reply_t> primaryOutput(
        xcb_randr_get_output_primary_reply(c, primaryCookie, nullptr));
    if (!resources) return false;

    // Stays 0 when there is no primary output or its query fails; the choice by position below
    // then decides.
    xcb_randr_crtc_t primaryCrtc = 0;
    if (primaryOutput && primaryOutput->output) {
        auto cookie = xcb_randr_get_output_info(c, primaryOutput->output, resources->config_timestamp);
        X11Reply<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(c, cookie, nullptr));
        if (info) primaryCrtc = info->crtc;
    }

    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
    std::vector<xcb_randr_get_crtc_info_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_randr_get_crtc_info(c, crtcs[i], resources->config_timestamp));
    std::vector<X11Rect> all;
    int primary = -1;
    for (int i = 0; i < count; ++i) {
        X11Reply<xcb_randr_get_crtc_info_reply_t> info(xcb_randr_get_crtc_info_reply(c, cookies[size_t(i)], nullptr));
        if (!info || info->mode == XCB_NONE || info->width == 0 || info->height == 0 || info->num_outputs == 0)
            continue;
        X11Rect r{info->x, info->y, info->width, info->height};
        // Clones that scan out the same rectangle count once.
        if (std::find(all.begin(), all.end(), r) != all.end()) continue;
        // The size before the push is the index `r` is about to get.
        if (crtcs[i] == primaryCrtc && primary < 0) primary = int(all.size());
        all.push_back(r);
    }
    if (all.empty()) return false;
    // Without a primary output the one at the root's origin serves, as
    // desktops put their panels there.
    if (primary < 0) {
        // Right and bottom edges are exclusive: with two 1920x1080 monitors side by side from 0,0,
        // only the left one matches. If none holds the origin, the first in the list serves.
        auto origin = std::find_if(all.begin(), all.end(), [](const X11Rect& r) { return r.Contains(0, 0); });
        primary = origin == all.end() ? 0 : int(origin - all.begin());
    }
    out->primary = all[size_t(primary)];
    out->others.clear();
    for (size_t i = 0; i < all.size(); ++i)
        if (int(i) != primary && !Inside(all[i], out->primary)) out->others.push_back(all[i]);
    return true;
}

void ReadRoot(Monitors* out) {
    // The root's size as the connection's set-up or the last RandR change
    // gave it.
    xcb_connection_t* c = X11C();
    X11Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, X11Root()), nullptr));
    int w = g ? g->width : X11Screen()->width_in_pixels, h = g ? g->height : X11Screen()->height_in_pixels;
    out->primary = X11Rect{0, 0, w, h};
    out->others.clear();
}

}  // namespace

const X11Rect& X11Primary() { return current.primary; }

// A refresh replaces the elements, so keep no pointer or iterator into the list across one.
const std::vector<X11Rect>& X11OtherMonitors() { return current.others; }

X11MonitorChange X11MonitorsRefresh() {
    Monitors fresh;
    if (X11Hosted()) {
        X11HostResized();
        fresh.primary = X11HostScreen();
    } else if (!ReadRandr(&fresh)) {
        ReadRoot(&fresh);
    }
    X11MonitorChange change;
    change.primary = !(fresh.primary == current.primary);
    // Order counts: the same rectangles listed differently are reported as a change.
    change.others = fresh.others != current.others;
    current = std::move(fresh);
    return change;
}

void X11MonitorsWatch() {
    if (!X11Ext().randr) return;
    xcb_randr_select_input(
        X11C(), X11Root(),
        XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
}

bool X11IsMonitorEvent(uint8_t responseType) {
    if (!X11Ext().randr) return false;
    // The top bit only marks an event sent by another client through SendEvent.
    uint8_t type = responseType & 0x7F;
    return type == X11Ext().randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
           type == X11Ext().randrEvent + XCB_RANDR_NOTIFY;
}

}  // namespace platform
