// The help viewer's window: the button bar at the top, the topic's page
// below it with its title in bold and its paragraphs word-wrapped, and a
// scroll bar of its own at the right edge.
//
// The keys, the scroll bar and clicks in the upper or lower half of the
// page move through the topic; Tab and Shift+Tab choose a hotspot and
// Enter follows it, as a click on it does; the buttons' letters press
// them; Esc closes the window, as its system menu does.
#include "controls/helpviewer.h"

#include <algorithm>
#include <cstdio>

#include "base/platformini.h"
#include "controls/control.h"
#include "controls/helpdialogs.h"
#include "controls/helppopup.h"
#include "controls/helptext.h"
#include "controls/look.h"
#include "core/class.h"
#include "core/window.h"

namespace platform::controls {

const char HelpSection[] = "Help";
const char HelpPlaceKey[] = "Window";

namespace {

constexpr char ViewerClass[] = "WinHelpViewer";
constexpr DWORD ViewerStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr int ViewerWidth = 480, ViewerHeight = 360;
constexpr int Margin = 8;  // round the text
constexpr int MinPageHeight = 80;
constexpr size_t MaxBack = 100;    // steps "Zurück" can take
constexpr size_t MaxHistory = 40;  // topics "Bisher" lists
constexpr char MissingTopicText[] = "Dieses Thema ist in der Hilfedatei nicht vorhanden.";
constexpr char ViewerCaption[] = "Hilfe";

struct Viewer {
    std::shared_ptr<const HelpFile> file;
    const HelpTopic* topic = nullptr;
    HelpFonts fonts;
    HelpLayout layout;
    int top = 0;  // the topic's first row in view
    int focused = -1;
    std::vector<DWORD> back;
    std::vector<DWORD> history;  // the newest last
    int pressedButton = -1;      // held down with the mouse
    bool buttonUnder = false;    // and the pointer over it
    int pressedHotspot = -1;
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

HelpBar BarOf(HWND hwnd, const Viewer& v) {
    HelpBar bar = LayOutHelpBar(ClientOf(hwnd).right);
    auto enable = [&](HelpButton b, bool on) { bar.enabled[size_t(b)] = on; };
    const HelpFile* f = v.file.get();
    enable(HelpButton::Contents, f && f->Contents());
    enable(HelpButton::Search, f && !f->Keywords().empty());
    enable(HelpButton::Back, !v.back.empty());
    enable(HelpButton::History, !v.history.empty());
    enable(HelpButton::Previous, f && v.topic && f->Browse(*v.topic, -1));
    enable(HelpButton::Next, f && v.topic && f->Browse(*v.topic, 1));
    return bar;
}

int BarBottom(HWND hwnd) { return LayOutHelpBar(ClientOf(hwnd).right).band.bottom; }

RECT ScrollRect(HWND hwnd) {
    RECT c = ClientOf(hwnd);
    return Box(std::max<int>(0, c.right - look::ScrollBarWidth), BarBottom(hwnd), c.right, c.bottom);
}

RECT PageRect(HWND hwnd) {
    RECT c = ClientOf(hwnd);
    return Box(0, BarBottom(hwnd), ScrollRect(hwnd).left, std::max<int>(c.bottom, BarBottom(hwnd)));
}

int PageHeight(HWND hwnd) {
    RECT p = PageRect(hwnd);
    return p.bottom - p.top;
}

int TextWidth(HWND hwnd) { return std::max(1, PageRect(hwnd).right - 2 * Margin); }

int LineHeight(const Viewer& v) { return Measure(FontOrSystem(v.fonts.text)).LineHeight(); }

int MaxTop(HWND hwnd, const Viewer& v) { return std::max(0, v.layout.height + 2 * Margin - PageHeight(hwnd)); }

int PageStep(HWND hwnd, const Viewer& v) { return std::max(LineHeight(v), PageHeight(hwnd) - LineHeight(v)); }

look::ScrollBarLayout ScrollLayout(HWND hwnd, const Viewer& v) {
    return look::LayoutVScroll(ScrollRect(hwnd), v.top, MaxTop(hwnd, v));
}

// Where the topic's (0, 0) lies in the client area.
POINT TopicOrigin(HWND hwnd, const Viewer& v) {
    return POINT{int16_t(Margin), int16_t(PageRect(hwnd).top + Margin - v.top)};
}

HFONT MakeFont(int pixels, int weight) {
    return CreateFont(-pixels, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                      "MS Sans Serif");
}

void Layout(HWND hwnd, Viewer& v) {
    v.layout = v.topic ? LayOutTopic(*v.topic, v.fonts, TextWidth(hwnd), true) : HelpLayout{};
    v.top = std::clamp(v.top, 0, MaxTop(hwnd, v));
    if (v.focused >= int(v.layout.links.size())) v.focused = -1;
}

void ScrollTo(HWND hwnd, Viewer& v, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, v));
    if (top == v.top) return;
    v.top = top;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// ---- the place in the settings ------------------------------------------

// The window no smaller than the whole button bar and a few lines of text.
POINT SmallestSize() {
    Insets in = NonClientInsets(ViewerStyle, 0);
    int bar = LayOutHelpBar(0).band.bottom;
    return POINT{int16_t(HelpBarWidth() + in.left + in.right), int16_t(bar + MinPageHeight + in.top + in.bottom)};
}

// A place from the settings that puts the whole window on the screen,
// within the viewer's smallest size, or false.
bool StoredPlace(RECT* out) {
    std::string value = PlatformSetting(HelpSection, HelpPlaceKey, "");
    int x = 0, y = 0, w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(value.c_str(), "%d,%d,%d,%d%c", &x, &y, &w, &h, &rest) != 4) return false;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    POINT least = SmallestSize();
    if (w < least.x || h < least.y || w > screenW || h > screenH) return false;
    if (x < 0 || y < 0 || x + w > screenW || y + h > screenH) return false;
    *out = Box(x, y, x + w, y + h);
    return true;
}

void StorePlace(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    char value[64];
    std::snprintf(value, sizeof value, "%d,%d,%d,%d", r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (PlatformSetting(HelpSection, HelpPlaceKey, "") != value) WritePlatformSetting(HelpSection, HelpPlaceKey, value);
}

// ---- going from topic to topic ------------------------------------------

void Remember(std::vector<DWORD>& list, DWORD context, size_t most) {
    if (!list.empty() && list.back() == context) return;
    list.push_back(context);
    if (list.size() > most) list.erase(list.begin());
}

void Show(HWND hwnd, Viewer& v, const HelpTopic& topic) {
    v.topic = &topic;
    v.top = 0;
    v.focused = -1;
    Remember(v.history, topic.context, MaxHistory);
    Layout(hwnd, v);
    SetWindowText(hwnd, topic.title.empty() ? ViewerCaption : topic.title.c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Goes to a topic, one step back from the one shown; says so when the file
// has none of the number.
void GoTo(HWND hwnd, Viewer& v, DWORD context) {
    const HelpTopic* t = v.file ? v.file->Find(context) : nullptr;
    if (!t) {
        MessageBox(hwnd, MissingTopicText, ViewerCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (v.topic && t != v.topic) Remember(v.back, v.topic->context, MaxBack);
    if (t != v.topic) Show(hwnd, v, *t);
}

void GoBack(HWND hwnd, Viewer& v) {
    while (!v.back.empty()) {
        DWORD context = v.back.back();
        v.back.pop_back();
        if (const HelpTopic* t = v.file ? v.file->Find(context) : nullptr) {
            Show(hwnd, v, *t);
            return;
        }
    }
}

void Popup(HWND hwnd, Viewer& v, int hotspot) {
    const HelpHotspot& h = v.layout.links[size_t(hotspot)];
    const HelpTopic* t = v.file ? v.file->Find(h.link.context) : nullptr;
    if (!t) {
        MessageBox(hwnd, MissingTopicText, ViewerCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Under the hotspot's last box, on the screen.
    RECT under = h.boxes.empty() ? RECT{} : h.boxes.back();
    POINT origin = TopicOrigin(hwnd, v);
    OffsetRect(&under, origin.x, origin.y);
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);
    OffsetRect(&under, corner.x, corner.y);
    ShowHelpPopup(hwnd, *t, v.fonts, under, std::max(TextWidth(hwnd), 200));
}

void Follow(HWND hwnd, Viewer& v, int hotspot) {
    if (hotspot < 0 || size_t(hotspot) >= v.layout.links.size()) return;
    if (v.layout.links[size_t(hotspot)].link.kind == HelpLink::Kind::Popup)
        Popup(hwnd, v, hotspot);
    else
        GoTo(hwnd, v, v.layout.links[size_t(hotspot)].link.context);
}

// Whether the viewer outlived a dialog it ran: help may be quit meanwhile,
// from the dialog that asked for it.
bool Outlived(HWND hwnd, const Viewer& v) { return Viewers().Find(hwnd) == &v; }

void Press(HWND hwnd, Viewer& v, int button) {
    HelpBar bar = BarOf(hwnd, v);
    if (button < 0 || button >= HelpButtonCount || !bar.enabled[size_t(button)]) return;
    std::shared_ptr<const HelpFile> file = v.file;  // kept while a dialog runs
    const HelpFile* f = file.get();
    switch (HelpButton(button)) {
    case HelpButton::Contents:
        GoTo(hwnd, v, f->Contents()->context);
        break;
    case HelpButton::Search:
        if (const HelpTopic* t = RunHelpSearch(hwnd, *f); t && Outlived(hwnd, v)) GoTo(hwnd, v, t->context);
        break;
    case HelpButton::Back:
        GoBack(hwnd, v);
        break;
    case HelpButton::History: {
        std::vector<std::string> titles;
        std::vector<DWORD> contexts(v.history.rbegin(), v.history.rend());
        for (DWORD c : contexts) {
            const HelpTopic* t = f->Find(c);
            titles.push_back(t ? t->title : std::string());
        }
        int chosen = RunHelpHistory(hwnd, titles);
        if (chosen >= 0 && size_t(chosen) < contexts.size() && Outlived(hwnd, v))
            GoTo(hwnd, v, contexts[size_t(chosen)]);
        break;
    }
    case HelpButton::Previous:
    case HelpButton::Next:
        if (const HelpTopic* t = f->Browse(*v.topic, button == int(HelpButton::Next) ? 1 : -1))
            GoTo(hwnd, v, t->context);
        break;
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
}

// ---- painting and input -------------------------------------------------

void Paint(HWND hwnd, Viewer& v) {
    PaintScope paint(hwnd);
    HDC dc = paint.dc();
    if (!dc) return;
    RECT page = PageRect(hwnd);
    look::FillSolid(dc, page, look::WindowColor);
    POINT origin = TopicOrigin(hwnd, v);
    PaintTopic(dc, v.layout, v.fonts, origin.x, origin.y, page, v.focused);
    // The bar goes over whatever of the text scrolled up behind it.
    PaintHelpBar(dc, BarOf(hwnd, v), v.buttonUnder ? v.pressedButton : -1);
    look::DrawVScroll(dc, ScrollLayout(hwnd, v), v.pressed);
}

// Scrolls the page so that the chosen hotspot shows.
void ShowFocused(HWND hwnd, Viewer& v) {
    if (v.focused < 0) return;
    const auto& boxes = v.layout.links[size_t(v.focused)].boxes;
    if (boxes.empty()) return;
    int first = boxes.front().top + Margin, last = boxes.back().bottom + Margin;
    if (first < v.top)
        ScrollTo(hwnd, v, first - Margin);
    else if (last > v.top + PageHeight(hwnd))
        ScrollTo(hwnd, v, last - PageHeight(hwnd) + Margin);
}

void Tab(HWND hwnd, Viewer& v, bool back) {
    int n = int(v.layout.links.size());
    if (n == 0) return;
    v.focused = v.focused < 0 ? (back ? n - 1 : 0) : (v.focused + (back ? n - 1 : 1)) % n;
    ShowFocused(hwnd, v);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void KeyDown(HWND hwnd, Viewer& v, WPARAM vk) {
    switch (vk) {
    case VK_UP:
        ScrollTo(hwnd, v, v.top - LineHeight(v));
        break;
    case VK_DOWN:
        ScrollTo(hwnd, v, v.top + LineHeight(v));
        break;
    case VK_PRIOR:
        ScrollTo(hwnd, v, v.top - PageStep(hwnd, v));
        break;
    case VK_NEXT:
        ScrollTo(hwnd, v, v.top + PageStep(hwnd, v));
        break;
    case VK_HOME:
        ScrollTo(hwnd, v, 0);
        break;
    case VK_END:
        ScrollTo(hwnd, v, MaxTop(hwnd, v));
        break;
    case VK_TAB:
        Tab(hwnd, v, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        break;
    case VK_RETURN:
        Follow(hwnd, v, v.focused);
        break;
    case VK_ESCAPE:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
}

POINT PointOf(LPARAM lParam) { return POINT{int16_t(LOWORD(DWORD(lParam))), int16_t(HIWORD(DWORD(lParam)))}; }

int HotspotUnder(HWND hwnd, const Viewer& v, POINT p) {
    RECT page = PageRect(hwnd);
    if (!PtInRect(&page, p)) return -1;
    POINT origin = TopicOrigin(hwnd, v);
    return HotspotAt(v.layout, POINT{int16_t(p.x - origin.x), int16_t(p.y - origin.y)});
}

void ButtonDown(HWND hwnd, Viewer& v, POINT p) {
    HelpBar bar = BarOf(hwnd, v);
    if (PtInRect(&bar.band, p)) {
        int button = bar.ButtonAt(p);
        if (button < 0 || !bar.enabled[size_t(button)]) return;
        v.pressedButton = button;
        v.buttonUnder = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    RECT page = PageRect(hwnd);
    if (PtInRect(&page, p)) {
        int hotspot = HotspotUnder(hwnd, v, p);
        if (hotspot >= 0) {
            v.pressedHotspot = hotspot;
            SetCapture(hwnd);
            return;
        }
        // In the text, the upper half pages back and the lower half on.
        int step = PageStep(hwnd, v);
        ScrollTo(hwnd, v, p.y < (page.top + page.bottom) / 2 ? v.top - step : v.top + step);
        return;
    }
    look::ScrollBarLayout scroll = ScrollLayout(hwnd, v);
    look::ScrollPart part = scroll.HitTest(p);
    switch (part) {
    case look::ScrollPart::UpArrow:
        ScrollTo(hwnd, v, v.top - LineHeight(v));
        break;
    case look::ScrollPart::DownArrow:
        ScrollTo(hwnd, v, v.top + LineHeight(v));
        break;
    case look::ScrollPart::PageUp:
        ScrollTo(hwnd, v, v.top - PageStep(hwnd, v));
        break;
    case look::ScrollPart::PageDown:
        ScrollTo(hwnd, v, v.top + PageStep(hwnd, v));
        break;
    case look::ScrollPart::Thumb:
        v.dragging = true;
        v.dragGrip = p.y - scroll.thumb.top;
        break;
    case look::ScrollPart::None:
        return;
    }
    // An arrow shows pressed while the button is held, wherever the mouse goes.
    if (part == look::ScrollPart::UpArrow || part == look::ScrollPart::DownArrow) v.pressed = part;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void MouseMove(HWND hwnd, Viewer& v, POINT p) {
    if (v.pressedButton >= 0) {
        bool under = BarOf(hwnd, v).ButtonAt(p) == v.pressedButton;
        if (under != v.buttonUnder) {
            v.buttonUnder = under;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return;
    }
    if (!v.dragging) return;
    ScrollTo(hwnd, v, ScrollLayout(hwnd, v).PositionForThumb(p.y - v.dragGrip, MaxTop(hwnd, v)));
}

void ButtonUp(HWND hwnd, Viewer& v, POINT p) {
    int button = v.buttonUnder ? v.pressedButton : -1;
    int hotspot = v.pressedHotspot >= 0 && HotspotUnder(hwnd, v, p) == v.pressedHotspot ? v.pressedHotspot : -1;
    bool held = v.dragging || v.pressed != look::ScrollPart::None || v.pressedButton >= 0 || v.pressedHotspot >= 0;
    v.dragging = false;
    v.pressed = look::ScrollPart::None;
    v.pressedButton = -1;
    v.buttonUnder = false;
    v.pressedHotspot = -1;
    if (!held) return;
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    // What the press chose runs once the mouse is free again: it may open
    // a dialog or a pop-up of its own.
    if (button >= 0)
        Press(hwnd, v, button);
    else if (hotspot >= 0)
        Follow(hwnd, v, hotspot);
}

// A button's letter, with Alt or alone.
void Character(HWND hwnd, Viewer& v, WPARAM ch) {
    int button = HelpButtonForKey(char(ch));
    if (button >= 0) Press(hwnd, v, button);
}

void Create(HWND hwnd) {
    Viewer& v = Viewers().Create(hwnd);
    v.fonts.text = MakeFont(14, FW_NORMAL);
    v.fonts.bold = MakeFont(14, FW_BOLD);
    v.fonts.title = MakeFont(17, FW_BOLD);
}

void Destroy(HWND hwnd, Viewer& v) {
    if (GetCapture() == hwnd) ReleaseCapture();
    StorePlace(hwnd);
    for (HFONT* font : {&v.fonts.text, &v.fonts.bold, &v.fonts.title}) {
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
    case WM_GETMINMAXINFO: {
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = SmallestSize();
        return 0;
    }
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
    case WM_CHAR:
        Character(hwnd, *v, wParam);
        return 0;
    case WM_SYSCHAR:
        if (HelpButtonForKey(char(wParam)) < 0) return DefWindowProc(hwnd, msg, wParam, lParam);
        Character(hwnd, *v, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(hwnd, *v, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, *v, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, *v, PointOf(lParam));
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void RegisterViewer() {
    if (FindClass(ViewerClass)) return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = HelpViewerProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = ViewerClass;
    RegisterSystemClass(wc);
}

// The place the settings keep, or the default size in the middle of the
// screen.
RECT FirstPlace() {
    RECT r;
    if (StoredPlace(&r)) return r;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int width = std::min(ViewerWidth, screenW), height = std::min(ViewerHeight, screenH);
    int x = (screenW - width) / 2, y = (screenH - height) / 2;
    return Box(x, y, x + width, y + height);
}

}  // namespace

HWND ShowHelp(std::shared_ptr<const HelpFile> file, DWORD context) {
    const HelpTopic* topic = file ? file->Find(context) : nullptr;
    if (!topic) return 0;
    HWND hwnd = HelpViewerWindow();
    if (!hwnd) {
        RegisterViewer();
        RECT r = FirstPlace();
        // No owner: the dialog that asks for help stays usable, and the
        // viewer outlives it until help is quit.
        hwnd = CreateWindowEx(0, ViewerClass, topic->title.c_str(), ViewerStyle, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, 0, 0, 0, nullptr);
        if (!hwnd) return 0;
        openViewer = hwnd;
    }
    Viewer* v = Viewers().Find(hwnd);
    if (!v) return 0;
    if (v->file != file) {
        // Another file: the way back led through topics it does not have.
        v->back.clear();
        v->history.clear();
        v->topic = nullptr;
        v->file = std::move(file);
        topic = v->file->Find(context);
    }
    if (v->topic && v->topic != topic) Remember(v->back, v->topic->context, MaxBack);
    // Asked for again, a topic starts again from its top.
    Show(hwnd, *v, *topic);
    BringWindowToTop(hwnd);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
}

HWND HelpViewerWindow() { return IsWindow(openViewer) ? openViewer : 0; }

const HelpTopic* HelpViewerTopic() {
    Viewer* v = Viewers().Find(HelpViewerWindow());
    return v ? v->topic : nullptr;
}

void CloseHelpViewer() {
    if (HWND hwnd = HelpViewerWindow()) DestroyWindow(hwnd);
}

HelpViewerState InspectHelpViewer() {
    HelpViewerState s;
    HWND hwnd = HelpViewerWindow();
    Viewer* v = Viewers().Find(hwnd);
    if (!v) return s;
    s.bar = BarOf(hwnd, *v);
    s.page = PageRect(hwnd);
    s.scrollBar = ScrollRect(hwnd);
    POINT origin = TopicOrigin(hwnd, *v);
    for (const HelpHotspot& h : v->layout.links) {
        s.links.push_back(h.link);
        std::vector<RECT> boxes = h.boxes;
        for (RECT& r : boxes) OffsetRect(&r, origin.x, origin.y);
        s.boxes.push_back(boxes);
    }
    s.focused = v->focused;
    s.top = v->top;
    s.height = v->layout.height;
    s.cut = v->layout.cut;
    s.back = v->back;
    s.history.assign(v->history.rbegin(), v->history.rend());
    return s;
}

}  // namespace platform::controls
