// The LISTBOX class, single selection: items in one column, kept sorted
// with LBS_SORT, selected by mouse and keyboard, and a vertical scroll bar
// in the non-client area that the list box draws and works itself.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/classes.h"
#include "controls/control.h"
#include "controls/dlgdir.h"
#include "controls/look.h"
#include "core/window.h"
#include "core/windowdc.h"

namespace platform::controls {

namespace {

// Insert refuses a new item at this count, so the highest index is 0x7FFE and stays positive when
// ListMessage reads it through int16_t.
constexpr int MaxItems = 0x7FFF;  // indexes are 16-bit
constexpr int TextIndent = 2;
// WM_NCHITTEST returns this code over the bar, and it comes back as wParam of WM_NCLBUTTONDOWN,
// which is how the procedure knows that the press was meant for the bar.
constexpr int HTVSCROLL = 7;
constexpr UINT RepeatTimer = 1;
// In milliseconds: BeginScrollTracking starts the timer with the long delay, and the first
// WM_TIMER replaces it with the short one.
constexpr DWORD FirstRepeatDelay = 400, RepeatDelay = 50;

// WM_VSCROLL codes.
constexpr WPARAM SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                 SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;

using look::ScrollPart;

// One per window, made at WM_CREATE and removed at WM_NCDESTROY. selected is -1 or a valid index,
// and top stays between 0 and MaxTop, so whatever shrinks the list or enlarges the view must clamp
// top again.
struct ListState {
    std::vector<std::string> items;
    int selected = -1;
    int top = 0;
    int itemHeight = 16;
    HFONT font = 0;
    bool focused = false;
    // While this is false, items, selection and top still change, but Redraw invalidates nothing.
    bool redraw = true;
    bool mouseDown = false;  // selecting by dragging in the items
    // The scroll bar part the mouse holds, where the pointer last was in
    // window coordinates, and where it took the thumb.
    ScrollPart tracking = ScrollPart::None;
    POINT pointer{};
    // The distance in pixels from the thumb's top edge to the pointer at the press; TrackScroll
    // uses it for the thumb alone.
    int grab = 0;
};

StateTable<ListState>& States() {
    static StateTable<ListState> states;
    return states;
}

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }
int Count(const ListState& s) { return int(s.items.size()); }

void Redraw(HWND hwnd, const ListState& s) {
    // The scroll bar is drawn with the frame, at the next WM_PAINT.
    if (s.redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

// Counts the rows that fit whole: a client height of 100 with 16-pixel rows gives 6. The result is
// at least 1, so that paging and ShowItem still move in a box lower than one row.
int Visible(HWND hwnd, const ListState& s) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, client.bottom / std::max(1, s.itemHeight));
}

// The highest top that still fills the view, and also the range of the scroll bar: 10 items with 6
// visible rows give 4, and a list that fits gives 0.
int MaxTop(HWND hwnd, const ListState& s) { return std::max(0, Count(s) - Visible(hwnd, s)); }
// A page keeps one row of the old view in sight.
int PageStep(HWND hwnd, const ListState& s) { return std::max(1, Visible(hwnd, s) - 1); }

// The scroll codes and ShowItem pass their wish through here unchecked and rely on the clamp. An
// unchanged top causes no repaint.
void SetTop(HWND hwnd, ListState& s, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, s));
    if (top == s.top) return;
    s.top = top;
    Redraw(hwnd, s);
}

// Scrolls no further than needed. With 6 visible rows and top 0, index 8 sets top to 3, so that
// rows 3 to 8 show and the item is the last whole one.
void ShowItem(HWND hwnd, ListState& s, int index) {
    if (index < 0) return;
    if (index < s.top)
        SetTop(hwnd, s, index);
    else if (index >= s.top + Visible(hwnd, s))
        SetTop(hwnd, s, index - Visible(hwnd, s) + 1);
}

// Selects an item (-1 for none). A change the user made is told to a
// parent that asked for notifications; the parent may destroy the list box
// meanwhile, so this comes last.
void Select(HWND hwnd, ListState& s, int index, bool byUser) {
    // An index out of range clears the selection instead of failing; LB_SETCURSEL notices this by
    // comparing selected with what it asked for.
    if (index < -1 || index >= Count(s)) index = -1;
    // Choosing the selected item again neither scrolls nor notifies, so callers that want it in
    // view call ShowItem first.
    if (index == s.selected) return;
    s.selected = index;
    ShowItem(hwnd, s, index);
    Redraw(hwnd, s);
    if (byUser && (StyleOf(hwnd) & LBS_NOTIFY)) Notify(hwnd, LBN_SELCHANGE);
}

// The first item after `start`, wrapping round, that begins with `prefix`
// without regard to case.
int FindPrefix(const ListState& s, int start, const char* prefix) {
    int n = Count(s);
    if (n == 0) return LB_ERR;
    std::string wanted = prefix ? prefix : "";
    AnsiUpper(wanted.data());
    // A start that is no valid index counts as "before the first item", so the search begins at
    // item 0.
    if (start < -1 || start >= n) start = -1;
    // The start item itself is tried last: with 5 items and start 3 the order is 4, 0, 1, 2, 3. An
    // empty or null prefix matches the first item tried.
    for (int step = 1; step <= n; ++step) {
        const std::string& item = s.items[size_t((start + step) % n)];
        if (item.size() < wanted.size()) continue;
        std::string head = item.substr(0, wanted.size());
        AnsiUpper(head.data());
        if (head == wanted) return (start + step) % n;
    }
    return LB_ERR;
}

// The caller must pass an index from 0 to Count, where Count appends. Null text is stored as an
// empty string.
LRESULT Insert(HWND hwnd, ListState& s, int index, const char* text) {
    if (Count(s) >= MaxItems) {
        Notify(hwnd, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    s.items.insert(s.items.begin() + index, text ? text : "");
    // The selection stays with its item, not with its number: with item 2 selected, an insertion
    // at 2 makes it 3. The value -1 is below every valid index and so stays as it is.
    if (s.selected >= index) ++s.selected;
    Redraw(hwnd, s);
    return index;
}

LRESULT Add(HWND hwnd, ListState& s, const char* text) {
    int index = Count(s);
    if (StyleOf(hwnd) & LBS_SORT) {
        // upper_bound puts a new item behind those that compare equal, so equal texts keep the
        // order in which they were added. The binary search needs items already in lstrcmpi order,
        // and LB_INSERTSTRING goes past this step.
        auto after = std::upper_bound(
            s.items.begin(), s.items.end(), std::string(text ? text : ""),
            [](const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
        index = int(after - s.items.begin());
    }
    return Insert(hwnd, s, index, text);
}

LRESULT Delete(HWND hwnd, ListState& s, int index) {
    if (index < 0 || index >= Count(s)) return LB_ERR;
    s.items.erase(s.items.begin() + index);
    // Deleting the selected item leaves nothing selected and sends no LBN_SELCHANGE; deleting one
    // before it moves the index down with its item.
    if (s.selected == index)
        s.selected = -1;
    else if (s.selected > index)
        --s.selected;
    // MaxTop may have shrunk: with 6 visible rows and top 4, going from 10 items to 9 lowers the
    // limit to 3.
    s.top = std::clamp(s.top, 0, MaxTop(hwnd, s));
    Redraw(hwnd, s);
    return Count(s);
}

// --- The scroll bar -------------------------------------------------------

// The bar in window coordinates. Over a one-pixel border it takes the
// border's place, so that its own frame is the border.
look::ScrollBarLayout ScrollLayout(HWND hwnd, const ListState& s) {
    RECT r;
    GetWindowRect(hwnd, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    Insets in = NonClientInsets(StyleOf(hwnd), DWORD(GetWindowLong(hwnd, GWL_EXSTYLE)));
    // The right inset holds the bar and the border together, so what is left after the bar's width
    // is the border alone. With a border of 1 the bar grows by a pixel at the top, right and
    // bottom; with another width it stays inside the border.
    int frame = in.right - look::ScrollBarWidth;
    int overlap = frame == 1 ? 1 : 0;
    RECT bar{int16_t(width - in.right), int16_t(in.top - overlap), int16_t(width - frame + overlap),
             int16_t(height - in.bottom + overlap)};
    return look::LayoutVScroll(bar, s.top, MaxTop(hwnd, s));
}

// Screen coordinates are packed as signed 16-bit halves; without the int16_t casts, a point left
// of or above the screen's origin would turn into a large positive one.
POINT WindowPointFromScreen(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{int16_t(int16_t(LOWORD(DWORD(lParam))) - r.left), int16_t(int16_t(HIWORD(DWORD(lParam))) - r.top)};
}

// During a capture the mouse messages come in client coordinates, while the bar is laid out in
// window coordinates. Adding the insets makes both comparable, also for points outside the client
// area.
POINT WindowPointFromClient(HWND hwnd, LPARAM lParam) {
    Insets in = NonClientInsets(StyleOf(hwnd), DWORD(GetWindowLong(hwnd, GWL_EXSTYLE)));
    return POINT{int16_t(int16_t(LOWORD(DWORD(lParam))) + in.left), int16_t(int16_t(HIWORD(DWORD(lParam))) + in.top)};
}

void PaintScrollBar(HWND hwnd, const ListState& s) {
    HDC dc = OpenWindowDC(hwnd, true, nullptr);
    if (!dc) return;
    look::ScrollBarLayout layout = ScrollLayout(hwnd, s);
    ScrollPart pressed = ScrollPart::None;
    // A held arrow looks pressed only while the pointer is over it, and comes up again when the
    // pointer slides off.
    if ((s.tracking == ScrollPart::UpArrow || s.tracking == ScrollPart::DownArrow) &&
        layout.HitTest(s.pointer) == s.tracking)
        pressed = s.tracking;
    look::DrawVScroll(dc, layout, pressed);
    ReleaseDC(hwnd, dc);
}

void Scroll(HWND hwnd, ListState& s, WPARAM code, int position) {
    switch (code) {
    case SB_LINEUP:
        SetTop(hwnd, s, s.top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(hwnd, s, s.top + 1);
        break;
    case SB_PAGEUP:
        SetTop(hwnd, s, s.top - PageStep(hwnd, s));
        break;
    case SB_PAGEDOWN:
        SetTop(hwnd, s, s.top + PageStep(hwnd, s));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetTop(hwnd, s, position);
        break;
    case SB_TOP:
        SetTop(hwnd, s, 0);
        break;
    case SB_BOTTOM:
        SetTop(hwnd, s, MaxTop(hwnd, s));
        break;
    // SB_ENDSCROLL lands here, as the position is already set by then.
    default:
        break;
    }
}

// One step of the part the mouse holds, as long as the pointer stays on it.
void ScrollStep(HWND hwnd, ListState& s) {
    // This also ends paging at the right place: once the thumb has moved under the pointer,
    // HitTest gives Thumb instead of PageUp or PageDown and the steps stop, though the timer runs
    // on until the button is released.
    if (ScrollLayout(hwnd, s).HitTest(s.pointer) != s.tracking) return;
    switch (s.tracking) {
    case ScrollPart::UpArrow:
        // The steps go out as WM_VSCROLL messages, so the mouse and a program that sends such
        // messages share one path through Scroll.
        SendMessage(hwnd, WM_VSCROLL, SB_LINEUP, 0);
        break;
    case ScrollPart::DownArrow:
        SendMessage(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    case ScrollPart::PageUp:
        SendMessage(hwnd, WM_VSCROLL, SB_PAGEUP, 0);
        break;
    case ScrollPart::PageDown:
        SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
        break;
    default:
        break;
    }
}

void BeginScrollTracking(HWND hwnd, ListState& s, POINT p) {
    look::ScrollBarLayout layout = ScrollLayout(hwnd, s);
    ScrollPart part = layout.HitTest(p);
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // SetFocus runs other windows' code, which may destroy the list box and with it the state
    // behind s, so nothing in s is touched before this check.
    if (!IsWindow(hwnd) || part == ScrollPart::None) return;
    s.tracking = part;
    s.pointer = p;
    s.grab = p.y - layout.thumb.top;
    // With the capture, later moves and the release reach Mouse even when the pointer has left the
    // bar.
    SetCapture(hwnd);
    // The thumb follows the pointer in TrackScroll and needs neither a first step nor a timer.
    if (part != ScrollPart::Thumb) {
        ScrollStep(hwnd, s);
        SetTimer(hwnd, RepeatTimer, FirstRepeatDelay, nullptr);
    }
    Redraw(hwnd, s);
}

void TrackScroll(HWND hwnd, ListState& s, POINT p) {
    s.pointer = p;
    if (s.tracking == ScrollPart::Thumb) {
        // Subtracting grab keeps the thumb from jumping to the pointer: taken at y 45 with its top
        // at 40, a move to 60 asks for a thumb top of 55.
        int position = ScrollLayout(hwnd, s).PositionForThumb(p.y - s.grab, MaxTop(hwnd, s));
        SendMessage(hwnd, WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(WORD(position), 0));
    }
    Redraw(hwnd, s);
}

void EndScrollTracking(HWND hwnd, ListState& s) {
    ScrollPart part = s.tracking;
    // Cleared before the capture is released and the messages go out, so that a call arriving
    // meanwhile finds no tracking to end a second time.
    s.tracking = ScrollPart::None;
    KillTimer(hwnd, RepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    // The position sent is the present top, so our own Scroll changes nothing here; the message
    // completes the usual sequence of thumb codes.
    if (part == ScrollPart::Thumb) SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(WORD(s.top), 0));
    SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    Redraw(hwnd, s);
}

// --- Input ----------------------------------------------------------------

int ItemAt(const ListState& s, int y) {
    if (y < 0) return -1;
    int index = s.top + y / std::max(1, s.itemHeight);
    return index < Count(s) ? index : -1;
}

LRESULT KeyDown(HWND hwnd, ListState& s, WPARAM vk) {
    int n = Count(s);
    if (n == 0) return 0;
    int current = s.selected;
    int target = current;
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        // With nothing selected, an arrow key in either direction takes the first item. At the
        // ends the clamp below holds the target, so the selection does not wrap round.
        target = current < 0 ? 0 : current - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        target = current < 0 ? 0 : current + 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_PRIOR:
        target = std::max(current, 0) - PageStep(hwnd, s);
        break;
    case VK_NEXT:
        target = std::max(current, 0) + PageStep(hwnd, s);
        break;
    default:
        return 0;
    }
    target = std::clamp(target, 0, n - 1);
    // Select returns early when the target is already selected, so this call brings a selected
    // item back that had been scrolled out of view. It comes first because the parent may destroy
    // the list box during Select.
    ShowItem(hwnd, s, target);
    Select(hwnd, s, target, true);
    return 0;
}

LRESULT Char(HWND hwnd, ListState& s, WPARAM wParam) {
    char typed[2] = {char(BYTE(wParam)), '\0'};
    // The BYTE cast matters where char is signed: letters from 0x80 up, such as umlauts, would
    // otherwise be negative and be dropped with the control characters.
    if (BYTE(typed[0]) < 0x20) return 0;
    // The search starts behind the selected item, so typing the same letter again walks through
    // the items that begin with it and then wraps round.
    int found = FindPrefix(s, s.selected, typed);
    if (found != LB_ERR) Select(hwnd, s, found, true);
    return 0;
}

LRESULT Mouse(HWND hwnd, ListState& s, UINT msg, LPARAM lParam) {
    int y = int16_t(HIWORD(DWORD(lParam)));
    // While a part of the bar is held, the mouse belongs to the bar, and no message gets through
    // to the item selection below.
    if (s.tracking != ScrollPart::None) {
        if (msg == WM_MOUSEMOVE) TrackScroll(hwnd, s, WindowPointFromClient(hwnd, lParam));
        if (msg == WM_LBUTTONUP) EndScrollTracking(hwnd, s);
        return 0;
    }
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!IsWindow(hwnd)) return 0;
        s.mouseDown = true;
        SetCapture(hwnd);
        int index = ItemAt(s, y);
        if (index >= 0) Select(hwnd, s, index, true);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!s.mouseDown || Count(s) == 0) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        // Dragging past an edge scrolls on, one item a movement.
        int index = y < 0 ? s.top - 1 : y >= client.bottom ? s.top + Visible(hwnd, s) : ItemAt(s, y);
        // Inside the client area -1 means the empty space below the last item, which leaves the
        // selection alone. Above the client area, -1 comes from top 0 and is clamped to item 0.
        if (index < 0 && y >= 0) return 0;
        index = std::clamp(index, 0, Count(s) - 1);
        // Below the bottom edge with top 0 and 6 visible rows, the index is 6, so top becomes 1
        // and the new last row is selected; the next movement goes one further.
        ShowItem(hwnd, s, index);
        Select(hwnd, s, index, true);
        return 0;
    }
    case WM_LBUTTONUP:
        if (s.mouseDown) {
            s.mouseDown = false;
            ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        int index = ItemAt(s, y);
        if (index < 0) return 0;
        Select(hwnd, s, index, true);
        // Select may have notified the parent, which may have destroyed the window, hence the
        // check before the second notification.
        if (IsWindow(hwnd) && (StyleOf(hwnd) & LBS_NOTIFY)) Notify(hwnd, LBN_DBLCLK);
        return 0;
    }
    }
    return 0;
}

void Focus(HWND hwnd, ListState& s, bool gained) {
    s.focused = gained;
    if (!gained) {
        // Losing the focus in the middle of a drag ends it here, so that neither the capture nor
        // the repeat timer outlives it.
        if (s.tracking != ScrollPart::None) EndScrollTracking(hwnd, s);
        if (s.mouseDown && GetCapture() == hwnd) ReleaseCapture();
        s.mouseDown = false;
    }
    Redraw(hwnd, s);
    Notify(hwnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// --- Painting ---------------------------------------------------------------

void Paint(HWND hwnd, ListState& s) {
    ControlPaint paint(hwnd, CTLCOLOR_LISTBOX);
    HDC dc = paint.dc();
    if (!dc) return;
    const RECT& client = paint.client();
    SelectObject(dc, FontOrSystem(s.font));
    // Changes the ink for unselected rows; the selected row sets its own highlight colours even in
    // a disabled list box.
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, look::GrayText);
    int h = std::max(1, s.itemHeight);
    for (int i = s.top; i < Count(s); ++i) {
        int y = (i - s.top) * h;
        // Stops at the first row wholly below the client area, so a row that is cut off at the
        // bottom is still drawn.
        if (y >= client.bottom) break;
        RECT row{0, int16_t(y), client.right, int16_t(y + h)};
        RECT text = row;
        text.left = int16_t(TextIndent);
        const std::string& item = s.items[size_t(i)];
        UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (i == s.selected) {
            look::FillSolid(dc, row, look::Highlight);
            // The former colours are kept and put back, so that the rows after the selected one
            // get the ordinary or grayed ink again.
            COLORREF ink = SetTextColor(dc, look::HighlightText);
            COLORREF paper = SetBkColor(dc, look::Highlight);
            DrawText(dc, item.c_str(), int(item.size()), &text, format);
            SetTextColor(dc, ink);
            SetBkColor(dc, paper);
        } else {
            DrawText(dc, item.c_str(), int(item.size()), &text, format);
        }
    }
    if (s.focused) {
        // The focus rectangle marks the selected item, or the top row
        // while nothing is selected.
        int at = s.selected >= 0 ? s.selected : s.top;
        // The extra row admits the one that is partly visible at the bottom, which Visible does
        // not count.
        if (at >= s.top && at < s.top + Visible(hwnd, s) + 1) {
            int y = (at - s.top) * h;
            look::DrawFocus(dc, RECT{0, int16_t(y), client.right, int16_t(y + h)});
        }
    }
}

// --- The window procedure -------------------------------------------------

LRESULT ListMessage(HWND hwnd, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Sign extension turns a wParam of 0xFFFF into -1, which the messages below use for "none",
    // "at the end" or "from the start".
    int index = int16_t(wParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (msg) {
    case LB_ADDSTRING:
        return Add(hwnd, s, text);
    case LB_INSERTSTRING:
        if (index == -1) index = Count(s);
        // An index equal to Count is allowed and appends, unlike in the messages that read an
        // item.
        if (index < 0 || index > Count(s)) return LB_ERR;
        return Insert(hwnd, s, index, text);
    case LB_DELETESTRING:
        return Delete(hwnd, s, index);
    case LB_RESETCONTENT:
        s.items.clear();
        s.selected = -1;
        s.top = 0;
        Redraw(hwnd, s);
        return 0;
    case LB_SETCURSEL:
        Select(hwnd, s, index, false);
        // Clearing the selection with -1 succeeds and yet returns LB_ERR, as Windows does.
        return s.selected == index && index >= 0 ? index : LB_ERR;
    case LB_GETCURSEL:
        return s.selected >= 0 ? s.selected : LB_ERR;
    case LB_GETSEL:
        if (index < 0 || index >= Count(s)) return LB_ERR;
        return index == s.selected ? 1 : 0;
    case LB_GETTEXT:
        if (index < 0 || index >= Count(s) || !lParam) return LB_ERR;
        // Copies the terminating zero too, so the caller's buffer must hold the length from
        // LB_GETTEXTLEN plus one byte; the size is not checked here.
        std::memcpy(reinterpret_cast<char*>(lParam), s.items[size_t(index)].c_str(), s.items[size_t(index)].size() + 1);
        return LRESULT(s.items[size_t(index)].size());
    case LB_GETTEXTLEN:
        if (index < 0 || index >= Count(s)) return LB_ERR;
        return LRESULT(s.items[size_t(index)].size());
    case LB_GETCOUNT:
        return Count(s);
    case LB_FINDSTRING:
        return FindPrefix(s, index, text);
    case LB_SELECTSTRING: {
        int found = FindPrefix(s, index, text);
        if (found != LB_ERR) Select(hwnd, s, found, false);
        return found;
    }
    case LB_GETTOPINDEX:
        return s.top;
    case LB_DIR:
        return AddDirEntries(hwnd, text, wParam);
    default:
        return LB_ERR;  // multiple selection is not offered
    }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        ListState& s = States().Create(hwnd);
        s.itemHeight = Measure(0).LineHeight();
        s.redraw = !(StyleOf(hwnd) & LBS_NOREDRAW);
        return 0;
    }
    ListState* s = States().Find(hwnd);
    // Messages that arrive before WM_CREATE or after WM_NCDESTROY find no state and get the
    // default treatment.
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRING) return ListMessage(hwnd, *s, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        States().Remove(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole control
    case WM_NCPAINT:
        // The default frame must come first, because the bar may cover one pixel of the border.
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (StyleOf(hwnd) & WS_VSCROLL) PaintScrollBar(hwnd, *s);
        return 0;
    case WM_NCHITTEST: {
        if (StyleOf(hwnd) & WS_VSCROLL) {
            POINT p = WindowPointFromScreen(hwnd, lParam);
            look::ScrollBarLayout layout = ScrollLayout(hwnd, *s);
            if (PtInRect(&layout.bar, p)) return HTVSCROLL;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_NCLBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and is handled like the first, so
    // rapid clicks on an arrow are not lost.
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTVSCROLL) BeginScrollTracking(hwnd, *s, WindowPointFromScreen(hwnd, lParam));
        return 0;
    case WM_TIMER:
        if (wParam == RepeatTimer && s->tracking != ScrollPart::None) {
            // Setting a timer with the same number replaces the running one, which changes the
            // first long delay into the short repeat rate.
            SetTimer(hwnd, RepeatTimer, RepeatDelay, nullptr);
            ScrollStep(hwnd, *s);
        }
        return 0;
    case WM_VSCROLL:
        Scroll(hwnd, *s, wParam, int16_t(LOWORD(DWORD(lParam))));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return Mouse(hwnd, *s, msg, lParam);
    case WM_KEYDOWN:
        return KeyDown(hwnd, *s, wParam);
    case WM_CHAR:
        return Char(hwnd, *s, wParam);
    case WM_SETFOCUS:
        Focus(hwnd, *s, true);
        return 0;
    case WM_KILLFOCUS:
        Focus(hwnd, *s, false);
        return 0;
    case WM_SIZE:
        s->top = std::clamp(s->top, 0, MaxTop(hwnd, *s));
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETREDRAW:
        s->redraw = wParam != 0;
        Redraw(hwnd, *s);
        return 0;
    case WM_SETFONT:
        s->font = HFONT(wParam);
        // The new row height must be in place before the clamp, since MaxTop divides by it. The
        // font handle is merely stored; the list box does not delete it.
        s->itemHeight = Measure(s->font).LineHeight();
        s->top = std::clamp(s->top, 0, MaxTop(hwnd, *s));
        if (LOWORD(DWORD(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return s->font;
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave the arrow keys and typed characters to the list box
        // instead of using them to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// Without CS_DBLCLKS the window would get a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK, and
// LBN_DBLCLK would not be sent.
void RegisterListBox() { RegisterControlClass("LISTBOX", ListBoxProc, CS_DBLCLKS); }

}  // namespace platform::controls
