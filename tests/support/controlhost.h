// A plain top-level window that holds controls for a test: it records the
// WM_COMMAND notifications and WM_CTLCOLOR requests it gets, can answer
// WM_CTLCOLOR with a brush of the test's choosing, and runs the message
// loop until the queued input has been handled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win16.h"

namespace testenv {

struct Notification {
    WORD id;
    HWND control;
    WORD code;
};

class ControlHost {
public:
    // Registers the layer's control classes and a host class, and shows the
    // host at the screen's top-left corner, so client and screen pixels agree.
    explicit ControlHost(int width = 400, int height = 300);
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND Create(const char* className, const char* text, DWORD style, int x, int y, int width, int height, int id);

    // Dispatches messages until the program would wait for more input.
    void Run();

    std::vector<WORD> CodesFrom(HWND control) const;
    int Count(HWND control, WORD code) const;

    std::vector<Notification> notifications;
    // WM_CTLCOLOR: the control types asked for, and the brush (with its
    // background colour) to answer with; 0 leaves it to DefWindowProc.
    std::vector<WORD> colorRequests;
    HBRUSH brush = 0;
    COLORREF background = 0;
    // Called inside the WM_COMMAND handling, as a dialog procedure would.
    std::function<void(const Notification&)> onCommand;

    static constexpr uint32_t Background = 0x404040;  // the host's own colour, as a pixel

private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = 0;
};

// The rectangle of a child in screen pixels.
RECT ScreenRectOf(HWND hwnd);

// A list box's items, in order.
std::vector<std::string> ListItems(HWND list);

}  // namespace testenv
