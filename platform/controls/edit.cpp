// The EDIT class, single line: a bounded text buffer with a caret and a
// selection, typed text through WM_CHAR, the editing keys, masking for
// passwords and horizontal scrolling to keep the caret in view.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "controls/classes.h"
#include "controls/control.h"
#include "controls/look.h"
#include "core/window.h"

namespace platform::controls {

namespace {

constexpr int DefaultLimit = 30000;
constexpr int LargestLimit = 0xFFFE;
constexpr int Margin = 2;  // between the border and the text, left and right

// The text of an edit. Whatever memory it gives up is wiped first, so that
// a password leaves no copy behind in freed blocks.
class EditBuffer {
public:
    EditBuffer() = default;
    ~EditBuffer() { Release(); }
    EditBuffer(const EditBuffer&) = delete;
    EditBuffer& operator=(const EditBuffer&) = delete;

    int size() const { return size_; }
    const char* data() const { return data_ ? data_.get() : ""; }
    char* mutableData() { return data_.get(); }

    // Replaces [begin, end) with `length` bytes of `text`; false when the
    // memory for it cannot be had.
    bool Replace(int begin, int end, const char* text, int length) {
        int grown = size_ - (end - begin) + length;
        if ((grown > capacity_ || !data_) && !Reserve(std::max({grown, 16, std::min(capacity_ * 2, LargestLimit)})))
            return false;
        char* d = data_.get();
        std::memmove(d + begin + length, d + end, size_t(size_ - end));
        if (length > 0) std::memcpy(d + begin, text, size_t(length));
        if (grown < size_) explicit_bzero(d + grown, size_t(size_ - grown));
        size_ = grown;
        d[size_] = '\0';
        return true;
    }

private:
    bool Reserve(int capacity) {
        std::unique_ptr<char[]> fresh(new (std::nothrow) char[size_t(capacity) + 1]);
        if (!fresh) return false;
        std::memset(fresh.get(), 0, size_t(capacity) + 1);
        if (data_) std::memcpy(fresh.get(), data_.get(), size_t(size_));
        Release();
        data_ = std::move(fresh);
        capacity_ = capacity;
        return true;
    }
    void Release() {
        if (data_) explicit_bzero(data_.get(), size_t(capacity_) + 1);
        data_.reset();
        capacity_ = 0;
    }

    std::unique_ptr<char[]> data_;
    int size_ = 0;
    int capacity_ = 0;
};

struct EditState {
    EditBuffer text;
    int limit = DefaultLimit;
    int caret = 0;   // where typing goes, and the moving end of the selection
    int anchor = 0;  // the fixed end of the selection
    int first = 0;   // the first character in view
    HFONT font = 0;
    char mask = 0;  // shown for every character of a password
    bool focused = false;
    bool mouseDown = false;

    int selMin() const { return std::min(caret, anchor); }
    int selMax() const { return std::max(caret, anchor); }
};

StateTable<EditState>& States() {
    static StateTable<EditState> states;
    return states;
}

DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

// The width the text may take, with a pixel left for the caret.
int Room(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(0, client.right - 2 * Margin - 1);
}

int ShownWidth(const Measure& measure, const EditState& s, int begin, int end) {
    if (end <= begin) return 0;
    if (s.mask) return measure.Width(&s.mask, 0, 1) * (end - begin);
    return measure.Width(s.text.data(), begin, end);
}

void KeepCaretInView(HWND hwnd, EditState& s) {
    s.first = std::clamp(s.first, 0, s.text.size());
    if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        s.first = 0;
        return;
    }
    Measure measure(s.font);
    int room = Room(hwnd);
    if (s.caret < s.first) s.first = s.caret;
    // Walking back from the caret over what fits costs a line, not the text.
    int pen = 0, i = s.caret;
    while (i > s.first) {
        int w = ShownWidth(measure, s, i - 1, i);
        if (pen + w > room) break;
        pen += w;
        --i;
    }
    if (i > s.first) {
        s.first = i;
        return;
    }
    // Text that got shorter comes back into view from the left.
    int tail = ShownWidth(measure, s, s.first, s.text.size());
    while (s.first > 0 && tail <= room) {
        int w = ShownWidth(measure, s, s.first - 1, s.first);
        if (tail + w > room) break;
        tail += w;
        --s.first;
    }
}

char ConvertCase(DWORD style, char c) {
    auto value = [](LPSTR p) { return char(BYTE(uintptr_t(p))); };
    if (style & ES_UPPERCASE) return value(AnsiUpper(LPSTR(uintptr_t(BYTE(c)))));
    if (style & ES_LOWERCASE) return value(AnsiLower(LPSTR(uintptr_t(BYTE(c)))));
    return c;
}

void ConvertCase(HWND hwnd, EditState& s, int begin, int end) {
    DWORD style = StyleOf(hwnd);
    if (!(style & (ES_UPPERCASE | ES_LOWERCASE))) return;
    char* d = s.text.mutableData();
    for (int i = begin; i < end; ++i) d[i] = ConvertCase(style, d[i]);
}

// The parent hears of every change; it may destroy the edit meanwhile, so
// this comes last.
void Changed(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, EN_UPDATE);
    if (IsWindow(hwnd)) Notify(hwnd, EN_CHANGE);
}

void Refused(HWND hwnd) {
    MessageBeep(0);
    Notify(hwnd, EN_MAXTEXT);
}

void MoveCaret(HWND hwnd, EditState& s, int to, bool extend) {
    s.caret = std::clamp(to, 0, s.text.size());
    if (!extend) s.anchor = s.caret;
    KeepCaretInView(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Typed text replaces the selection, within the limit and, without
// automatic scrolling, within the width of the control.
void Insert(HWND hwnd, EditState& s, char c) {
    int begin = s.selMin(), end = s.selMax();
    if (s.text.size() - (end - begin) + 1 > s.limit) {
        Refused(hwnd);
        return;
    }
    DWORD style = StyleOf(hwnd);
    c = ConvertCase(style, c);
    if (!(style & ES_AUTOHSCROLL)) {
        Measure measure(s.font);
        int added = measure.Width(s.mask ? &s.mask : &c, 0, 1);
        int width = ShownWidth(measure, s, 0, begin) + added + ShownWidth(measure, s, end, s.text.size());
        if (width > Room(hwnd)) {
            Refused(hwnd);
            return;
        }
    }
    if (!s.text.Replace(begin, end, &c, 1)) {
        Notify(hwnd, EN_ERRSPACE);
        return;
    }
    s.caret = s.anchor = begin + 1;
    KeepCaretInView(hwnd, s);
    Changed(hwnd);
}

// Deletes the selection, or else the character before or after the caret.
void Erase(HWND hwnd, EditState& s, bool before) {
    int begin = s.selMin(), end = s.selMax();
    if (begin == end) {
        if (before && begin > 0)
            --begin;
        else if (!before && end < s.text.size())
            ++end;
        else
            return;
    }
    s.text.Replace(begin, end, nullptr, 0);
    s.caret = s.anchor = begin;
    KeepCaretInView(hwnd, s);
    Changed(hwnd);
}

void SetText(HWND hwnd, EditState& s, const char* text) {
    if (!text) text = "";
    int length = int(std::min(std::strlen(text), size_t(s.limit)));
    if (!s.text.Replace(0, s.text.size(), text, length)) {
        Notify(hwnd, EN_ERRSPACE);
        return;
    }
    ConvertCase(hwnd, s, 0, length);
    s.caret = s.anchor = s.first = 0;
}

LRESULT KeyDown(HWND hwnd, EditState& s, WPARAM vk) {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool selection = s.caret != s.anchor;
    switch (vk) {
    case VK_LEFT:
        MoveCaret(hwnd, s, selection && !shift ? s.selMin() : s.caret - 1, shift);
        break;
    case VK_RIGHT:
        MoveCaret(hwnd, s, selection && !shift ? s.selMax() : s.caret + 1, shift);
        break;
    case VK_HOME:
        MoveCaret(hwnd, s, 0, shift);
        break;
    case VK_END:
        MoveCaret(hwnd, s, s.text.size(), shift);
        break;
    case VK_DELETE:
        Erase(hwnd, s, false);
        break;
    }
    return 0;
}

LRESULT Char(HWND hwnd, EditState& s, WPARAM wParam) {
    BYTE c = BYTE(wParam);
    if (c == 0x08) {
        Erase(hwnd, s, true);
        return 0;
    }
    if (c < 0x20 || c == 0x7F) return 0;  // Enter, Tab, Escape and control keys are not text
    Insert(hwnd, s, char(c));
    return 0;
}

// The character boundary nearest to x in client coordinates.
int CharFromX(const EditState& s, int x) {
    x -= Margin;
    if (x < 0) return std::max(0, s.first - 1);
    Measure measure(s.font);
    int pen = 0;
    for (int i = s.first; i < s.text.size(); ++i) {
        int w = ShownWidth(measure, s, i, i + 1);
        if (x < pen + w / 2) return i;
        pen += w;
    }
    return s.text.size();
}

LRESULT Mouse(HWND hwnd, EditState& s, UINT msg, LPARAM lParam) {
    int x = int16_t(LOWORD(DWORD(lParam)));
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!IsWindow(hwnd) || GetFocus() != hwnd) return 0;
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        SetCapture(hwnd);
        s.mouseDown = true;
        MoveCaret(hwnd, s, CharFromX(s, x), shift);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s.mouseDown) MoveCaret(hwnd, s, CharFromX(s, x), true);
        return 0;
    case WM_LBUTTONUP:
        if (s.mouseDown) {
            s.mouseDown = false;
            ReleaseCapture();
        }
        return 0;
    }
    return 0;
}

// Draws text[begin, end) at x and returns the x after it.
int DrawPiece(HDC dc, const EditState& s, const std::string& masked, int begin, int end, int x, int y) {
    if (end <= begin) return x;
    const char* text = s.mask ? masked.c_str() : s.text.data();
    TextOut(dc, x, y, text + begin, end - begin);
    return x + LOWORD(GetTextExtent(dc, text + begin, end - begin));
}

void Paint(HWND hwnd, EditState& s) {
    ControlPaint paint(hwnd, CTLCOLOR_EDIT);
    HDC dc = paint.dc();
    if (!dc) return;
    const RECT& client = paint.client();
    SelectObject(dc, FontOrSystem(s.font));
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, look::GrayText);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int y = std::max(0, (client.bottom - tm.tmHeight) / 2);
    IntersectClipRect(dc, Margin, 0, client.right - Margin, client.bottom);

    std::string masked = s.mask ? std::string(size_t(s.text.size()), s.mask) : std::string();
    int begin = std::max(s.first, s.selMin()), end = std::max(s.first, s.selMax());
    bool showSelection = s.focused && begin < end;
    int x = Margin;
    if (!showSelection) {
        x = DrawPiece(dc, s, masked, s.first, s.text.size(), x, y);
    } else {
        x = DrawPiece(dc, s, masked, s.first, begin, x, y);
        COLORREF ink = SetTextColor(dc, look::HighlightText);
        COLORREF paper = SetBkColor(dc, look::Highlight);
        x = DrawPiece(dc, s, masked, begin, end, x, y);
        SetTextColor(dc, ink);
        SetBkColor(dc, paper);
        DrawPiece(dc, s, masked, end, s.text.size(), x, y);
    }
    if (s.focused && !showSelection && s.caret >= s.first) {
        const char* text = s.mask ? masked.c_str() : s.text.data();
        int cx = Margin + LOWORD(GetTextExtent(dc, text + s.first, s.caret - s.first));
        RECT bar{int16_t(cx), int16_t(y), int16_t(cx + 1), int16_t(y + tm.tmHeight)};
        look::FillSolid(dc, bar, GetTextColor(dc));
    }
}

void Create(HWND hwnd, const CREATESTRUCT* cs) {
    EditState& s = States().Create(hwnd);
    DWORD style = cs ? DWORD(cs->style) : StyleOf(hwnd);
    if (style & ES_PASSWORD) s.mask = '*';
    SetText(hwnd, s, cs ? cs->lpszName : nullptr);
    // The text lives in the edit's own buffer; the copy the window record
    // took at creation goes.
    if (Window* w = FindWindowRecord(hwnd)) {
        if (!w->text.empty()) explicit_bzero(w->text.data(), w->text.size());
        w->text.clear();
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    }
    EditState* s = States().Find(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        States().Remove(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole control
    case WM_SIZE:
        KeepCaretInView(hwnd, *s);
        return 0;
    case WM_KEYDOWN:
        return KeyDown(hwnd, *s, wParam);
    case WM_CHAR:
        return Char(hwnd, *s, wParam);
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return Mouse(hwnd, *s, msg, lParam);
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        if (s->mouseDown && GetCapture() == hwnd) ReleaseCapture();
        s->mouseDown = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETTEXT:
        SetText(hwnd, *s, reinterpret_cast<const char*>(lParam));
        Changed(hwnd);
        return TRUE;
    case WM_GETTEXT: {
        if (!lParam || wParam == 0) return 0;
        int n = std::min(s->text.size(), int(wParam) - 1);
        char* out = reinterpret_cast<char*>(lParam);
        std::memcpy(out, s->text.data(), size_t(n));
        out[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return s->text.size();
    case WM_SETFONT:
        s->font = HFONT(wParam);
        KeepCaretInView(hwnd, *s);
        if (LOWORD(DWORD(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return s->font;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_LIMITTEXT:
        // No limit means the largest one that still bounds the buffer.
        s->limit = wParam == 0 ? LargestLimit : std::min<int>(wParam, LargestLimit);
        return 0;
    case EM_GETSEL:
        return LRESULT(DWORD(MAKELONG(WORD(s->selMin()), WORD(s->selMax()))));
    case EM_SETSEL: {
        WORD start = LOWORD(DWORD(lParam)), end = HIWORD(DWORD(lParam));
        if (start == 0xFFFF) {
            s->anchor = s->caret;  // takes the selection away
        } else {
            s->anchor = std::min<int>(start, s->text.size());
            s->caret = end == 0xFFFF ? s->text.size() : std::min<int>(end, s->text.size());
        }
        KeepCaretInView(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        s->mask = char(BYTE(wParam));
        KeepCaretInView(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterEdit() { RegisterControlClass("EDIT", EditProc); }

}  // namespace platform::controls
