/*
 * Puts child controls in a popup window and logs what they send to their parent. Create makes a
 * control under the host; Run then pumps the queue, and HostProc appends to the public vectors
 * that CodesFrom and Count search afterwards. HostProc is static and finds its object through one
 * file-level pointer, so only one host can be live at a time.
 */
#include "controlhost.h"

#include "backend/headless/headless.h"
#include "controls/classes.h"

namespace testenv {

namespace {

ControlHost* current = nullptr;

}  // namespace

ControlHost::ControlHost(int width, int height) {
    platform::controls::RegisterStatic();
    platform::controls::RegisterButton();
    platform::controls::RegisterEdit();
    platform::controls::RegisterListBox();
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hbrBackground = GetStockObject(DKGRAY_BRUSH);
    wc.lpszClassName = "TestControlHost";
    RegisterClass(&wc);
    // Set before CreateWindow, so that messages sent during creation already find the object.
    current = this;
    hwnd_ = CreateWindow("TestControlHost", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0, nullptr);
}

ControlHost::~ControlHost() {
    // A test may have destroyed the window itself. The pointer is cleared only afterwards, so
    // notifications sent during destruction still reach this object.
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    current = nullptr;
}

HWND ControlHost::Create(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                         int id) {
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, hwnd_, HMENU(id), 0,
                        nullptr);
}

void ControlHost::Run() {
    // The WM_QUIT posted by this step makes GetMessage return 0, which ends the loop below.
    headless::Step([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::vector<WORD> ControlHost::CodesFrom(HWND control) const {
    std::vector<WORD> codes;
    for (const Notification& n : notifications)
        if (n.control == control) codes.push_back(n.code);
    return codes;
}

int ControlHost::Count(HWND control, WORD code) const {
    int count = 0;
    for (const Notification& n : notifications)
        if (n.control == control && n.code == code) ++count;
    return count;
}

LRESULT CALLBACK ControlHost::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ControlHost* host = current;
    if (!host) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_COMMAND: {
        // The low word of lParam is the control's window, the high word its code: 0x00020014 means
        // window 0x14 and code 2.
        Notification n{wParam, HWND(LOWORD(DWORD(lParam))), HIWORD(DWORD(lParam))};
        host->notifications.push_back(n);
        if (host->onCommand) host->onCommand(n);
        return 0;
    }
    case WM_CTLCOLOR:
        host->colorRequests.push_back(HIWORD(DWORD(lParam)));
        if (!host->brush) break;
        // Text is painted over the DC's background colour, so that colour has to go with the brush
        // returned for the rest.
        SetBkColor(HDC(wParam), host->background);
        return host->brush;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

RECT ScreenRectOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating null, which LB_GETTEXT writes over the string's
        // own terminator.
        std::string text(size_t(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
        SendMessage(list, LB_GETTEXT, WPARAM(i), (LPARAM)text.data());
        items.push_back(text);
    }
    return items;
}

}  // namespace testenv
