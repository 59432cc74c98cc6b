// Windows: creation, destruction, the window record's fields and geometry.
#include "core/window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/counters.h"
#include "base/faults.h"
#include "core/backend.h"
#include "core/class.h"
#include "core/focus.h"
#include "core/message.h"
#include "core/paint.h"
#include "core/present.h"
#include "core/sysmenu.h"
#include "core/systemcontrols.h"
#include "core/timer.h"
#include "core/windowdc.h"
#include "win16.h"

namespace platform {

namespace {

// One slot for every 16-bit value, so a handle is itself the index of its record.
constexpr size_t TableSize = 0x10000;

// Owns the window records: emptying a slot deletes the Window, and every plain pointer to it dies
// with it. The live count leaves out the desktop window, which Desktop makes without counting it.
struct WindowTable {
    std::vector<std::unique_ptr<Window>> slots = std::vector<std::unique_ptr<Window>>(TableSize);
    uint16_t next = 2;  // 1 is the desktop window
    int live = 0;
};

WindowTable& Table() {
    static WindowTable table;
    return table;
}

// Handles are given out in a circle rather than from the lowest free slot, so the number of a
// destroyed window is not reused at once. After 0xFFFF the counter wraps to 0 and is set back to
// 2, as 0 means no window and 1 is the desktop. Returns 0 when a whole turn finds no free slot.
HWND NewHandle() {
    auto& t = Table();
    for (size_t tries = 0; tries < TableSize; ++tries) {
        uint16_t h = t.next++;
        if (t.next == 0) t.next = 2;
        if (h >= 2 && !t.slots[h]) return h;
    }
    return 0;
}

// The z-order from bottom to top: the last entry is the top-most window. ShowWindow puts a window
// in when it is shown and takes it out when it is hidden, so a window not yet shown is not listed.
std::vector<HWND>& TopLevels() {
    static std::vector<HWND> order;
    return order;
}

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Makes the desktop record at first use and reads the screen size anew on each call, so its
// rectangle follows a change of the screen.
Window& Desktop() {
    auto& t = Table();
    if (!t.slots[1]) {
        static WindowClass desktopClass{"#32769", {}, true};
        desktopClass.wc.lpfnWndProc = DesktopProc;
        auto w = std::make_unique<Window>();
        w->handle = 1;
        w->cls = &desktopClass;
        w->proc = DesktopProc;
        w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        t.slots[1] = std::move(w);
    }
    Window& d = *t.slots[1];
    int width = 0, height = 0;
    CurrentBackend().screenSize(&width, &height);
    d.rect = RECT{0, 0, int16_t(width), int16_t(height)};
    return d;
}

// Follows the whole chain of owners, so the pop-up of a pop-up counts too. A window does not own
// itself.
bool IsOwnedBy(HWND hwnd, HWND owner) {
    for (Window* w = FindWindowRecord(hwnd); w && w->owner; w = FindWindowRecord(w->owner))
        if (w->owner == owner) return true;
    return false;
}

// Moves a window to the top of its band, taking out any old entry first so that it is never listed
// twice. The window must have a record, as the pointer is used without a test.
void InsertInZOrder(HWND hwnd) {
    auto& order = TopLevels();
    order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
    Window* w = FindWindowRecord(hwnd);
    bool topmost = w->exStyle & WS_EX_TOPMOST;
    // Owned windows stay above their owners, and the top-most band above
    // everything else. A window owned by a top-most window counts as top-most.
    if (!topmost) {
        for (Window* o = FindWindowRecord(w->owner); o; o = FindWindowRecord(o->owner))
            if (o->exStyle & WS_EX_TOPMOST) topmost = true;
    }
    // A top-most window goes to the very end. Any other goes just below the first top-most window
    // that it does not own: with A at the bottom and a top-most T above, inserting B gives A, B,
    // T.
    auto pos = order.end();
    if (!topmost) {
        pos = std::find_if(order.begin(), order.end(), [&](HWND other) {
            Window* ow = FindWindowRecord(other);
            if (!(ow->exStyle & WS_EX_TOPMOST)) return false;
            return !IsOwnedBy(other, hwnd);
        });
    }
    order.insert(pos, hwnd);
}

}  // namespace

// Returns null for 0 and for a free slot. The pointer holds only until the window is destroyed,
// and a handler may do that during any SendMessage, so callers that go on afterwards look the
// handle up again.
Window* FindWindowRecord(HWND hwnd) {
    if (hwnd == 1) return &Desktop();
    if (hwnd == 0) return nullptr;
    Window* w = Table().slots[hwnd].get();
    return w;
}

bool IsTopLevel(const Window* w) { return w && !(w->style & WS_CHILD) && w->handle != 1; }

// Climbs the parents until it meets a window without WS_CHILD. The desktop does not count as a
// top-level window and gives null.
Window* TopLevelOf(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    while (w && (w->style & WS_CHILD)) w = FindWindowRecord(w->parent);
    return w && w->handle != 1 ? w : nullptr;
}

int LiveWindowCount() { return Table().live; }
[[maybe_unused]] static const bool windowsReported = ReportLiveCount(&LiveCounts::windows, LiveWindowCount);

// The widths of the frame on each side, on which all client geometry here rests. A thick frame
// with caption and vertical scroll bar gives 4 on the left and bottom, 4 + 19 = 23 at the top and
// 4 + 16 = 20 on the right.
Insets NonClientInsets(DWORD style, DWORD exStyle) {
    Insets in;
    int frame = 0;
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME))
        frame = 4;
    else if (style & (WS_BORDER | WS_DLGFRAME))
        frame = 1;
    in.left = in.top = in.right = in.bottom = frame;
    // WS_CAPTION is made up of two bits, WS_BORDER and WS_DLGFRAME; a window with just one of them
    // has a border but no caption.
    if ((style & WS_CAPTION) == WS_CAPTION) in.top += 19;
    if (style & WS_VSCROLL) in.right += 16;
    return in;
}

// Adds up position and frame from the window to its top-level window. A frameless child at (10,10)
// in a window at (100,50) with a thin frame and caption, insets 1 and 20, starts at (111,80).
POINT ClientOriginOnScreen(HWND hwnd) {
    POINT p{0, 0};
    for (Window* w = FindWindowRecord(hwnd); w && w->handle != 1; w = FindWindowRecord(w->parent)) {
        Insets in = NonClientInsets(w->style, w->exStyle);
        p.x += w->rect.left + in.left;
        p.y += w->rect.top + in.top;
        // A top-level window's rectangle is already in screen coordinates, so the sum ends here.
        if (!(w->style & WS_CHILD)) break;
    }
    return p;
}

// Where a child's outer corner lies within the pixels of its top-level window, whose surface
// includes the frame. A child at (10,10) below a thin frame and caption lies at (11,30). A window
// that is no child gives (0,0).
POINT OffsetInTopLevel(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !(w->style & WS_CHILD)) return POINT{0, 0};
    POINT parentClient = ClientOriginOnScreen(w->parent);
    Window* top = TopLevelOf(hwnd);
    return POINT{int16_t(parentClient.x + w->rect.left - top->rect.left),
                 int16_t(parentClient.y + w->rect.top - top->rect.top)};
}

const std::vector<HWND>& ZOrder() { return TopLevels(); }

namespace {
uint64_t drawTargetGeneration = 1;
}

// Raised whenever a window is made, destroyed, shown, hidden, moved or given another style.
// Whoever keeps something worked out from these can compare the number it noted with the present
// one.
void DrawTargetsChanged() { ++drawTargetGeneration; }

uint64_t DrawTargetGeneration() { return drawTargetGeneration; }

void BringToTop(HWND hwnd) {
    Window* w = TopLevelOf(hwnd);
    if (!w) return;
    auto& order = TopLevels();
    // A hidden window is not in the z-order and must not get into it by this way.
    if (std::find(order.begin(), order.end(), w->handle) == order.end()) return;
    InsertInZOrder(w->handle);
    // Its owned windows come along, above it.
    std::vector<HWND> owned;
    // Collected first, because InsertInZOrder changes the list being walked. The list runs from
    // bottom to top, so putting the owned windows back in that order keeps their order among
    // themselves.
    for (HWND h : order)
        if (IsOwnedBy(h, w->handle)) owned.push_back(h);
    for (HWND h : owned) InsertInZOrder(h);
    MarkScreenDirty();
}

void ScreenChanged() {
    // Called for its side effect: it reads the new screen size into the desktop's rectangle.
    Desktop();
    DrawTargetsChanged();
    MarkScreenDirty();
}

}  // namespace platform

using namespace platform;

HWND WINAPI GetDesktopWindow() { return Desktop().handle; }

// Builds the record, enters it in the table and only then sends WM_CREATE, so the handler can
// already use the handle. Returns 0 for an unknown class, a child without a valid parent, a full
// table or a refused WM_CREATE.
HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE instance, void FAR* param) {
    CurrentSystemControls().registerClasses();
    const WindowClass* cls = FindClass(className);
    if (!cls || ShouldFail(Fault::CreateWindow)) return 0;
    if ((style & WS_CHILD) && !FindWindowRecord(parent)) return 0;
    HWND hwnd = NewHandle();
    if (!hwnd) return 0;

    auto record = std::make_unique<Window>();
    Window* w = record.get();
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // The window starts hidden whatever the caller asked. With the bit already set, the ShowWindow
    // at the end would find nothing to change and would neither list the window nor draw it.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    w->text = windowName ? windowName : "";
    w->extra.assign(size_t(std::max(0, cls->wc.cbWndExtra)), 0);
    w->cursor = cls->wc.hCursor;
    // Window coordinates are kept in 16 bits; right and bottom are cut down only after the
    // addition.
    w->rect = RECT{int16_t(x), int16_t(y), int16_t(x + width), int16_t(y + height)};
    if (style & WS_CHILD) {
        w->parent = parent;
        // For a child the menu argument carries its number, which GWW_ID later reads.
        w->id = WORD(menu);
    } else {
        // Without WS_CHILD the parent argument names an owner. If it is itself a child, its
        // top-level window becomes the owner.
        Window* owner = TopLevelOf(parent);
        w->owner = owner ? owner->handle : 0;
    }
    // Ownership passes to the table; w stays valid, as moving the unique_ptr does not move the
    // Window.
    Table().slots[hwnd] = std::move(record);
    ++Table().live;
    DrawTargetsChanged();

    if (w->style & WS_CHILD) {
        // Only top-level windows have pixels of their own. A child is just added at the end of its
        // parent's list, which makes it the upper one among its siblings for WindowFromPoint.
        FindWindowRecord(parent)->children.push_back(hwnd);
    } else {
        // A window that never paints shows what the screen showed under it.
        w->surface = Surface(std::max(width, 0), std::max(height, 0), Surface::Unfilled{});
        w->damage.Resize(w->surface.width, w->surface.height);
        ComposeScreenArea(x, y, &w->surface);
        // Over the whole screen, where the screen shows itself below it, it
        // has nothing to send until it is drawn on.
        if (CoversScreenAsCreated(w) && ScreenKeptBelow()) w->damage.Clear();
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = int16_t(x);
    cs.y = int16_t(y);
    cs.cx = int16_t(width);
    cs.cy = int16_t(height);
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // An answer of -1 refuses the window, which is then taken down by the usual way, with its
    // WM_DESTROY and WM_NCDESTROY.
    if (SendMessage(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The WM_CREATE handler may have destroyed the window itself without answering -1.
    if (!IsWindow(hwnd)) return 0;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, void FAR* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Takes a window down in a fixed order: owned windows, hiding, WM_DESTROY, children, WM_NCDESTROY,
// then what else hangs on the handle, and the record last. Handlers can therefore still use the
// handle in both messages.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || hwnd == 1 || w->destroying) return FALSE;
    // Makes a nested DestroyWindow from one of the handlers below return FALSE. As the slot is
    // emptied only at the end of this function, the record survives the messages and may be looked
    // up without a test.
    w->destroying = true;

    // Owned pop-ups go first, as they cannot outlive their owner.
    std::vector<HWND> owned;
    // The handles are gathered before any is destroyed, since each destruction removes entries
    // from this list.
    for (HWND h : TopLevels())
        if (FindWindowRecord(h)->owner == hwnd) owned.push_back(h);
    for (HWND h : owned) DestroyWindow(h);

    if (w->style & WS_VISIBLE) ShowWindow(hwnd, SW_HIDE);
    ForgetFocus(hwnd);

    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Read after WM_DESTROY, whose handler may have changed the children, and copied, because each
    // child takes itself out of its parent's list.
    std::vector<HWND> children = FindWindowRecord(hwnd)->children;
    for (HWND c : children) DestroyWindow(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    w = FindWindowRecord(hwnd);
    // The clean-up waits until after the last message, so that timers or messages the handlers
    // added go as well. The system menu is found through the record, which must therefore still
    // exist.
    SystemMenuWindowGone(hwnd);
    KillWindowTimers(hwnd);
    PurgeMessagesFor(hwnd);
    ReleaseWindowDCs(hwnd);
    if (w->style & WS_CHILD) {
        if (Window* p = FindWindowRecord(w->parent)) {
            auto& siblings = p->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
            // The parent has to paint the place that the child covered.
            InvalidateRect(w->parent, nullptr, TRUE);
        }
    }
    auto& order = TopLevels();
    order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
    // Deletes the Window; w must not be used from here on.
    Table().slots[hwnd].reset();
    --Table().live;
    DrawTargetsChanged();
    MarkScreenDirty();
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w != nullptr;
}

// A window counts as visible only if every parent up to its top-level window is visible too.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
    for (Window* w = FindWindowRecord(hwnd); w; w = FindWindowRecord(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD)) return TRUE;
    }
    return FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// Finds descendants at any depth, not just direct children. A window is not its own child.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    for (Window* w = FindWindowRecord(hwnd); w && (w->style & WS_CHILD); w = FindWindowRecord(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

// Every command but SW_HIDE shows the window; SW_SHOWNA and SW_SHOWNOACTIVATE do so without
// activating it. The result is whether it was visible before, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || hwnd == 1) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmdShow != SW_HIDE;
    // Showing a visible window sends no messages and repaints nothing here; at most it activates
    // the window.
    if (show == bool(wasVisible)) {
        if (show && !(w->style & WS_CHILD) && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE &&
            !(w->style & WS_DISABLED))
            SetActiveWindow(hwnd);
        return wasVisible;
    }
    // Sent while the style still has the old state. The handler may destroy the window, hence the
    // new lookup.
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    w = FindWindowRecord(hwnd);
    if (!w) return wasVisible;
    DrawTargetsChanged();
    if (show) {
        w->style |= WS_VISIBLE;
        // The window must be in the z-order before it is painted or activated, as presenting and
        // BringToTop only deal with listed windows.
        if (!(w->style & WS_CHILD)) InsertInZOrder(hwnd);
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        // The frame was drawn at once by the message above; the client area and the children only
        // become pending and wait for WM_PAINT.
        InvalidateWhole(hwnd, true);
        if (!(w->style & WS_CHILD) && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE && !(w->style & WS_DISABLED))
            SetActiveWindow(hwnd);
    } else {
        w->style &= ~WS_VISIBLE;
        if (w->style & WS_CHILD) {
            InvalidateRect(w->parent, nullptr, TRUE);
        } else {
            auto& order = TopLevels();
            order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
        }
        WindowHiddenOrGone(hwnd);
    }
    MarkScreenDirty();
    return wasVisible;
}

// Returns whether the window was disabled before. If it already has the wanted state, no message
// is sent and nothing is repainted.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        HWND focus = GetFocus();
        // A disabled window must not keep the keyboard, whether it has the focus itself or one of
        // its descendants does.
        if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(0);
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return wasDisabled;
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    // The text goes through a message, so the window's own procedure decides what to do with it.
    // Null is sent as an empty text.
    SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
    return TRUE;
}

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!IsWindow(hwnd) || !buffer || size <= 0) return 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), (LPARAM)buffer));
}

int WINAPI GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !rect) return;
    if (!(w->style & WS_CHILD)) {
        *rect = w->rect;
        return;
    }
    // A child's rectangle is kept relative to its parent's client area and has to be shifted to
    // the screen.
    POINT origin = ClientOriginOnScreen(w->parent);
    *rect = RECT{int16_t(origin.x + w->rect.left), int16_t(origin.y + w->rect.top), int16_t(origin.x + w->rect.right),
                 int16_t(origin.y + w->rect.bottom)};
}

// The size without the frame, with the origin always at (0,0). A 200x100 window with a thin frame
// and caption has a client area of 198x79, as 20 go at the top and 1 at each other edge. A window
// smaller than its frame gives 0, not a negative size.
void WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !rect) return;
    Insets in = NonClientInsets(w->style, w->exStyle);
    if (hwnd == 1) in = Insets{};
    int width = std::max(0, w->rect.right - w->rect.left - in.left - in.right);
    int height = std::max(0, w->rect.bottom - w->rect.top - in.top - in.bottom);
    *rect = RECT{0, 0, int16_t(width), int16_t(height)};
}

void WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || hwnd == 1) return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Has to be worked out before the rectangle is overwritten; it decides about the new surface,
    // WM_SIZE and the repaint.
    bool resized = (w->rect.right - w->rect.left) != width || (w->rect.bottom - w->rect.top) != height;
    w->rect = RECT{int16_t(x), int16_t(y), int16_t(x + width), int16_t(y + height)};
    DrawTargetsChanged();
    if (!(w->style & WS_CHILD) && resized) {
        // The old pixels stay at the top left, and any space gained is black until it is painted.
        // Children draw on this surface and have none to resize.
        Surface old = std::move(w->surface);
        w->surface = Surface(width, height);
        w->damage.Resize(width, height);
        for (int row = 0; row < std::min(height, old.height); ++row)
            std::copy_n(old.row(row), std::min(width, old.width), w->surface.row(row));
    }
    // WM_MOVE tells where the client area now starts: on the screen, or in
    // the parent's client area.
    Insets in = NonClientInsets(w->style, w->exStyle);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(x + in.left), WORD(y + in.top)));
    if (resized) {
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
    }
    if (repaint || resized) {
        // The handlers of WM_MOVE and WM_SIZE may have destroyed the window.
        w = FindWindowRecord(hwnd);
        if (w && (w->style & WS_VISIBLE)) {
            SendMessage(hwnd, WM_NCPAINT, 0, 0);
            InvalidateWhole(hwnd, true);
        }
        // A child that moved has uncovered a part of its parent, which paints again as a whole.
        if (w && (w->style & WS_CHILD)) InvalidateRect(w->parent, nullptr, TRUE);
    }
    MarkScreenDirty();
}

void WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!point || !IsWindow(hwnd)) return;
    POINT o = ClientOriginOnScreen(hwnd);
    point->x = int16_t(point->x + o.x);
    point->y = int16_t(point->y + o.y);
}

void WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!point || !IsWindow(hwnd)) return;
    POINT o = ClientOriginOnScreen(hwnd);
    point->x = int16_t(point->x - o.x);
    point->y = int16_t(point->y - o.y);
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    // For a window that is no child this gives the owner, which is 0 if it has none.
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (cmd) {
    case GW_OWNER:
        return w->owner;
    case GW_CHILD:
        return w->children.empty() ? 0 : w->children.front();
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        const std::vector<HWND>* list = nullptr;
        std::vector<HWND> topDown;
        if (w->style & WS_CHILD) {
            list = &FindWindowRecord(w->parent)->children;
        } else {
            // The z-order is kept from the bottom up, but GW_HWNDFIRST asks for the top-most
            // window, so it is turned round. Children are taken in the order of their list, the
            // earliest added first.
            topDown.assign(TopLevels().rbegin(), TopLevels().rend());
            list = &topDown;
        }
        if (list->empty()) return 0;
        if (cmd == GW_HWNDFIRST) return list->front();
        if (cmd == GW_HWNDLAST) return list->back();
        auto it = std::find(list->begin(), list->end(), hwnd);
        // A hidden top-level window is not in the z-order and has no neighbours.
        if (it == list->end()) return 0;
        if (cmd == GW_HWNDNEXT) return (it + 1 == list->end()) ? 0 : *(it + 1);
        return it == list->begin() ? 0 : *(it - 1);
    }
    }
    return 0;
}

// Takes the highest window under the point and then goes down into its children, level by level.
// Right and bottom edges lie outside: a window from 10 to 20 holds x 19 but not 20.
HWND WINAPI WindowFromPoint(POINT point) {
    const auto& order = TopLevels();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = FindWindowRecord(*it);
        if (!(w->style & WS_VISIBLE)) continue;
        if (point.x < w->rect.left || point.x >= w->rect.right || point.y < w->rect.top || point.y >= w->rect.bottom)
            continue;
        // The deepest visible child under the point.
        HWND found = *it;
        // Each round looks only at the direct children of the window found so far and ends when
        // none holds the point. Going backwards prefers the child added last where siblings
        // overlap.
        for (bool descended = true; descended;) {
            descended = false;
            Window* f = FindWindowRecord(found);
            POINT origin = ClientOriginOnScreen(found);
            for (auto c = f->children.rbegin(); c != f->children.rend(); ++c) {
                Window* cw = FindWindowRecord(*c);
                if (!(cw->style & WS_VISIBLE)) continue;
                // Children's rectangles are relative to the client area of their parent, so the
                // screen point is brought there first.
                int cx = point.x - origin.x, cy = point.y - origin.y;
                if (cx >= cw->rect.left && cx < cw->rect.right && cy >= cw->rect.top && cy < cw->rect.bottom) {
                    // A group box lets the pointer through to what it frames.
                    if (lstrcmpi(cw->cls->name.c_str(), "BUTTON") == 0 && (cw->style & 0x0F) == 0x07) continue;
                    found = *c;
                    descended = true;
                    break;
                }
            }
        }
        return found;
    }
    return GetDesktopWindow();
}

WORD WINAPI GetWindowWord(HWND hwnd, int index) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_HWNDPARENT:
        return (w->style & WS_CHILD) ? w->parent : w->owner;
    case GWW_ID:
        return w->id;
    }
    // Both bytes must lie within the extra bytes: with 4 of them, index 2 is the last that works,
    // and index 3 gives 0. The copy by memcpy also allows odd indices.
    if (index >= 0 && size_t(index) + 2 <= w->extra.size()) {
        WORD v;
        std::memcpy(&v, &w->extra[size_t(index)], 2);
        return v;
    }
    return 0;
}

WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    // Read before anything is written, as the old value is the result. GWW_HWNDPARENT has no case
    // below, so for it the call only reads.
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
    case GWW_HINSTANCE:
        w->instance = value;
        return old;
    case GWW_ID:
        w->id = value;
        return old;
    }
    if (index >= 0 && size_t(index) + 2 <= w->extra.size()) std::memcpy(&w->extra[size_t(index)], &value, 2);
    return old;
}

LONG WINAPI GetWindowLong(HWND hwnd, int index) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->exStyle);
    }
    // The same test as for words, with four bytes: with 8 extra bytes, index 4 is the last that
    // works.
    if (index >= 0 && size_t(index) + 4 <= w->extra.size()) {
        LONG v;
        std::memcpy(&v, &w->extra[size_t(index)], 4);
        return v;
    }
    return 0;
}

LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        // Only the bits change: no message is sent, nothing is repainted and the z-order stays as
        // it is. Showing or hiding a window properly takes ShowWindow.
        w->style = DWORD(value);
        DrawTargetsChanged();
        return old;
    case GWL_EXSTYLE:
        w->exStyle = DWORD(value);
        DrawTargetsChanged();
        return old;
    }
    if (index >= 0 && size_t(index) + 4 <= w->extra.size()) std::memcpy(&w->extra[size_t(index)], &value, 4);
    return old;
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    BringToTop(hwnd);
    return TRUE;
}
