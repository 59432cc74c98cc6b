// The help viewer's window: the topic's title in bold, its paragraphs,
// headings and list items word-wrapped below, and a scroll bar of its own
// at the right edge. The keys, the scroll bar and clicks in the upper or
// lower half of the text move through the topic; Esc closes the window, as
// its close box does.
#include "helpviewer.h"

#include <algorithm>

#include "../core/window.h"
#include "control.h"
#include "look.h"

namespace platform::controls {

namespace {

constexpr char ViewerClass[] = "WinHelpViewer";
constexpr DWORD ViewerStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int ViewerWidth = 480, ViewerHeight = 360;
constexpr int Margin = 8;       // around the text
constexpr int ItemIndent = 16;  // a list item's text, right of its bullet
constexpr char Bullet[] = "\x95";
constexpr UINT TextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// A paragraph placed in the topic, in rows counted from the topic's top.
constexpr int TitleBlock = -1;
struct Block {
    int paragraph = TitleBlock;  // index into the topic's paragraphs
    int top = 0;
    int height = 0;
};

struct Viewer {
    HelpTopic topic;
    HFONT textFont = 0;
    HFONT headingFont = 0;
    HFONT titleFont = 0;
    int lineHeight = 16;
    std::vector<Block> blocks;
    int contentHeight = 0;
    int top = 0;  // the topic's first row in view
    look::ScrollPart pressed = look::ScrollPart::None;
    bool dragging = false;
    int dragGrip = 0;  // where the thumb was taken, below its top
};

StateTable<Viewer>& Viewers() {
    static StateTable<Viewer> viewers;
    return viewers;
}

HWND openViewer = 0;

RECT Box(int left, int top, int right, int bottom) {
    return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

RECT ClientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

RECT BarRect(const RECT& client) {
    return Box(std::max<int>(0, client.right - look::ScrollBarWidth), 0, client.right, client.bottom);
}

int TextWidth(const RECT& client) { return std::max(1, BarRect(client).left - 2 * Margin); }

int MaxTop(HWND hwnd, const Viewer& v) { return std::max(0, v.contentHeight - ClientOf(hwnd).bottom); }

int PageStep(HWND hwnd, const Viewer& v) { return std::max(v.lineHeight, ClientOf(hwnd).bottom - v.lineHeight); }

look::ScrollBarLayout BarLayout(HWND hwnd, const Viewer& v) {
    return look::LayoutVScroll(BarRect(ClientOf(hwnd)), v.top, MaxTop(hwnd, v));
}

HFONT MakeFont(int pixels, int weight) {
    return CreateFont(-pixels, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                      "MS Sans Serif");
}

HGDIOBJ FontOf(const Viewer& v, HelpParagraph::Kind kind) {
    return FontOrSystem(kind == HelpParagraph::Kind::Heading ? v.headingFont : v.textFont);
}

int HeightOf(HDC dc, const std::string& text, int width) {
    if (text.empty()) return 0;
    RECT r = Box(0, 0, width, 0);
    return DrawText(dc, text.c_str(), int(text.size()), &r, TextFormat | DT_CALCRECT);
}

// Places the title and the paragraphs for the window's present width. A
// memory DC measures, so that the layout does not depend on the window's own.
void Layout(HWND hwnd, Viewer& v) {
    v.blocks.clear();
    v.contentHeight = 0;
    HDC dc = CreateCompatibleDC(0);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, FontOrSystem(v.textFont));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0) v.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    int width = TextWidth(ClientOf(hwnd));
    int gap = v.lineHeight / 2;
    int y = Margin;

    SelectObject(dc, FontOrSystem(v.titleFont));
    if (int h = HeightOf(dc, v.topic.title, width)) {
        v.blocks.push_back(Block{TitleBlock, y, h});
        y += h + gap;
    }
    for (size_t i = 0; i < v.topic.paragraphs.size(); ++i) {
        const HelpParagraph& p = v.topic.paragraphs[i];
        SelectObject(dc, FontOf(v, p.kind));
        int h = HeightOf(dc, p.text, p.kind == HelpParagraph::Kind::Item ? std::max(1, width - ItemIndent) : width);
        if (h == 0) continue;
        v.blocks.push_back(Block{int(i), y, h});
        y += h + gap;
    }
    v.contentHeight = v.blocks.empty() ? 0 : y - gap + Margin;
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    v.top = std::clamp(v.top, 0, MaxTop(hwnd, v));
}

void ScrollTo(HWND hwnd, Viewer& v, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, v));
    if (top == v.top) return;
    v.top = top;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd, Viewer& v) {
    PaintScope paint(hwnd);
    HDC dc = paint.dc();
    if (!dc) return;
    RECT client = ClientOf(hwnd);
    RECT bar = BarRect(client);
    RECT page = Box(0, 0, bar.left, client.bottom);
    look::FillSolid(dc, page, look::WindowColor);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look::WindowText);
    int width = TextWidth(client);
    for (const Block& b : v.blocks) {
        int y = b.top - v.top;
        if (y + b.height <= 0 || y >= client.bottom) continue;
        bool title = b.paragraph == TitleBlock;
        const HelpParagraph* p = title ? nullptr : &v.topic.paragraphs[size_t(b.paragraph)];
        const std::string& text = title ? v.topic.title : p->text;
        bool item = p && p->kind == HelpParagraph::Kind::Item;
        SelectObject(dc, title ? FontOrSystem(v.titleFont) : FontOf(v, p->kind));
        if (item) TextOut(dc, Margin + 2, y, Bullet, 1);
        RECT r = Box(Margin + (item ? ItemIndent : 0), y, Margin + width, y + b.height);
        DrawText(dc, text.c_str(), int(text.size()), &r, TextFormat);
    }
    look::DrawVScroll(dc, BarLayout(hwnd, v), v.pressed);
}

void KeyDown(HWND hwnd, Viewer& v, WPARAM vk) {
    switch (vk) {
    case VK_UP: ScrollTo(hwnd, v, v.top - v.lineHeight); break;
    case VK_DOWN: ScrollTo(hwnd, v, v.top + v.lineHeight); break;
    case VK_PRIOR: ScrollTo(hwnd, v, v.top - PageStep(hwnd, v)); break;
    case VK_NEXT: ScrollTo(hwnd, v, v.top + PageStep(hwnd, v)); break;
    case VK_HOME: ScrollTo(hwnd, v, 0); break;
    case VK_END: ScrollTo(hwnd, v, MaxTop(hwnd, v)); break;
    case VK_ESCAPE: SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    default: break;
    }
}

POINT PointOf(LPARAM lParam) {
    return POINT{int16_t(LOWORD(DWORD(lParam))), int16_t(HIWORD(DWORD(lParam)))};
}

void ButtonDown(HWND hwnd, Viewer& v, POINT p) {
    RECT client = ClientOf(hwnd);
    if (p.x < BarRect(client).left) {
        // In the text, the upper half pages back and the lower half on.
        int step = PageStep(hwnd, v);
        ScrollTo(hwnd, v, p.y < client.bottom / 2 ? v.top - step : v.top + step);
        return;
    }
    look::ScrollBarLayout bar = BarLayout(hwnd, v);
    look::ScrollPart part = bar.HitTest(p);
    switch (part) {
    case look::ScrollPart::UpArrow: ScrollTo(hwnd, v, v.top - v.lineHeight); break;
    case look::ScrollPart::DownArrow: ScrollTo(hwnd, v, v.top + v.lineHeight); break;
    case look::ScrollPart::PageUp: ScrollTo(hwnd, v, v.top - PageStep(hwnd, v)); break;
    case look::ScrollPart::PageDown: ScrollTo(hwnd, v, v.top + PageStep(hwnd, v)); break;
    case look::ScrollPart::Thumb:
        v.dragging = true;
        v.dragGrip = p.y - bar.thumb.top;
        break;
    case look::ScrollPart::None: return;
    }
    // An arrow shows pressed while the button is held, wherever the mouse goes.
    if (part == look::ScrollPart::UpArrow || part == look::ScrollPart::DownArrow) v.pressed = part;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void MouseMove(HWND hwnd, Viewer& v, POINT p) {
    if (!v.dragging) return;
    int range = MaxTop(hwnd, v);
    ScrollTo(hwnd, v, BarLayout(hwnd, v).PositionForThumb(p.y - v.dragGrip, range));
}

void ButtonUp(HWND hwnd, Viewer& v) {
    if (!v.dragging && v.pressed == look::ScrollPart::None) return;
    v.dragging = false;
    v.pressed = look::ScrollPart::None;
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Create(HWND hwnd) {
    Viewer& v = Viewers().Create(hwnd);
    v.textFont = MakeFont(13, FW_NORMAL);
    v.headingFont = MakeFont(13, FW_BOLD);
    v.titleFont = MakeFont(16, FW_BOLD);
}

void Destroy(HWND hwnd, Viewer& v) {
    if (GetCapture() == hwnd) ReleaseCapture();
    for (HFONT* font : {&v.textFont, &v.headingFont, &v.titleFont}) {
        if (*font) DeleteObject(*font);
        *font = 0;
    }
}

LRESULT CALLBACK HelpViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Create(hwnd);
        return 0;
    }
    Viewer* v = Viewers().Find(hwnd);
    if (!v) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        Destroy(hwnd, *v);
        return 0;
    case WM_NCDESTROY:
        Viewers().Remove(hwnd);
        if (openViewer == hwnd) openViewer = 0;
        return 0;
    case WM_SIZE:
        Layout(hwnd, *v);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *v);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers the whole client area
    case WM_KEYDOWN:
        KeyDown(hwnd, *v, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(hwnd, *v, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, *v, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, *v);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void RegisterViewer() {
    if (FindClass(ViewerClass)) return;
    WNDCLASS wc{};
    // Double-clicks, so that the system menu box closes the window.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = HelpViewerProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = ViewerClass;
    RegisterSystemClass(wc);
}

void ShowTopic(HWND hwnd, const HelpTopic& topic) {
    Viewer* v = Viewers().Find(hwnd);
    if (!v) return;
    v->topic = topic;
    v->top = 0;
    Layout(hwnd, *v);
    SetWindowText(hwnd, v->topic.title.c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

HWND ShowHelpTopic(const HelpTopic& topic) {
    if (HWND hwnd = HelpViewerWindow()) {
        ShowTopic(hwnd, topic);
        BringWindowToTop(hwnd);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        return hwnd;
    }
    RegisterViewer();
    int width = std::min(ViewerWidth, GetSystemMetrics(SM_CXSCREEN));
    int height = std::min(ViewerHeight, GetSystemMetrics(SM_CYSCREEN));
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // No owner: the dialog that asks for help stays usable, and the viewer
    // outlives it until help is quit.
    HWND hwnd = CreateWindowEx(0, ViewerClass, topic.title.c_str(), ViewerStyle, x, y, width, height, 0, 0, 0,
                               nullptr);
    if (!hwnd) return 0;
    openViewer = hwnd;
    ShowTopic(hwnd, topic);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
}

HWND HelpViewerWindow() { return IsWindow(openViewer) ? openViewer : 0; }

const HelpTopic* HelpViewerTopic() {
    Viewer* v = Viewers().Find(HelpViewerWindow());
    return v ? &v->topic : nullptr;
}

void CloseHelpViewer() {
    if (HWND hwnd = HelpViewerWindow()) DestroyWindow(hwnd);
}

}  // namespace platform::controls
