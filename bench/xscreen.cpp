/*
 * Lets a benchmark watch and drive programs on a real X server. Open makes two separate
 * connections, one through Xlib that reads pixels, tries grabs and paints the root, and one
 * through xcb that only injects keys. Both are kept in file-level pointers that the other screen
 * functions use unchecked, so Open or Prepare must have succeeded first. Start and Stop bracket a
 * child process, and WaitFor polls a condition such as a pixel's colour in between.
 */
#include "xscreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "benchfiles.h"

namespace xscreen {

namespace {

Display* display = nullptr;
xcb_connection_t* typist = nullptr;

}  // namespace

std::string Open() {
    if (!display) display = XOpenDisplay(nullptr);
    if (!display) return "no X display (scripts/bench runs this in Xvfb)";
    Screen* screen = DefaultScreenOfDisplay(display);
    if (WidthOfScreen(screen) != 1920 || HeightOfScreen(screen) != 1080 || DefaultDepthOfScreen(screen) != 24)
        return "the display must be 1920 x 1080 at 24 bits";
    if (!typist) typist = xcb_connect(nullptr, nullptr);
    return "";
}

std::string Prepare() {
    std::string error = Open();
    if (error.empty()) benchfiles::Prepare(1920, 1080);
    return error;
}

int Width() { return 1920; }
int Height() { return 1080; }

// A failed read gives ~0ul, which no colour masked to 24 bits can equal, so a caller comparing
// colours sees a mismatch.
unsigned long Pixel(int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool KeyboardFree() {
    Window root = DefaultRootWindow(display);
    bool free = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (free) XUngrabKeyboard(display, CurrentTime);
    // Waits until the server has handled the ungrab, so the probe itself no longer holds the
    // keyboard on return.
    XSync(display, False);
    return free;
}

bool PointerFree() {
    Window root = DefaultRootWindow(display);
    bool free = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                             CurrentTime) == GrabSuccess;
    if (free) XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return free;
}

bool ScreenCovered() {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool covered = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !covered; ++i) {
            XWindowAttributes a{};
            // Position and size are tested by edges: a window at x = -10 must be at least 1930
            // wide to reach 1920.
            covered = XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
                      a.override_redirect && a.x <= 0 && a.y <= 0 && a.x + a.width >= Width() &&
                      a.y + a.height >= Height();
        }
    if (children) XFree(children);
    return covered;
}

void PaintRoot(unsigned long colour) {
    XSetWindowBackground(display, DefaultRootWindow(display), colour);
    // A new background shows only once the window is cleared.
    XClearWindow(display, DefaultRootWindow(display));
    XSync(display, False);
}

void TypeKey(unsigned keycode) {
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(typist)).data->root;
    xcb_test_fake_input(typist, XCB_KEY_PRESS, uint8_t(keycode), XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(typist, XCB_KEY_RELEASE, uint8_t(keycode), XCB_CURRENT_TIME, root, 0, 0, 0);
    // Both events sit in the client's buffer until flushed; nothing here waits for the server to
    // handle them.
    xcb_flush(typist);
}

pid_t Start(const std::vector<std::string>& argv, const std::string& errors) {
    pid_t child = fork();
    if (child == 0) {
        if (!freopen(errors.c_str(), "a", stderr)) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only if execvp fails; _exit leaves the parent's copied stdio buffers unwritten.
        _exit(127);
    }
    return child;
}

void Stop(pid_t pid) {
    // A failed fork gives -1, and kill(-1) would signal every process the user may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Up to 200 waits of 10 ms give about 2 s to end on SIGTERM before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Also reaps a child that has ended; later calls then get -1 and still answer false.
bool Running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
    // Stays 0 when the file can't be read.
    unsigned long long ns = 0;
    stat >> ns;
    return double(ns) / 1e9;
}

// Time counts from `since`, which may lie before the call, and the limit is tested before `done`.
double WaitFor(const std::function<bool()>& done, double limitSeconds, Clock::time_point since) {
    while (std::chrono::duration<double>(Clock::now() - since).count() < limitSeconds) {
        if (done()) return std::chrono::duration<double>(Clock::now() - since).count();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

}  // namespace xscreen
