/*
 * Settles one whole-number factor for the process and converts lengths with it. X11AllowScale has
 * to come before X11ChooseScale, which reads its flag; until a choice is made the factor is 1. A
 * source without a usable number counts as absent, and the choice moves on to the next.
 */
#include "backend/x11/x11_scale.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "backend/x11/x11_connection.h"
#include "backend/x11/x11_monitors.h"
#include "base/platformini.h"

namespace platform {

namespace {

constexpr int MaxScale = 8;

bool allowed = false;
int scale = 1;

// A whole number from 1 to MaxScale, or 0 for anything else.
int ScaleFrom(const std::string& text) {
    // Two characters at most keep atoi far from overflow. "08" passes as 8; "2.5", "-1" and "9"
    // give 0.
    if (text.empty() || text.size() > 2) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    int value = std::atoi(text.c_str());
    return value >= 1 && value <= MaxScale ? value : 0;
}

// Xft.dpi in the RESOURCE_MANAGER property of the root, as desktops set it.
int ScaleFromDpi() {
    xcb_connection_t* c = X11C();
    auto cookie = xcb_get_property(c, 0, X11Root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply) return 0;
    std::string resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          size_t(xcb_get_property_value_length(reply.get())));
    size_t at = resources.find("Xft.dpi:");
    if (at == std::string::npos) return 0;
    double dpi = std::atof(resources.c_str() + at + 8);
    // The negated range also refuses a NaN from atof. 144 dpi is 1.5 steps and rounds to 2; 120 is
    // 1.25 and stays 1.
    if (!(dpi >= 48 && dpi <= 96 * MaxScale)) return 0;
    return std::max(1, int(std::lround(dpi / 96)));
}

}  // namespace

void X11AllowScale(bool allow) { allowed = allow; }

void X11ChooseScale() {
    scale = 1;
    if (!allowed) return;
    if (int s = ScaleFrom(PlatformSetting("Display", "Scale", ""))) {
        scale = s;
        return;
    }
    if (const char* gdk = std::getenv("GDK_SCALE"); gdk && ScaleFrom(gdk)) {
        scale = ScaleFrom(gdk);
        return;
    }
    if (int s = ScaleFromDpi()) {
        scale = s;
        return;
    }
    scale = X11Primary().width >= 2000 ? 2 : 1;
}

int X11Scale() { return scale; }

// Plain division would round -1 up to 0. At scale 2, -1 gives -((2 - 1 + 1) / 2) = -1, and -3
// gives -2.
int X11Unscaled(int pixels) { return pixels >= 0 ? pixels / scale : -((scale - 1 - pixels) / scale); }

}  // namespace platform
