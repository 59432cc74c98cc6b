// The window manager's records, shared by the files of the core area and
// read by the dialog manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/surface.h"
#include "core/damage.h"
#include "win16/user.h"

namespace platform {

struct WindowClass {
    std::string name;
    WNDCLASS wc{};
    bool system = false;  // registered by the layer, not by the program
};

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = 0;  // child windows
    HWND owner = 0;   // pop-ups
    HINSTANCE instance = 0;
    WORD id = 0;
    std::string text;
    RECT rect{};  // window rectangle: screen for top-level, parent client for child
    std::vector<HWND> children;  // in creation order, which is the order of painting
    std::vector<uint8_t> extra;
    Surface surface;  // top-level windows only
    Damage damage;    // what changed in it since the backend last showed it
    bool updatePending = false;
    bool eraseNeeded = false;
    bool framePending = false;  // the frame was painted over by the parent
    RECT update{};  // client coordinates
    bool destroying = false;
    HMENU systemMenu = 0;  // made when first needed
    HCURSOR cursor = 0;
};

Window* FindWindowRecord(HWND hwnd);
int LiveWindowCount();
bool IsTopLevel(const Window* w);
Window* TopLevelOf(HWND hwnd);

// Non-client insets from the window's styles: frame, caption, scroll bar.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Insets NonClientInsets(DWORD style, DWORD exStyle);
// The client area's origin in screen coordinates.
POINT ClientOriginOnScreen(HWND hwnd);
// The window rectangle's top-left corner in its top-level window's surface.
POINT OffsetInTopLevel(HWND hwnd);

// The class records of the layer's controls are registered on first use.
void RegisterSystemClasses();
const WindowClass* FindClass(const char* name);
ATOM RegisterSystemClass(const WNDCLASS& wc);

// Drawn by the dialog manager's look: frame, caption and scroll bars.
void DrawNonClient(HWND hwnd);

// SC_MOVE and SC_SIZE: an outline follows the pointer or the arrow keys
// until the button goes up or Enter is pressed, and the window goes where
// it ends; Esc leaves it where it was. The low four bits of the command are
// the hit-test code that started it from the frame, or 0 for the keyboard;
// then `pressedAt` is the screen point where the button went down.
void TrackMoveSize(HWND hwnd, WPARAM command, LPARAM pressedAt);

// Opens the window's system menu under its box and tracks it; a command
// chosen is posted as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd, bool byKeyboard);

// Top-level windows, bottom first.
const std::vector<HWND>& ZOrder();
void BringToTop(HWND hwnd);
void ScreenChanged();

// The screen as the windows make it up, for tests and new windows; the area
// one fills out with the part of it at (left, top), black off the screen.
void ComposeScreen(Surface* out);
void ComposeScreenArea(int left, int top, Surface* out);
// The same without the windows that `leaveOut` names.
void ComposeScreenArea(int left, int top, Surface* out, bool (*leaveOut)(HWND));

// Paint bookkeeping.
void InvalidateWhole(HWND hwnd, bool erase);
HWND NextWindowToPaint();

// Activation and focus bookkeeping for windows that go away.
void WindowHiddenOrGone(HWND hwnd);
void ForgetFocus(HWND hwnd);
void ActivationLost();
void ActivationGained();
// The top-most window that takes input among those the window owns, as the
// modal dialog over a disabled owner; 0 when none.
HWND EnabledPopupOf(HWND owner);

// Timers of a window that goes away.
void KillWindowTimers(HWND hwnd);
// The time when the next timer falls due, or UINT64_MAX.
uint64_t NextTimerDue();
int LiveTimerCount();
bool TakeDueTimer(MSG* msg, bool remove);

// The posted-message queue.
void PurgeMessagesFor(HWND hwnd);

// A window's place, size, style or visibility changed: drawing targets
// that device contexts keep must be looked up again.
void DrawTargetsChanged();

// Presentation.
// Whether the backend shows, below a window over the whole screen that has
// not been drawn on, what the screen showed (and no other window of ours).
bool ScreenKeptBelow();
bool CoversScreenAsCreated(const Window* w);
void MarkScreenDirty();
void PresentIfDirty();

}  // namespace platform
