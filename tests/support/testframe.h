// A top-level window with a caption and a system menu for the tests of the
// window's frame: it records the system commands, commands and moves it
// gets, may keep system commands from DefWindowProc, and runs the message
// loop until the queued input has been handled.
#pragma once

#include <vector>

#include "win16.h"

namespace testenv {

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class TestFrame {
public:
    // A dialog's frame (WS_EX_DLGMODALFRAME) unless the style asks for a
    // sizing border.
    TestFrame(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
              DWORD exStyle = WS_EX_DLGMODALFRAME);
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    HWND hwnd() const { return hwnd_; }
    RECT Rect() const;
    // The middle of the caption, and of the system-menu box, on the screen.
    POINT Caption() const;
    POINT Box() const;

    // Dispatches messages until the program would wait for more input.
    static void Run();

    std::vector<Received> Got(UINT msg) const;
    // The system commands that reached the window, low four bits dropped.
    std::vector<WPARAM> SysCommands() const;

    std::vector<Received> received;
    bool passSysCommands = false;  // to DefWindowProc, which carries them out
    POINT minTrack{0, 0};          // answered to WM_GETMINMAXINFO when set

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = 0;
};

// Every top-level window of the class, visible ones only.
std::vector<HWND> WindowsOfClass(const char* className);

}  // namespace testenv
