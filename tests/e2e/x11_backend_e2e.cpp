// The X backend in a real X server: what it shows, what input it reports,
// how it waits, and what it keeps from other programs. Every case runs in a
// process and an Xvfb of its own (see with-xvfb); xdotool plays the user and
// a second X connection plays the screen's observer and the other program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/x11/x11_backend.h"
#include "backend/x11/x11_keyboard.h"
#include "backend/x11/x11_scale.h"

namespace {

using platform::Damage;
using platform::InputEvent;
using platform::Surface;
using platform::WindowView;
using Kind = InputEvent::Kind;

const platform::Backend& X() { return platform::X11Backend(); }

void Shell(const std::string& command) { ASSERT_EQ(0, std::system(command.c_str())) << command; }

// Another client of the same X server.
class XProbe {
public:
    XProbe() : d_(XOpenDisplay(nullptr)) {}
    ~XProbe() {
        if (d_) XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }
    Display* display() const { return d_; }

    Surface Screenshot() {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, DefaultRootWindow(d_), &a);
        XImage* image = XGetImage(d_, DefaultRootWindow(d_), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        Surface s(a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) s.row(y)[x] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
        XDestroyImage(image);
        return s;
    }

    // A mapped window of "another program" that records what reaches it.
    ::Window MakeWindow(int x, int y, int w, int h, unsigned long background) {
        XSetWindowAttributes attrs{};
        attrs.background_pixel = background;
        attrs.event_mask = StructureNotifyMask | KeyPressMask | ButtonPressMask;
        ::Window win = XCreateWindow(d_, DefaultRootWindow(d_), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attrs);
        XMapRaised(d_, win);
        XEvent ev;
        do XWindowEvent(d_, win, StructureNotifyMask, &ev);
        while (ev.type != MapNotify);
        return win;
    }

    void Focus(::Window win) {
        XSetInputFocus(d_, win, RevertToParent, CurrentTime);
        XSync(d_, False);
    }

    // Key and button presses that reached the window since the last call.
    int PressesAt(::Window win) {
        XSync(d_, False);
        int presses = 0;
        XEvent ev;
        while (XCheckWindowEvent(d_, win, KeyPressMask | ButtonPressMask, &ev)) ++presses;
        return presses;
    }

    // The backend's mapped native windows, bottom first: those of the
    // program's class.
    std::vector<::Window> BackendWindows() {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::vector<::Window> found;
        XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a{};
            XClassHint hint{};
            if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable &&
                XGetClassHint(d_, children[i], &hint) && hint.res_name && std::string(hint.res_name) == "tessaline")
                found.push_back(children[i]);
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
        if (children) XFree(children);
        return found;
    }

    // Whether the pointer, where it is, shows no pixel at all.
    bool PointerInvisible() {
        XFixesCursorImage* image = XFixesGetCursorImage(d_);
        if (!image) return false;
        bool invisible = true;
        for (int i = 0; i < image->width * image->height; ++i)
            if (image->pixels[i] >> 24) invisible = false;
        XFree(image);
        return invisible;
    }

private:
    Display* d_;
};

void Fill(Surface& s, int x, int y, int w, int h, uint32_t pixel) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, s.height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, s.width); ++xx) s.row(yy)[xx] = pixel;
}

// The first place where two pictures differ, for a readable failure.
::testing::AssertionResult SamePixels(const Surface& expected, const Surface& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.at(x, y) != actual.at(x, y))
                return ::testing::AssertionFailure()
                       << std::hex << "at (" << std::dec << x << ", " << y << ") 0x" << std::hex << actual.at(x, y)
                       << ", expected 0x" << expected.at(x, y);
    return ::testing::AssertionSuccess();
}

WindowView View(HWND hwnd, int x, int y, const Surface& s) {
    WindowView v;
    v.hwnd = hwnd;
    v.x = x;
    v.y = y;
    v.surface = &s;
    return v;
}

WindowView Active(WindowView v) {
    v.active = true;
    return v;
}

WindowView CoverView(HWND hwnd, const Surface& s) {
    WindowView v = View(hwnd, 0, 0, s);
    v.topmost = true;
    v.coversScreen = true;
    return v;
}

uint64_t Elapsed(uint64_t since) { return X().now() - since; }

class X11BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(probe.ok()) << "no X display; run under tests/e2e/with-xvfb";
        std::string error;
        ASSERT_TRUE(X().open(&error)) << error;
        X().screenSize(&width, &height);
    }
    void TearDown() override { X().close(); }

    // What the backend reports until `done` says so or the time is up.
    template <class Done>
    std::vector<InputEvent> Gather(int ms, Done done) {
        std::vector<InputEvent> seen;
        uint64_t deadline = X().now() + uint64_t(ms);
        while (!done(seen) && X().now() < deadline) {
            X().wait(deadline);
            InputEvent e;
            while (X().poll(&e)) seen.push_back(e);
        }
        return seen;
    }
    std::vector<InputEvent> Collect(int ms) {
        return Gather(ms, [](const std::vector<InputEvent>&) { return false; });
    }
    std::vector<InputEvent> CollectUntil(Kind kind, size_t count = 1, int ms = 5000) {
        return Gather(ms, [&](const std::vector<InputEvent>& seen) { return OfKind(seen, kind).size() >= count; });
    }

    static std::vector<InputEvent> OfKind(const std::vector<InputEvent>& events, Kind kind) {
        std::vector<InputEvent> out;
        std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                     [&](const InputEvent& e) { return e.kind == kind; });
        return out;
    }

    // Shows a covering window and lets the server settle.
    void ShowCover(const Surface& s, HWND hwnd = 2) {
        X().present({CoverView(hwnd, s)});
        Collect(200);
    }

    XProbe probe;
    int width = 0, height = 0;
};

// Keys and text that xdotool cannot type on Xvfb's US keyboard: by their
// symbol with and without the modifiers, and the key's place (evdev + 8).
TEST(X11Keyboard, KeysOfOtherLayoutsAndTheKeypadGetTheirWindowsCodes) {
    struct Case {
        xkb_keysym_t sym, base;
        xcb_keycode_t code;
        WORD vk;
    };
    for (const Case& c :
         {Case{XKB_KEY_KP_0, XKB_KEY_KP_Insert, 90, 0x60}, Case{XKB_KEY_KP_1, XKB_KEY_KP_End, 87, 0x61},
          Case{XKB_KEY_KP_9, XKB_KEY_KP_Prior, 81, 0x69}, Case{XKB_KEY_KP_End, XKB_KEY_KP_End, 87, 0x23},
          Case{XKB_KEY_KP_Add, XKB_KEY_KP_Add, 86, 0x6B}, Case{XKB_KEY_F13, XKB_KEY_F13, 191, 0x7C},
          Case{XKB_KEY_F24, XKB_KEY_F24, 202, 0x87}, Case{XKB_KEY_Alt_R, XKB_KEY_Alt_R, 108, 0x12},
          Case{XKB_KEY_ISO_Level3_Shift, XKB_KEY_ISO_Level3_Shift, 108, 0xA5},
          Case{XKB_KEY_Super_R, XKB_KEY_Super_R, 134, 0x5B}, Case{XKB_KEY_Shift_R, XKB_KEY_Shift_R, 62, 0x10},
          Case{XKB_KEY_Control_R, XKB_KEY_Control_R, 105, 0x11},
          // A German keyboard: z and y swapped, umlauts where Windows puts them.
          Case{XKB_KEY_z, XKB_KEY_z, 29, 'Z'}, Case{XKB_KEY_Z, XKB_KEY_z, 29, 'Z'},
          Case{XKB_KEY_adiaeresis, XKB_KEY_adiaeresis, 48, 0xDE},
          Case{XKB_KEY_odiaeresis, XKB_KEY_odiaeresis, 47, 0xC0},
          Case{XKB_KEY_udiaeresis, XKB_KEY_udiaeresis, 34, 0xBA}, Case{XKB_KEY_ssharp, XKB_KEY_ssharp, 20, 0xDB},
          Case{XKB_KEY_less, XKB_KEY_less, 94, 0xE2}, Case{XKB_KEY_numbersign, XKB_KEY_numbersign, 51, 0xBF},
          Case{XKB_KEY_plus, XKB_KEY_plus, 35, 0xBB}, Case{XKB_KEY_at, XKB_KEY_q, 24, 'Q'},
          Case{XKB_KEY_dead_circumflex, XKB_KEY_dead_circumflex, 49, 0xDC},
          // Letters of other scripts by their place; keys without a code still come.
          Case{XKB_KEY_Cyrillic_ef, XKB_KEY_Cyrillic_ef, 38, 'A'},
          Case{XKB_KEY_Cyrillic_shorti, XKB_KEY_Cyrillic_shorti, 24, 'Q'},
          Case{XKB_KEY_NoSymbol, XKB_KEY_NoSymbol, 97, platform::X11UnassignedKey}}) {
        EXPECT_EQ(c.vk, platform::X11VirtualKey(c.sym, c.base, c.code)) << std::hex << "sym 0x" << c.sym;
    }
}

TEST(X11Keyboard, TextKeepsWhatCodePage1252Holds) {
    struct Case {
        const char* utf8;
        const char* ansi;
    };
    for (const Case& c : {Case{"Passwort", "Passwort"}, Case{"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xE4\xF6\xFC\xDF"},
                          Case{"\xE2\x82\xAC\xE2\x80\x9E", "\x80\x84"},  // euro sign, low quotation mark
                          Case{"\xCE\xA9x", "x"}, Case{"\xF0\x9F\x98\x80y", "y"}, Case{"\xC2\x81", ""},
                          // Broken sequences lose the broken part only.
                          Case{"\xC3(", "("}, Case{"a\xE2\x82", "a"},
                          Case{"\xFF"
                               "b",
                               "b"},
                          Case{"\xC0\xAF"
                               "c",
                               "c"}}) {
        EXPECT_EQ(std::string(c.ansi), platform::X11AnsiFromUtf8(c.utf8)) << c.utf8;
    }
}

TEST(X11BackendOpen, RefusesToRunWithoutARealDisplay) {
    struct Case {
        const char* display;  // null: unset
        const char* reason;
    };
    const std::string real = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0";
    for (const Case& c : {Case{nullptr, "DISPLAY ist nicht gesetzt"}, Case{"", "DISPLAY ist nicht gesetzt"},
                          Case{":4711", "kein X-Server antwortet unter DISPLAY=:4711"}}) {
        SCOPED_TRACE(c.reason);
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        std::string error;
        EXPECT_FALSE(X().open(&error));
        EXPECT_EQ(0u, error.find("der Bildschirm l\xC3\xA4sst sich nicht \xC3\xB6"
                                 "ffnen: "))
            << error;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    }
    setenv("DISPLAY", real.c_str(), 1);
    std::string error;
    ASSERT_TRUE(X().open(&error)) << "a refused open must leave the backend able to start again: " << error;
    X().close();
}

// The first wipe goes over what the screen showed: a cover that has drawn
// nothing shows the desktop below it by itself where the server keeps the
// screen's pixels (no copy of them is taken), or else the copy holds them.
TEST(X11BackendCapture, TheFirstWipeGoesOverWhatTheScreenShowedAtOpen) {
    Shell("xsetroot -solid '#336699'");
    std::string error;
    ASSERT_TRUE(X().open(&error)) << error;
    int w = 0, h = 0;
    X().screenSize(&w, &h);
    Surface cover(w, h, 0x000000);
    WindowView v = CoverView(2, cover);
    platform::Damage nothing;
    nothing.Resize(w, h);
    nothing.Clear();
    Surface captured;
    if (X().keepsScreenBelow && X().keepsScreenBelow()) {
        EXPECT_FALSE(X().captureScreen(&captured)) << "a copy was taken that nobody needs";
        v.damage = &nothing;
        X().present({v});
        XProbe probe;
        EXPECT_TRUE(SamePixels(Surface(w, h, 0x336699), probe.Screenshot()));
        // Drawn on, the cover shows what it drew there and nothing else.
        Fill(cover, 0, 0, 10, 10, 0xFF0000);
        nothing.Add({0, 0, 10, 10});
        X().present({v});
        Surface expected(w, h, 0x336699);
        Fill(expected, 0, 0, 10, 10, 0xFF0000);
        EXPECT_TRUE(SamePixels(expected, probe.Screenshot()));
    } else {
        X().present({v});
        ASSERT_TRUE(X().captureScreen(&captured));
        EXPECT_TRUE(SamePixels(Surface(w, h, 0x336699), captured));
    }
    X().close();
}

TEST_F(X11BackendTest, ScreenIsTheXScreen) {
    EXPECT_EQ(DisplayWidth(probe.display(), DefaultScreen(probe.display())), width);
    EXPECT_EQ(DisplayHeight(probe.display(), DefaultScreen(probe.display())), height);
}

TEST_F(X11BackendTest, CoveringWindowShowsItsPixelsOverTheWholeScreen) {
    Surface cover(width, height, 0x102030);
    cover.row(0)[0] = 0xFF0000;
    cover.row(height - 1)[width - 1] = 0x00FF00;
    X().present({CoverView(2, cover)});
    EXPECT_TRUE(SamePixels(cover, probe.Screenshot()));
    EXPECT_EQ(1u, probe.BackendWindows().size());

    // Later frames change only a part; each must reach the screen whole.
    struct Change {
        const char* what;
        int x, y, w, h;
    };
    for (const Change& c : {Change{"first row", 0, 0, width, 1}, Change{"last row", 0, height - 1, width, 1},
                            Change{"a block", 100, 200, 30, 40}, Change{"last pixel", width - 1, height - 1, 1, 1}}) {
        SCOPED_TRACE(c.what);
        Fill(cover, c.x, c.y, c.w, c.h, 0xABCDEF);
        X().present({CoverView(2, cover)});
        EXPECT_TRUE(SamePixels(cover, probe.Screenshot()));
    }
}

TEST_F(X11BackendTest, CoveringWindowGoesBackAboveOtherProgramsWindows) {
    Surface cover(width, height, 0x000080);
    ShowCover(cover);
    // The backend answers by itself, with no new frame from the layer.
    ::Window other = probe.MakeWindow(10, 10, 100, 100, 0xFFFFFF);
    Collect(300);
    EXPECT_TRUE(SamePixels(cover, probe.Screenshot()));
    XRaiseWindow(probe.display(), other);
    XSync(probe.display(), False);
    Collect(300);
    EXPECT_TRUE(SamePixels(cover, probe.Screenshot()));
}

// Whether another client can take the keyboard and the pointer now.
bool OthersCanGrab(Display* d) {
    ::Window root = DefaultRootWindow(d);
    bool keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    bool pointer = XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                                CurrentTime) == GrabSuccess;
    XUngrabKeyboard(d, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return keyboard || pointer;
}

TEST_F(X11BackendTest, CoveringWindowIsUnmanagedAndHoldsBothGrabsWhileItShows) {
    ASSERT_TRUE(OthersCanGrab(probe.display()));
    Surface plain(100, 100, 0xFF0000), cover(width, height, 0x000080);
    X().present({View(10, 0, 0, plain)});
    Collect(200);
    EXPECT_TRUE(OthersCanGrab(probe.display())) << "a plain window grabs nothing";

    X().present({View(10, 0, 0, plain), CoverView(2, cover)});
    auto ours = probe.BackendWindows();
    ASSERT_EQ(2u, ours.size());
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(probe.display(), ours.back(), &a));
    EXPECT_TRUE(a.override_redirect) << "no window manager may restack or move the lock";
    // The pointer going in and out of our windows and the focus moving
    // between them must not drop the grabs.
    Shell("xdotool mousemove 50 50 sleep 0.1 mousemove 500 500 sleep 0.1 mousemove 50 50");
    probe.Focus(ours.front());
    Collect(300);
    EXPECT_FALSE(OthersCanGrab(probe.display()));

    X().present({View(10, 0, 0, plain)});
    Collect(200);
    EXPECT_TRUE(OthersCanGrab(probe.display())) << "the grabs end with the lock";
}

TEST_F(X11BackendTest, CoveringWindowThatAnotherProgramDestroysComesBack) {
    Surface cover(width, height, 0x000080);
    ShowCover(cover);
    ::testing::internal::CaptureStderr();
    XDestroyWindow(probe.display(), probe.BackendWindows().at(0));
    XSync(probe.display(), False);
    Collect(500);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(1u, probe.BackendWindows().size());
    EXPECT_TRUE(SamePixels(cover, probe.Screenshot()));
    EXPECT_FALSE(OthersCanGrab(probe.display()));
    Surface next(width, height, 0x008000);
    X().present({CoverView(2, next)});
    EXPECT_TRUE(SamePixels(next, probe.Screenshot())) << "later frames reach the new window";
}

TEST_F(X11BackendTest, ScreenSizeChangesAreReportedAndTheLockFollowsThem) {
    Surface cover(width, height, 0x000080);
    ShowCover(cover);
    Shell("xrandr --newmode 800x600 0 800 0 0 0 600 0 0 0 && xrandr --addmode screen 800x600");
    struct Size {
        const char* mode;
        int w, h;
    };
    for (Size s : {Size{"800x600", 800, 600}, Size{"1024x768", 1024, 768}}) {
        SCOPED_TRACE(s.mode);
        Shell(std::string("xrandr --output screen --mode ") + s.mode);
        EXPECT_EQ(1u, OfKind(CollectUntil(Kind::ScreenChanged, 1, 2000), Kind::ScreenChanged).size());
        int w = 0, h = 0;
        X().screenSize(&w, &h);
        EXPECT_EQ(s.w, w);
        EXPECT_EQ(s.h, h);
        XWindowAttributes a{};
        ASSERT_TRUE(XGetWindowAttributes(probe.display(), probe.BackendWindows().at(0), &a));
        EXPECT_EQ(s.w, a.width);
        EXPECT_EQ(s.h, a.height);
    }
    // The layer's window kept its size; a frame of it goes up at the
    // top-left, black beyond what it covers.
    Surface small(400, 300, 0x00FF00);
    WindowView v = CoverView(2, small);
    v.coversScreen = false;  // the layer no longer counts it as covering
    X().present({v});
    Surface expected(width, height, 0);
    Fill(expected, 0, 0, 400, 300, 0x00FF00);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot()));
    EXPECT_FALSE(OthersCanGrab(probe.display())) << "the lock stays one";
}

TEST_F(X11BackendTest, PlainWindowsFollowTheirViews) {
    Surface expected = probe.Screenshot();
    const Surface background = expected;
    Surface a(200, 100, 0x0000FF), b(80, 80, 0x00FF00);

    X().present({View(10, 100, 50, a), View(11, 250, 100, b)});
    Fill(expected, 100, 50, 200, 100, 0x0000FF);
    Fill(expected, 250, 100, 80, 80, 0x00FF00);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "b above a";
    EXPECT_EQ(2u, probe.BackendWindows().size());

    X().present({View(11, 250, 100, b), View(10, 100, 50, a)});
    Fill(expected, 100, 50, 200, 100, 0x0000FF);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "a above b";

    Surface a2(150, 120, 0xFF00FF);
    X().present({View(11, 250, 100, b), View(10, 400, 300, a2)});
    expected = background;
    Fill(expected, 250, 100, 80, 80, 0x00FF00);
    Fill(expected, 400, 300, 150, 120, 0xFF00FF);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "a moved and resized";

    X().present({View(10, 400, 300, a2)});
    expected = background;
    Fill(expected, 400, 300, 150, 120, 0xFF00FF);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "b gone";
    EXPECT_EQ(1u, probe.BackendWindows().size());

    X().present({});
    EXPECT_TRUE(SamePixels(background, probe.Screenshot())) << "all gone";
    EXPECT_TRUE(probe.BackendWindows().empty());
}

TEST_F(X11BackendTest, WindowsDrawnInsideAreCompositedIntoTheCover) {
    Surface cover(width, height, 0x000080), prompt(50, 40, 0xC0C0C0), corner(50, 50, 0xFFFF00);
    WindowView inside = View(3, 30, 20, prompt);
    inside.drawnInside = 2;
    WindowView overEdge = View(4, width - 20, height - 10, corner);
    overEdge.drawnInside = 2;
    X().present({CoverView(2, cover), inside, overEdge});

    Surface expected = cover;
    Fill(expected, 30, 20, 50, 40, 0xC0C0C0);
    Fill(expected, width - 20, height - 10, 50, 50, 0xFFFF00);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot()));
    EXPECT_EQ(1u, probe.BackendWindows().size());

    // The prompt closes: the cover's own pixels show again.
    X().present({CoverView(2, cover), overEdge});
    Fill(expected, 30, 20, 50, 40, 0x000080);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot()));
}

TEST_F(X11BackendTest, KeysArriveAsVirtualKeyCodes) {
    ShowCover(Surface(width, height));
    struct Key {
        const char* name;
        WORD vk;
    };
    const std::vector<Key> keys = {
        {"a", 'A'},      {"z", 'Z'},        {"0", '0'},         {"5", '5'},          {"F1", 0x70},
        {"F12", 0x7B},   {"Return", 0x0D},  {"Escape", 0x1B},   {"Tab", 0x09},       {"Left", 0x25},
        {"Up", 0x26},    {"Right", 0x27},   {"Down", 0x28},     {"BackSpace", 0x08}, {"Delete", 0x2E},
        {"Home", 0x24},  {"End", 0x23},     {"Shift_L", 0x10},  {"Control_L", 0x11}, {"Alt_L", 0x12},
        {"space", 0x20}, {"Super_L", 0x5B}, {"KP_Enter", 0x0D},
    };
    std::string command = "xdotool key --delay 5";
    for (const Key& k : keys) command += std::string(" ") + k.name;
    Shell(command);

    auto events = CollectUntil(Kind::KeyUp, keys.size());
    auto downs = OfKind(events, Kind::KeyDown), ups = OfKind(events, Kind::KeyUp);
    ASSERT_EQ(keys.size(), downs.size());
    ASSERT_EQ(keys.size(), ups.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].vk, downs[i].vk) << keys[i].name;
        EXPECT_EQ(keys[i].vk, ups[i].vk) << keys[i].name;
        EXPECT_FALSE(downs[i].repeat) << keys[i].name;
    }
    // Only the printable keys type characters; the layer makes those of
    // Enter, Tab, Backspace and Esc from their keys.
    std::string typed;
    for (const InputEvent& e : OfKind(events, Kind::Char)) typed += char(e.ch);
    EXPECT_EQ("az05 ", typed);
}

TEST_F(X11BackendTest, TypedTextArrivesInCodePage1252) {
    // Keys of a layout that has them, as a German keyboard has its umlauts;
    // Omega has no place in code page 1252 and is left out.
    Shell(
        "xmodmap -e 'keycode 24 = adiaeresis' -e 'keycode 25 = EuroSign' -e 'keycode 26 = ssharp' "
        "-e 'keycode 27 = Greek_OMEGA'");
    ShowCover(Surface(width, height));
    Collect(200);
    Shell("xdotool key --delay 20 a adiaeresis EuroSign ssharp Greek_OMEGA Z");
    auto events = CollectUntil(Kind::KeyUp, 6, 3000);
    auto more = Collect(200);
    events.insert(events.end(), more.begin(), more.end());
    std::string typed;
    for (const InputEvent& e : OfKind(events, Kind::Char)) typed += char(e.ch);
    EXPECT_EQ(std::string("a\xE4\x80\xDFZ"), typed);
    // Every key reaches the program, umlauts where Windows puts them.
    std::vector<WORD> vks;
    for (const InputEvent& e : OfKind(events, Kind::KeyDown))
        if (e.vk != 0x10) vks.push_back(e.vk);  // xdotool adds Shift where it likes
    ASSERT_EQ(6u, vks.size());
    EXPECT_EQ('A', vks[0]);
    EXPECT_EQ(0xDE, vks[1]);
    EXPECT_EQ(0xDB, vks[3]);
    EXPECT_EQ('Z', vks[5]);
}

TEST_F(X11BackendTest, AutoRepeatIsMarked) {
    ShowCover(Surface(width, height));
    Shell("xdotool keydown b && sleep 1 && xdotool keyup b");
    auto downs = OfKind(CollectUntil(Kind::KeyUp), Kind::KeyDown);
    ASSERT_GE(downs.size(), 2u) << "the X server sent no repeats";
    EXPECT_FALSE(downs.front().repeat);
    for (size_t i = 1; i < downs.size(); ++i) EXPECT_TRUE(downs[i].repeat);
}

TEST_F(X11BackendTest, MouseArrivesInScreenCoordinates) {
    Surface s(300, 200, 0x808080);
    X().present({Active(View(10, 200, 150, s))});
    CollectUntil(Kind::ActivationGained, 1, 2000);

    Shell("xdotool mousemove 250 170");
    auto moves = OfKind(CollectUntil(Kind::MouseMove), Kind::MouseMove);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(250, moves.back().x);
    EXPECT_EQ(170, moves.back().y);

    struct Button {
        int xbutton, index;
    };
    for (Button b : {Button{1, 0}, Button{3, 1}, Button{2, 2}}) {
        SCOPED_TRACE(b.xbutton);
        Shell("xdotool mousemove 260 180 click " + std::to_string(b.xbutton));
        auto events = CollectUntil(Kind::ButtonUp);
        auto downs = OfKind(events, Kind::ButtonDown), ups = OfKind(events, Kind::ButtonUp);
        ASSERT_EQ(1u, downs.size());
        ASSERT_EQ(1u, ups.size());
        EXPECT_EQ(b.index, downs[0].button);
        EXPECT_EQ(b.index, ups[0].button);
        EXPECT_EQ(260, downs[0].x);
        EXPECT_EQ(180, downs[0].y);
    }
}

TEST_F(X11BackendTest, CursorIsTheRealPointer) {
    int x = -1, y = -1;
    X().setCursor(123, 45);
    X().getCursor(&x, &y);
    EXPECT_EQ(123, x);
    EXPECT_EQ(45, y);

    // Where the user puts it, read at once, without waiting for events.
    Shell("xdotool mousemove 300 400");
    X().getCursor(&x, &y);
    EXPECT_EQ(300, x);
    EXPECT_EQ(400, y);

    // The pointer cannot leave the screen.
    X().setCursor(width + 10, -5);
    X().getCursor(&x, &y);
    EXPECT_EQ(width - 1, x);
    EXPECT_EQ(0, y);
}

TEST_F(X11BackendTest, CoveringWindowHidesThePointerUntilShown) {
    Shell("xdotool mousemove 400 300");
    ShowCover(Surface(width, height));
    EXPECT_TRUE(probe.PointerInvisible());
    X().showCursor(true);
    EXPECT_FALSE(probe.PointerInvisible());
    X().showCursor(false);
    EXPECT_TRUE(probe.PointerInvisible());
}

TEST_F(X11BackendTest, WaitSleepsUntilTheDeadline) {
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a window" : "without a window");
        Surface s(100, 100);
        if (withWindow) {
            X().present({View(10, 0, 0, s)});
            Collect(300);
        }
        uint64_t start = X().now();
        X().wait(start + 400);
        EXPECT_GE(Elapsed(start), 400u);
        EXPECT_LT(Elapsed(start), 3000u);
        InputEvent e;
        EXPECT_FALSE(X().poll(&e));

        start = X().now();
        X().wait(start - 1);
        EXPECT_LT(Elapsed(start), 100u) << "a deadline in the past does not wait";
    }
}

TEST_F(X11BackendTest, WaitEndsAtInput) {
    ShowCover(Surface(width, height));
    Collect(200);
    Shell("(sleep 0.3; xdotool key q) &");
    uint64_t start = X().now();
    X().wait(UINT64_MAX);
    EXPECT_LT(Elapsed(start), 5000u);
    auto downs = OfKind(CollectUntil(Kind::KeyDown), Kind::KeyDown);
    ASSERT_EQ(1u, downs.size());
    EXPECT_EQ('Q', downs[0].vk);
}

TEST_F(X11BackendTest, TermAndIntArriveAsQuit) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // Sent before the wait begins: it must not be slept through.
        kill(getpid(), sig);
        uint64_t start = X().now();
        X().wait(start + 10000);
        EXPECT_LT(Elapsed(start), 1000u);
        EXPECT_EQ(1u, OfKind(Collect(100), Kind::Quit).size());
    }
    // Sent by another process during the wait.
    Shell("(sleep 0.3; kill -TERM " + std::to_string(getpid()) + ") &");
    uint64_t start = X().now();
    X().wait(UINT64_MAX);
    EXPECT_LT(Elapsed(start), 5000u);
    EXPECT_EQ(1u, OfKind(Collect(100), Kind::Quit).size());
}

TEST_F(X11BackendTest, ActivationFollowsTheKeyboardFocus) {
    Surface a(100, 100, 0xFF0000), b(100, 100, 0x00FF00);
    X().present({Active(View(10, 0, 0, a))});
    auto events = CollectUntil(Kind::ActivationGained);
    ASSERT_EQ(1u, OfKind(events, Kind::ActivationGained).size());

    // The focus moving to another of our windows changes nothing.
    X().present({View(10, 0, 0, a), Active(View(11, 200, 0, b))});
    events = Collect(500);
    EXPECT_TRUE(OfKind(events, Kind::ActivationLost).empty());
    EXPECT_TRUE(OfKind(events, Kind::ActivationGained).empty());

    ::Window other = probe.MakeWindow(400, 400, 50, 50, 0xFFFFFF);
    probe.Focus(other);
    events = CollectUntil(Kind::ActivationLost);
    EXPECT_EQ(1u, OfKind(events, Kind::ActivationLost).size());

    auto ours = probe.BackendWindows();
    ASSERT_FALSE(ours.empty());
    probe.Focus(ours.back());
    events = CollectUntil(Kind::ActivationGained);
    EXPECT_EQ(1u, OfKind(events, Kind::ActivationGained).size());
}

TEST_F(X11BackendTest, CoveringWindowKeepsInputFromOtherPrograms) {
    ::Window other = probe.MakeWindow(10, 10, 100, 100, 0xFFFFFF);
    probe.Focus(other);
    ShowCover(Surface(width, height));

    // The other program takes the focus back: the cover takes it again, the
    // layer hears nothing of it (a prompt must not close), and input comes
    // to us all the while.
    probe.Focus(other);
    auto focus = Collect(500);
    EXPECT_TRUE(OfKind(focus, Kind::ActivationLost).empty());
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(probe.display(), &focused, &revert);
    EXPECT_EQ(probe.BackendWindows().at(0), focused);
    Shell("xdotool key x mousemove 50 50 click 1");
    auto events = CollectUntil(Kind::ButtonUp);
    EXPECT_EQ(0, probe.PressesAt(other));
    auto downs = OfKind(events, Kind::KeyDown);
    ASSERT_EQ(1u, downs.size());
    EXPECT_EQ('X', downs[0].vk);
    EXPECT_EQ(1u, OfKind(events, Kind::ButtonDown).size());

    // Once the cover is gone, the other program gets its input again.
    X().present({});
    probe.Focus(other);
    Shell("xdotool key y mousemove 50 50 click 1");
    Collect(300);
    EXPECT_EQ(2, probe.PressesAt(other));
}

TEST_F(X11BackendTest, UncoveredPixelsAreDrawnAgain) {
    Surface s(200, 200, 0xFF0000);
    X().present({View(10, 50, 50, s)});
    Surface expected = probe.Screenshot();

    ::Window over = probe.MakeWindow(60, 60, 100, 100, 0xFFFFFF);
    XUnmapWindow(probe.display(), over);
    XSync(probe.display(), False);
    Collect(300);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot()));
}

// The layer's windows at scale 2 (GDK_SCALE): its screen is half the X
// screen, and each of its pixels a square of 2 x 2 pixels there.
class X11ScaledTest : public X11BackendTest {
protected:
    void SetUp() override {
        setenv("GDK_SCALE", "2", 1);
        platform::X11AllowScale(true);
        X11BackendTest::SetUp();
    }
    void TearDown() override {
        X11BackendTest::TearDown();
        platform::X11AllowScale(false);
        unsetenv("GDK_SCALE");
    }
    // The screen's pixels of `s` at the layer's (x, y).
    static void FillScaled(Surface& screen, int x, int y, const Surface& s) {
        for (int yy = 0; yy < s.height; ++yy)
            for (int xx = 0; xx < s.width; ++xx) Fill(screen, 2 * (x + xx), 2 * (y + yy), 2, 2, s.at(xx, yy));
    }
};

TEST_F(X11ScaledTest, EachPixelIsASquareAfterChangesAndWhenUncovered) {
    XWindowAttributes root{};
    XGetWindowAttributes(probe.display(), DefaultRootWindow(probe.display()), &root);
    EXPECT_EQ(root.width / 2, width);
    EXPECT_EQ(root.height / 2, height);
    Surface s(40, 30);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.row(y)[x] = uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 0x40;
    Surface expected = probe.Screenshot();
    X().present({View(10, 100, 50, s)});
    FillScaled(expected, 100, 50, s);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "shown";

    // A part drawn anew goes up with its damage, as squares too.
    Damage damage;
    damage.Resize(s.width, s.height);
    damage.Clear();
    Fill(s, 5, 7, 9, 4, 0xFFFF00);
    damage.Add({5, 7, 14, 11});
    WindowView v = View(10, 100, 50, s);
    v.damage = &damage;
    X().present({v});
    FillScaled(expected, 100, 50, s);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "a part changed";

    ::Window over = probe.MakeWindow(210, 110, 40, 40, 0xFFFFFF);
    XUnmapWindow(probe.display(), over);
    XSync(probe.display(), False);
    Collect(300);
    EXPECT_TRUE(SamePixels(expected, probe.Screenshot())) << "uncovered";
}

TEST_F(X11ScaledTest, PointerStandsInTheLayersPixelUnderIt) {
    // The window at (100, 100) of the layer: (200, 200) on the screen.
    Surface s(50, 50, 0x808080);
    X().present({Active(View(10, 100, 100, s))});
    CollectUntil(Kind::ActivationGained, 1, 2000);

    Shell("xdotool mousemove 203 201 mousedown 1");
    auto events = CollectUntil(Kind::ButtonDown);
    auto downs = OfKind(events, Kind::ButtonDown);
    ASSERT_EQ(1u, downs.size());
    EXPECT_EQ(101, downs[0].x);
    EXPECT_EQ(100, downs[0].y);
    // Held, the button brings the moves beyond the window too: one screen
    // pixel left of it is the layer's pixel left of it, three above it
    // the second above.
    Shell("xdotool mousemove 199 197");
    auto moves = OfKind(CollectUntil(Kind::MouseMove), Kind::MouseMove);
    Shell("xdotool mouseup 1");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(99, moves.back().x);
    EXPECT_EQ(98, moves.back().y);
    int x = 0, y = 0;
    X().getCursor(&x, &y);
    EXPECT_EQ(99, x);
    EXPECT_EQ(98, y);

    // Put by the layer, the pointer goes to its pixel's first screen pixel,
    // and stays within the layer's screen.
    X().setCursor(30, 41);
    X().getCursor(&x, &y);
    EXPECT_EQ(30, x);
    EXPECT_EQ(41, y);
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    XQueryPointer(probe.display(), DefaultRootWindow(probe.display()), &root, &child, &rootX, &rootY, &winX, &winY,
                  &mask);
    EXPECT_EQ(60, rootX);
    EXPECT_EQ(82, rootY);
    X().setCursor(width + 10, height);
    X().getCursor(&x, &y);
    EXPECT_EQ(width - 1, x);
    EXPECT_EQ(height - 1, y);
}

TEST_F(X11BackendTest, AFailedXRequestIsReportedAndTheProgramGoesOn) {
    Surface s(100, 100, 0xFF0000);
    X().present({View(10, 0, 0, s)});
    auto ours = probe.BackendWindows();
    ASSERT_EQ(1u, ours.size());
    // Another client may destroy any window; drawing into it then fails.
    XDestroyWindow(probe.display(), ours[0]);
    XSync(probe.display(), False);

    ::testing::internal::CaptureStderr();
    Fill(s, 0, 0, 100, 100, 0x00FF00);
    X().present({View(10, 0, 0, s)});
    Collect(200);
    std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, reported.find("X-Fehler")) << reported;
}

}  // namespace
