// SC_MOVE and SC_SIZE in DefWindowProc. The loop reads the input itself
// while the window holds the capture; what is no input (timers, painting,
// posted messages) is dispatched, so that the program goes on around it.
#include "core/movesize.h"

#include <algorithm>
#include <memory>

#include "core/outline.h"
#include "core/window.h"
#include "win16.h"

namespace platform {

namespace {

constexpr int KeyStep = 8;  // pixels an arrow key moves the outline by

enum Edge { Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };

int EdgesOfHit(int hit) {
    switch (hit) {
    case HTLEFT:
        return Left;
    case HTRIGHT:
        return Right;
    case HTTOP:
        return Top;
    case HTTOPLEFT:
        return Top | Left;
    case HTTOPRIGHT:
        return Top | Right;
    case HTBOTTOM:
        return Bottom;
    case HTBOTTOMLEFT:
        return Bottom | Left;
    case HTBOTTOMRIGHT:
        return Bottom | Right;
    default:
        return 0;
    }
}

POINT Clamped(POINT p) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    return POINT{int16_t(std::clamp<int>(p.x, 0, std::max(width - 1, 0))),
                 int16_t(std::clamp<int>(p.y, 0, std::max(height - 1, 0)))};
}

class Tracker {
public:
    Tracker(HWND hwnd, bool sizing, int hit, POINT pressed) : hwnd_(hwnd), sizing_(sizing), keyboard_(hit == 0) {
        GetWindowRect(hwnd, &start_);
        origin_ = now_ = start_;
        edges_ = sizing ? EdgesOfHit(hit) : All;
        LimitsFromWindow();
        Insets in = NonClientInsets(DWORD(GetWindowLong(hwnd, GWL_STYLE)), DWORD(GetWindowLong(hwnd, GWL_EXSTYLE)));
        outline_ = std::make_unique<DragOutline>(hwnd, std::max(in.left, 2));
        // The pointer counts from where the button went down, wherever it
        // has gone since.
        anchor_ = pressed;
        if (keyboard_) {
            // The pointer goes to the middle of the caption, or of the
            // window, and the outline shows at once.
            Insets frame = in;
            int middleY =
                frame.top > frame.left ? start_.top + (frame.left + frame.top) / 2 : (start_.top + start_.bottom) / 2;
            Reanchor(POINT{int16_t((start_.left + start_.right) / 2),
                           int16_t(sizing ? (start_.top + start_.bottom) / 2 : middleY)});
            outline_->Show(now_);
        }
    }

    // True when the window is to go where the outline ended.
    bool Run() {
        SetCapture(hwnd_);
        bool accepted = false;
        MSG msg{};
        for (;;) {
            if (!GetMessage(&msg, 0, 0, 0)) {
                PostQuitMessage(int(msg.wParam));
                break;
            }
            // The program lost the keyboard to another one while the
            // message came.
            if (GetActiveWindow() == 0) break;
            if (CallMsgFilter(&msg, sizing_ ? MSGF_SIZE : MSGF_MOVE)) continue;
            Outcome o = Handle(msg);
            if (o == Outcome::Accept) accepted = true;
            if (o != Outcome::Going) break;
            // The window went, or another took the pointer.
            if (!IsWindow(hwnd_) || GetCapture() != hwnd_ || GetActiveWindow() == 0) break;
        }
        if (GetCapture() == hwnd_) ReleaseCapture();
        outline_.reset();
        return accepted && IsWindow(hwnd_) && !EqualRect(&now_, &origin_);
    }

    const RECT& Result() const { return now_; }

private:
    enum class Outcome { Going, Accept, Cancel };

    void LimitsFromWindow() {
        Insets in = NonClientInsets(DWORD(GetWindowLong(hwnd_, GWL_STYLE)), DWORD(GetWindowLong(hwnd_, GWL_EXSTYLE)));
        MINMAXINFO mm{};
        int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        mm.ptMaxSize = POINT{int16_t(width + 2 * in.left), int16_t(height + 2 * in.left)};
        mm.ptMaxPosition = POINT{int16_t(-in.left), int16_t(-in.left)};
        mm.ptMinTrackSize = POINT{int16_t(100), int16_t(in.top + in.bottom)};
        mm.ptMaxTrackSize = mm.ptMaxSize;
        SendMessage(hwnd_, WM_GETMINMAXINFO, 0, (LPARAM)&mm);
        minSize_ = mm.ptMinTrackSize;
        maxSize_ = POINT{std::max(mm.ptMaxTrackSize.x, mm.ptMinTrackSize.x),
                         std::max(mm.ptMaxTrackSize.y, mm.ptMinTrackSize.y)};
    }

    // The rectangle for the pointer at `p`: the edges that move follow it,
    // the size kept within the window's limits.
    RECT Follow(POINT p) const {
        int dx = p.x - anchor_.x, dy = p.y - anchor_.y;
        if (!sizing_) {
            RECT r = start_;
            OffsetRect(&r, dx, dy);
            return r;
        }
        int left = start_.left, top = start_.top, right = start_.right, bottom = start_.bottom;
        auto fit = [](int moving, int fixed, int sign, int least, int most) {
            int size = std::clamp((moving - fixed) * sign, least, most);
            return fixed + size * sign;
        };
        if (edges_ & Left) left = fit(left + dx, right, -1, minSize_.x, maxSize_.x);
        if (edges_ & Right) right = fit(right + dx, left, 1, minSize_.x, maxSize_.x);
        if (edges_ & Top) top = fit(top + dy, bottom, -1, minSize_.y, maxSize_.y);
        if (edges_ & Bottom) bottom = fit(bottom + dy, top, 1, minSize_.y, maxSize_.y);
        return RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
    }

    void Update(POINT p) {
        RECT r = Follow(Clamped(p));
        if (EqualRect(&r, &now_) && outline_->Shown()) return;
        // A press on the caption that does not move shows no outline.
        if (!outline_->Shown() && EqualRect(&r, &origin_)) return;
        now_ = r;
        outline_->Show(now_);
    }

    // The keyboard moved the outline or chose an edge: the pointer goes
    // where the outline's moving part now is, and counts from there.
    void Reanchor(POINT p) {
        p = Clamped(p);
        SetCursorPos(p.x, p.y);
        GetCursorPos(&anchor_);
        start_ = now_;
    }

    void Arrow(WPARAM vk) {
        int dx = vk == VK_LEFT ? -KeyStep : vk == VK_RIGHT ? KeyStep : 0;
        int dy = vk == VK_UP ? -KeyStep : vk == VK_DOWN ? KeyStep : 0;
        if (sizing_) {
            // The first arrow on an axis picks the edge it points to.
            int axis = dx ? (Left | Right) : (Top | Bottom);
            if (!(edges_ & axis)) {
                edges_ |= vk == VK_LEFT ? Left : vk == VK_RIGHT ? Right : vk == VK_UP ? Top : Bottom;
                Reanchor(EdgePoint());
                outline_->Show(now_);
                return;
            }
        }
        POINT target{int16_t(anchor_.x + dx), int16_t(anchor_.y + dy)};
        RECT r = Follow(Clamped(target));
        now_ = r;
        outline_->Show(now_);
        Reanchor(sizing_ ? EdgePoint() : Clamped(target));
    }

    // The middle of the moving edges, or of the window while none moves.
    POINT EdgePoint() const {
        int x = (now_.left + now_.right) / 2, y = (now_.top + now_.bottom) / 2;
        if (edges_ & Left) x = now_.left;
        if (edges_ & Right) x = now_.right - 1;
        if (edges_ & Top) y = now_.top;
        if (edges_ & Bottom) y = now_.bottom - 1;
        return POINT{int16_t(x), int16_t(y)};
    }

    POINT ScreenPoint(const MSG& msg) const {
        POINT p{int16_t(LOWORD(DWORD(msg.lParam))), int16_t(HIWORD(DWORD(msg.lParam)))};
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ClientToScreen(msg.hwnd, &p);
        return p;
    }

    Outcome Handle(const MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            Update(ScreenPoint(msg));
            return Outcome::Going;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            if (keyboard_) return Outcome::Going;
            Update(ScreenPoint(msg));
            return Outcome::Accept;
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            // A click ends a move that the keyboard started.
            return keyboard_ ? Outcome::Accept : Outcome::Going;
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return Outcome::Going;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_ESCAPE:
                return Outcome::Cancel;
            case VK_RETURN:
                return Outcome::Accept;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                Arrow(msg.wParam);
                return Outcome::Going;
            default:
                return Outcome::Going;
            }
        default:
            if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCLBUTTONDBLCLK + 6))
                return Outcome::Going;  // the loop's own input goes nowhere else
            DispatchMessage(&msg);
            outline_->Refresh();
            return Outcome::Going;
        }
    }

    HWND hwnd_;
    bool sizing_;
    bool keyboard_;
    int edges_ = 0;
    RECT origin_{};         // where the window is
    RECT start_{}, now_{};  // the rectangle when the pointer was at anchor_, and now
    POINT anchor_{};
    POINT minSize_{}, maxSize_{};
    std::unique_ptr<DragOutline> outline_;
};

}  // namespace

void TrackMoveSize(HWND hwnd, WPARAM command, LPARAM pressedAt) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsTopLevel(w) || !IsWindowVisible(hwnd)) return;
    bool sizing = (command & 0xFFF0) == SC_SIZE;
    // Only a sizing border sizes.
    if (sizing && !(w->style & WS_THICKFRAME)) return;
    int hit = int(command & 0x000F);
    if (!sizing && hit != HTCAPTION) hit = 0;
    if (sizing && hit) hit += HTLEFT - 1;
    if (sizing && hit && !EdgesOfHit(hit)) return;
    POINT pressed{int16_t(LOWORD(DWORD(pressedAt))), int16_t(HIWORD(DWORD(pressedAt)))};
    if (!hit) GetCursorPos(&pressed);
    Tracker tracker(hwnd, sizing, hit, pressed);
    if (!tracker.Run()) return;
    const RECT& r = tracker.Result();
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace platform
