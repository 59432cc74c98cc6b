// What every control of the layer does alike: keep a state record per
// window, tell its parent through WM_COMMAND, ask it for colours with
// WM_CTLCOLOR, and draw with the font WM_SETFONT gave it.
#pragma once

#include <memory>
#include <unordered_map>

#include "win16.h"

namespace platform::gdi {
class RealFont;
}

namespace platform::controls {

// The records of one control class, made at WM_CREATE and dropped at
// WM_NCDESTROY. A handle that comes back names a fresh record.
template <class State>
class StateTable {
public:
    State* Find(HWND hwnd) {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second.get();
    }
    State& Create(HWND hwnd) {
        auto& slot = states_[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    void Remove(HWND hwnd) { states_.erase(hwnd); }

private:
    std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// WM_COMMAND to the parent: wParam the control's id, lParam its handle and
// the notification code, packed as on Win16.
// Registers a control class of the layer with the arrow cursor.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style = 0);

void Notify(HWND control, WORD code);

// Sends the parent WM_CTLCOLOR for the DC and returns the brush to paint
// with; a parent that answers with no brush gets the default colours.
HBRUSH ParentColors(HWND control, HDC dc, WORD ctlType);

// The font a control draws with: its own, or the system font.
HFONT FontOrSystem(HFONT font);

// The window manager paints a control's client area only; a parent that
// painted over it took its frame along, so the frame comes first.
void RepaintFrame(HWND control);

// Text measured in a control's font. It needs no DC, so measuring never
// takes one that a program may be short of.
class Measure {
public:
    explicit Measure(HFONT font);
    // The width of text[begin, end) in pixels, as TextOut lays it.
    int Width(const char* text, int begin, int end) const;
    int LineHeight() const;

private:
    const gdi::RealFont* font_;
};

// BeginPaint and EndPaint around a scope.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { BeginPaint(hwnd, &ps_); }
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return ps_.hdc; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
};

// The start of a control's WM_PAINT: its frame again where the parent
// painted over it, then the face filled with the brush the parent answers
// WM_CTLCOLOR with (a group box keeps what lies behind it).
class ControlPaint {
public:
    ControlPaint(HWND hwnd, WORD ctlType, bool fillFace = true);
    HDC dc() const { return paint_.dc(); }
    const RECT& client() const { return client_; }

private:
    static HWND WithFrame(HWND hwnd) {
        RepaintFrame(hwnd);
        return hwnd;
    }
    PaintScope paint_;
    RECT client_{};
};

}  // namespace platform::controls
