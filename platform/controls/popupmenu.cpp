// A popup menu as the time drew it: white, in the system font, a black
// frame with a shadow under it and to the right, the chosen item dark blue
// with white text, unavailable items grey, a separator a black line, and
// the shortcut after a tab set off to the right.
#include "controls/popupmenu.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/look.h"
#include "controls/shadow.h"
#include "core/class.h"
#include "core/menu.h"
#include "core/sysmenu.h"
#include "core/window.h"

namespace platform::controls {

namespace {

constexpr char MenuClass[] = "#32768";
constexpr int Shadow = ShadowDepth;
constexpr int CheckRoom = 16;  // left of the text, where a check mark goes
constexpr int RightRoom = 16;
constexpr DWORD DoubleClickMs = 500;

// The window whose system menu is open, or 0. TrackSystemMenu sets it for the length of the loop,
// and SystemMenuOpenFor reads it so that the caption can draw its box inverted.
HWND openSystemMenuOf = 0;

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

// A row's place, counted from the top of the menu window.
struct Placed {
    int top = 0, height = 0;
};

// The menu's items as they are laid out in its window.
struct MenuLayout {
    // One entry for each menu item, separators included, so an index into this list is also an
    // index into the menu.
    std::vector<Placed> items;
    int width = 0, height = 0;  // the window, shadow included
    int lineHeight = 16;
};

// Without a tab, find gives npos and substr returns the whole text.
std::string Label(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }

std::string Shortcut(const MenuItem& item) {
    size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

// With format 0 an ampersand is taken as the mnemonic mark and adds no width; DT_NOPREFIX counts
// it as a character.
int TextWidth(HDC dc, const std::string& text, UINT format) {
    if (text.empty()) return 0;
    RECT r = Box(0, 0, 0x7FFF, 0);
    DrawText(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

// Stacks the rows and finds the widest label and the widest shortcut, which become two columns.
// With a line height of 16, an item, a separator and an item are 18, 8 and 18 high and start at 1,
// 19 and 27; y ends at 45 and the height is 46 plus the shadow. Without a DC the layout stays
// empty.
MenuLayout LayOut(const Menu& menu) {
    MenuLayout l;
    HDC dc = CreateCompatibleDC(0);
    if (!dc) return l;
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    l.lineHeight = std::max<int>(tm.tmHeight, 1);
    int labels = 0, shortcuts = 0;
    int y = 1;
    for (const MenuItem& item : menu.items) {
        int h = item.Separator() ? l.lineHeight / 2 : l.lineHeight + 2;
        l.items.push_back(Placed{y, h});
        y += h;
        if (item.Separator()) continue;
        labels = std::max(labels, TextWidth(dc, Label(item), 0));
        shortcuts = std::max(shortcuts, TextWidth(dc, Shortcut(item), DT_NOPREFIX));
    }
    int gap = shortcuts ? 2 * tm.tmAveCharWidth : 0;
    l.width = 1 + CheckRoom + labels + gap + shortcuts + RightRoom + 1 + Shadow;
    l.height = y + 1 + Shadow;
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    return l;
}

// A check mark, seven pixels square, in the room left of the text.
void DrawCheck(HDC dc, int left, int top, COLORREF color) {
    static const char* const rows[] = {"......X", ".....XX", "X...XX.", "XX.XX..", ".XXX...", "..X...."};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == 'X') SetPixel(dc, left + x, top + y, color);
}

// Draws the menu's present items at the places worked out when it opened. The loop stops at the
// shorter of the two lists, since the menu may gain or lose items while it is open.
void Paint(HDC dc, const Menu& menu, const MenuLayout& l, int selected) {
    int right = l.width - Shadow, bottom = l.height - Shadow;
    DrawShadowedFrame(dc, l.width, l.height);
    look::FillSolid(dc, Box(1, 1, right - 1, bottom - 1), look::WindowColor);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu.items.size() && i < l.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const Placed& p = l.items[i];
        if (item.Separator()) {
            look::FillSolid(dc, Box(1, p.top + p.height / 2, right - 1, p.top + p.height / 2 + 1), look::WindowFrame);
            continue;
        }
        bool chosen = int(i) == selected;
        if (chosen) look::FillSolid(dc, Box(1, p.top, right - 1, p.top + p.height), look::Highlight);
        // Grey wins over the highlight colour, so an unavailable item stays grey even on the blue
        // bar.
        COLORREF ink = item.Unavailable() ? look::GrayText : chosen ? look::HighlightText : look::WindowText;
        SetTextColor(dc, ink);
        // The mark is 7 wide and 6 high. In a room of 16 and a row of 18 it starts at x 5 and 6
        // below the top of the row.
        if (item.flags & MF_CHECKED) DrawCheck(dc, 1 + (CheckRoom - 7) / 2, p.top + (p.height - 6) / 2, ink);
        // Label and shortcut share this rectangle, one set left and the other right. They don't
        // collide because LayOut added both column widths and a gap.
        RECT text = Box(1 + CheckRoom, p.top, right - 1 - RightRoom, p.top + p.height);
        std::string label = Label(item), shortcut = Shortcut(item);
        DrawText(dc, label.c_str(), int(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!shortcut.empty())
            DrawText(dc, shortcut.c_str(), int(shortcut.size()), &text,
                     DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (old) SelectObject(dc, old);
}

// What PopupMenuProc needs for painting. The Tracker owns it and changes `selected`, where -1
// means no item.
struct ShownMenu {
    HMENU menu = 0;
    MenuLayout layout;
    int selected = -1;
};

// The menu each open menu window shows.
std::unordered_map<HWND, const ShownMenu*>& Shown() {
    // The pointers are borrowed from the Tracker whose loop is running; the entry goes when the
    // window is destroyed.
    static std::unordered_map<HWND, const ShownMenu*> shown;
    return shown;
}

// The window procedure only paints and keeps the window from being activated. Mouse and keyboard
// are handled in the Tracker's loop before they would get here.
LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;  // the window that opened it stays active
    case WM_ERASEBKGND:
        return 1;  // the corners by the shadow show what lies below
    case WM_NCDESTROY:
        Shown().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even if there is nothing to draw, as otherwise the window
        // would stay invalid and WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        auto found = Shown().find(hwnd);
        const ShownMenu* shown = found == Shown().end() ? nullptr : found->second;
        Menu* m = shown ? FindMenu(shown->menu) : nullptr;
        if (dc && m) Paint(dc, *m, shown->layout, shown->selected);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The loop of one open menu.
class Tracker {
public:
    Tracker(HMENU menu, const MenuRequest& request) : request_(request) {
        shown_.menu = menu;
        openedAt_ = GetTickCount();
    }

    // Runs its own message loop until something is chosen or the menu is dismissed, then destroys
    // the window. The id in the result is set only by Choose.
    MenuChoice Run() {
        Menu* m = FindMenu(shown_.menu);
        if (!m || m->items.empty() || !Open(*m)) return choice_;
        SetCapture(window_);
        MSG msg{};
        while (!done_) {
            if (!GetMessage(&msg, 0, 0, 0)) {
                // WM_QUIT is meant for the program's main loop, so it is posted again before this
                // one ends.
                PostQuitMessage(int(msg.wParam));
                break;
            }
            if (GetActiveWindow() == 0) break;
            // A message filter hook sees each message first; one it claims is not handled here.
            if (CallMsgFilter(&msg, MSGF_MENU)) continue;
            Handle(msg);
            // Handling a message can run any window's code, which may destroy the menu, its window
            // or the owner, or take the capture. All are checked again before the next round.
            if (!IsWindow(window_) || !IsWindow(request_.owner) || GetCapture() != window_ || GetActiveWindow() == 0 ||
                !FindMenu(shown_.menu))
                break;
        }
        // Released only if still held here, so that a capture another window has taken meanwhile
        // is left alone.
        if (GetCapture() == window_) ReleaseCapture();
        if (IsWindow(window_)) DestroyWindow(window_);
        return choice_;
    }

private:
    // Layout, position and first selection are settled before the window exists, so its first
    // painting is already complete.
    bool Open(const Menu& m) {
        shown_.layout = LayOut(m);
        const MenuLayout& l = shown_.layout;
        int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
        int x = request_.at.x, y = request_.at.y;
        if (request_.alignment & TPM_CENTERALIGN)
            x -= l.width / 2;
        else if (request_.alignment & TPM_RIGHTALIGN)
            x -= l.width;
        // On the screen: a menu too low for the space below goes above
        // what it is not to cover.
        if (y + l.height > screenH && request_.avoid.bottom > request_.avoid.top) y = request_.avoid.top - l.height;
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow; a menu larger than the screen starts at 0.
        x = std::clamp(x, 0, std::max(0, screenW - l.width));
        y = std::clamp(y, 0, std::max(0, screenH - l.height));
        if (request_.keyboard) shown_.selected = Step(m, -1, 1);
        window_ = CreateWindowEx(WS_EX_TOPMOST, MenuClass, "", WS_POPUP, x, y, l.width, l.height, request_.owner, 0, 0,
                                 nullptr);
        if (!window_) return false;
        // Must come before the window is shown: UpdateWindow paints at once, and the painting
        // looks the menu up here.
        Shown()[window_] = &shown_;
        ShowWindow(window_, SW_SHOWNA);
        UpdateWindow(window_);
        return true;
    }

    // The next item in direction `dir` from `from` that is no separator.
    // With none selected, the walk starts off the end it moves away from.
    static int Step(const Menu& m, int from, int dir) {
        int n = int(m.items.size());
        // With three items, going up from none starts at 3 and reaches item 2.
        if (from < 0) from = dir > 0 ? -1 : n;
        for (int k = 1; k <= n; ++k) {
            // The second modulo is for going up past the top: from 0 the sum is -1, whose
            // remainder is -1, and adding n gives the last item. Grey items are stopped at too; it
            // is Choose that refuses them.
            int i = ((from + dir * k) % n + n) % n;
            if (!m.items[size_t(i)].Separator()) return i;
        }
        // Reached when every item is a separator, or there are none.
        return -1;
    }

    // Returns early when nothing changes, so that mouse moves within one item cause no repainting.
    // UpdateWindow shows the change at once, without waiting for the loop to fetch a WM_PAINT.
    void Select(int index) {
        if (index == shown_.selected) return;
        shown_.selected = index;
        InvalidateRect(window_, nullptr, FALSE);
        UpdateWindow(window_);
    }

    // Records the item's id and ends the loop. A grey item beeps and leaves the menu open; an
    // index out of range, such as Enter with nothing selected, does nothing.
    void Choose(int index) {
        Menu* m = FindMenu(shown_.menu);
        if (!m || index < 0 || size_t(index) >= m->items.size()) return;
        const MenuItem& item = m->items[size_t(index)];
        // A grey item is chosen by nobody.
        if (item.Separator() || item.Unavailable()) {
            MessageBeep(0);
            return;
        }
        choice_.id = item.id;
        done_ = true;
    }

    // Takes a screen point and gives the index of the row under it, which may be a separator. The
    // frame and the shadow give -1.
    int ItemAt(POINT p) const {
        RECT r;
        GetWindowRect(window_, &r);
        int x = p.x - r.left, y = p.y - r.top;
        const MenuLayout& l = shown_.layout;
        if (x < 1 || x >= l.width - Shadow - 1) return -1;
        for (size_t i = 0; i < l.items.size(); ++i)
            if (y >= l.items[i].top && y < l.items[i].top + l.items[i].height) return int(i);
        return -1;
    }

    // The shadow does not belong to the menu here, so a click on it counts as a click outside.
    bool InMenu(POINT p) const {
        RECT r;
        GetWindowRect(window_, &r);
        r.right = int16_t(r.right - Shadow);
        r.bottom = int16_t(r.bottom - Shadow);
        return PtInRect(&r, p);
    }

    // Grey items pass, as they can be highlighted though not chosen.
    bool Selectable(int index) const {
        Menu* m = FindMenu(shown_.menu);
        return m && index >= 0 && size_t(index) < m->items.size() && !m->items[size_t(index)].Separator();
    }

    void Mouse(const MSG& msg) {
        // The capture brings in positions from outside the window, which can be negative: the word
        // 0xFFF6 must be read as -10, hence the signed casts.
        POINT p{int16_t(LOWORD(DWORD(msg.lParam))), int16_t(HIWORD(DWORD(msg.lParam)))};
        ClientToScreen(msg.hwnd, &p);
        int item = ItemAt(p);
        bool onBox = request_.system && PtInRect(&request_.box, p);
        // The release of the right button chooses only if the caller asked for it.
        bool choosing = msg.message == WM_LBUTTONUP || (request_.rightButton && msg.message == WM_RBUTTONUP);
        switch (msg.message) {
        case WM_MOUSEMOVE:
            // The selection is dropped only when the mouse is dragged out with the left button
            // down. Moving out with no button held, or onto a separator, keeps the last item.
            if (Selectable(item))
                Select(item);
            else if ((GetKeyState(VK_LBUTTON) & 0x8000) && !InMenu(p))
                Select(-1);
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            if (InMenu(p)) {
                if (Selectable(item)) Select(item);
                return;
            }
            // A second click on the box soon after the one that opened the
            // menu is a double-click, which closes the window.
            if (onBox && !request_.keyboard && msg.message != WM_RBUTTONDOWN &&
                GetTickCount() - openedAt_ <= DoubleClickMs)
                choice_.boxDoubleClicked = true;
            done_ = true;  // a click anywhere else closes the menu, and goes no further
            return;
        default:
            break;
        }
        if (!choosing) return;
        // Letting go over the box leaves the menu open, so the click that opened it does not close
        // it again. Letting go inside chooses, and anywhere else closes.
        if (InMenu(p)) {
            if (Selectable(item)) Choose(item);
        } else if (!onBox) {
            // Dragged from the box past the menu and let go.
            done_ = true;
        }
    }

    void Key(const MSG& msg) {
        Menu* m = FindMenu(shown_.menu);
        if (!m) return;
        // Bit 30 says the key was already down. Alt or F10 still held from opening the menu
        // repeats, and those repeats must not close it.
        bool repeat = (DWORD(msg.lParam) & (1u << 30)) != 0;
        switch (msg.wParam) {
        case VK_UP:
            Select(Step(*m, shown_.selected, -1));
            break;
        case VK_DOWN:
            Select(Step(*m, shown_.selected, 1));
            break;
        case VK_HOME:
            // Starting from -1 gives the first item downwards and the last one upwards.
            Select(Step(*m, -1, 1));
            break;
        case VK_END:
            Select(Step(*m, -1, -1));
            break;
        case VK_RETURN:
            Choose(shown_.selected);
            break;
        case VK_ESCAPE:
            done_ = true;
            break;
        case VK_MENU:
        case VK_F10:
            if (!repeat) done_ = true;
            break;
        default:
            break;
        }
    }

    // Finds the next item with the typed letter and chooses it at once. If that item is grey,
    // Choose beeps and the search does not go on to a later one with the same letter.
    void Mnemonic(WPARAM ch) {
        Menu* m = FindMenu(shown_.menu);
        if (!m || ch < 0x20) return;
        char s[2] = {char(ch), 0};
        AnsiUpper(s);
        int n = int(m->items.size());
        for (int k = 1; k <= n; ++k) {
            // The search starts after the selected item and comes to that item last: with item 1
            // of 4 selected the order is 2, 3, 0, 1. With none selected it starts at 0.
            int i = (std::max(shown_.selected, -1) + k + n) % n;
            if (MenuMnemonic(m->items[size_t(i)]) != s[0]) continue;
            Select(i);
            Choose(i);
            return;
        }
    }

    // Mouse and keyboard messages end here and are not dispatched, so no other window reacts to
    // them while the menu is open. Everything else is passed on, which keeps painting and timers
    // going.
    void Handle(const MSG& msg) {
        UINT id = msg.message;
        if (id >= WM_MOUSEFIRST && id <= WM_MOUSELAST) {
            Mouse(msg);
        } else if (id == WM_KEYDOWN || id == WM_SYSKEYDOWN) {
            Key(msg);
        } else if (id == WM_CHAR || id == WM_SYSCHAR) {
            Mnemonic(msg.wParam);
        } else if (id >= WM_KEYFIRST && id <= WM_KEYLAST) {
            // The rest of the keyboard is the menu's while it is open.
        } else {
            DispatchMessage(&msg);
            // The message just dispatched may have repainted a window under the menu.
            ShowBelowShadowCorners(window_);
        }
    }

    MenuRequest request_;
    ShownMenu shown_;
    HWND window_ = 0;
    DWORD openedAt_ = 0;
    bool done_ = false;
    MenuChoice choice_;
};

}  // namespace

// The owner hears of the menu before it is measured, so items it changes in WM_INITMENU or
// WM_INITMENUPOPUP are laid out as changed. The high word of lParam is 1 for the system menu.
MenuChoice TrackMenu(HMENU menu, const MenuRequest& request) {
    if (!FindMenu(menu) || !IsWindow(request.owner)) return MenuChoice{};
    RegisterPopupMenu();
    SendMessage(request.owner, WM_INITMENU, menu, 0);
    SendMessage(request.owner, WM_INITMENUPOPUP, menu, MAKELPARAM(0, request.system ? 1 : 0));
    // The owner may have been destroyed by its own handlers; the menu is looked up again in Run.
    if (!IsWindow(request.owner)) return MenuChoice{};
    return Tracker(menu, request).Run();
}

// The first test keeps a null handle from matching the 0 that stands for no open menu.
bool SystemMenuOpenFor(HWND hwnd) { return hwnd && hwnd == openSystemMenuOf; }

void RegisterPopupMenu() {
    if (FindClass(MenuClass)) return;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupMenuProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = MenuClass;
    RegisterSystemClass(wc);
}

// Opens the menu under the system-menu box and posts what was chosen as WM_SYSCOMMAND. The box is
// repainted twice, after the mark is set and after it is put back, to show it inverted only while
// the menu is open.
void TrackSystemMenu(HWND hwnd, bool byKeyboard) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsTopLevel(w) || !IsWindowVisible(hwnd)) return;
    HMENU menu = SystemMenuOf(hwnd);
    if (!menu) return;
    Insets in = NonClientInsets(w->style, w->exStyle);
    // With the caption and scroll bar styles masked out, the left inset is the width of the frame
    // alone.
    int frame = NonClientInsets(w->style & ~(WS_CAPTION | WS_VSCROLL), w->exStyle).left;
    MenuRequest request;
    request.owner = hwnd;
    request.keyboard = byKeyboard;
    request.system = true;
    // The box in screen coordinates, from inside the frame to the end of the caption. For a window
    // at 100, 50 with a frame of 4 and a top inset of 23 it is 104, 54, 123, 73.
    request.box = RECT{int16_t(w->rect.left + frame), int16_t(w->rect.top + frame), int16_t(w->rect.left + frame + 19),
                       int16_t(w->rect.top + in.top)};
    request.at = POINT{request.box.left, request.box.bottom};
    request.avoid = request.box;
    // Put back afterwards instead of being cleared, since a message handled in the loop may open
    // another system menu inside this one.
    HWND before = openSystemMenuOf;
    openSystemMenuOf = hwnd;
    SendMessage(hwnd, WM_NCPAINT, 0, 0);
    MenuChoice choice = TrackMenu(menu, request);
    openSystemMenuOf = before;
    if (!IsWindow(hwnd)) return;
    SendMessage(hwnd, WM_NCPAINT, 0, 0);
    // The command comes as the menu's other commands come, once the loop
    // that chose it has ended.
    if (choice.boxDoubleClicked)
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (choice.id)
        PostMessage(hwnd, WM_SYSCOMMAND, choice.id, 0);
}

}  // namespace platform::controls

using namespace platform;

// Returns TRUE once the menu and the owner were found valid, even if nothing was chosen. The
// choice reaches the owner as a posted WM_COMMAND, and only if its id is not 0.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    if (!FindMenu(menu) || !IsWindow(owner)) return FALSE;
    controls::MenuRequest request;
    request.owner = owner;
    request.at = POINT{int16_t(x), int16_t(y)};
    request.alignment = int(flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN));
    request.rightButton = (flags & TPM_RIGHTBUTTON) != 0;
    controls::MenuChoice choice = controls::TrackMenu(menu, request);
    if (choice.id && IsWindow(owner)) PostMessage(owner, WM_COMMAND, choice.id, 0);
    return TRUE;
}
