// USER: window classes, windows, messages, timers, input, hooks.
#pragma once

#include "win16/types.h"

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
// wParam zero holds back repainting while many changes are made, nonzero turns it on again.
// Turning it on does not by itself repaint what changed meanwhile, so callers follow it with
// InvalidateRect.
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// GetMessage answers FALSE for this one, which ends the message loop. It belongs to no window, so
// a window procedure does not see it; post it with PostQuitMessage.
constexpr UINT WM_QUIT = 0x0012;
// wParam is the device context to erase in. A nonzero answer says the background is done; zero
// leaves it marked for erasing at the next paint.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
// Comes after WM_DESTROY, when the child windows are already gone, and is the last message a
// window receives. State kept for a window can be freed here, but not used afterwards.
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
// The non-client mouse messages carry a hit-test code in wParam and screen coordinates in lParam,
// whereas the client ones below carry key flags and client coordinates. Each lies 0x160 below its
// client twin: 0x00A1 + 0x160 = 0x0201.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
// Lower bound for a GetMessage or PeekMessage filter, with WM_KEYLAST as the upper one. It equals
// WM_KEYDOWN, so the two cannot both be case labels in one switch.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
// wParam is the command id. The low word of lParam is the control's window and the high word its
// notification code; a menu choice has a low word of 0.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// The range up to WM_MOUSELAST covers client-area messages only; a filter on it misses the WM_NC
// mouse messages at 0x00A0 to 0x00A3.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// Sent only to windows whose class has CS_DBLCLKS; others get a second WM_LBUTTONDOWN. It replaces
// that second press, so a double click arrives as down, up, double click, up.
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;
// Private messages of a window class start here. The same number means different things to
// different classes, so they must not be sent to windows of an unknown class.
constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// Hit-test codes.
constexpr int HTERROR = -2;
// Negative codes lose their sign in a 16-bit WPARAM or in LOWORD: -1 becomes 0xFFFF. Cast such a
// word to int16_t before comparing it with these int constants.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTBORDER = 18;
// The edges and corners of a sizing border, clockwise from the left; less
// HTLEFT - 1, each is the low four bits of the SC_SIZE that it starts.
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
// Worked through: 17 - (10 - 1) = 8, so dragging this corner starts SC_SIZE + 8 = 0xF008.
constexpr int HTBOTTOMRIGHT = 17;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
// The "eat" answers also drop the mouse message that caused the question, so the click activates
// the window without acting on its contents.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// System commands.
constexpr WPARAM SC_SIZE = 0xF000;
// The commands are 0x10 apart because the low four bits of wParam carry extra detail. Mask with
// 0xFFF0 before comparing: 0xF008 & 0xFFF0 gives 0xF000, SC_SIZE.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_HOTKEY = 0xF150;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// This is the sign bit, so a style held in a LONG, as in CREATESTRUCT or from GetWindowLong, is
// negative for a popup. Test it with a mask, not by comparing sizes.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER and WS_DLGFRAME together. A plain & is also nonzero for a window with just
// one of them; compare (style & WS_CAPTION) == WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

// GetWindowWord / GetWindowLong indexes.
constexpr int GWL_WNDPROC = -4;
// Negative indexes reach the window's built-in fields; indexes from 0 up are byte offsets into the
// cbWndExtra bytes of its class. GWW_ values go with the Word functions, GWL_ values with the Long
// ones.
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

// GetSystemMetrics indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
// The metric is the module handle of the pen extension, or 0 without one. It is what
// GetProcAddress needs to look up the registration entry.
constexpr int SM_PENWINDOWS = 41;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
// Shows the window in its present state without activating it, while SW_SHOWNOACTIVATE also brings
// it back to its last normal size and position.
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// Hook types and filter codes.
constexpr int WH_MSGFILTER = -1;
constexpr int MSGF_DIALOGBOX = 0;
constexpr int MSGF_MESSAGEBOX = 1;
constexpr int MSGF_MENU = 2;
constexpr int MSGF_MOVE = 3;
constexpr int MSGF_SIZE = 4;

// Virtual keys.
constexpr WPARAM VK_LBUTTON = 0x01;
constexpr WPARAM VK_RBUTTON = 0x02;
constexpr WPARAM VK_MBUTTON = 0x04;
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_PAUSE = 0x13;
constexpr WPARAM VK_CAPITAL = 0x14;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_LWIN = 0x5B;
// AltGr, which types characters with Ctrl and Alt on a German keyboard.
constexpr WPARAM VK_RMENU = 0xA5;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F2 = 0x71;
constexpr WPARAM VK_F3 = 0x72;
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F5 = 0x74;
constexpr WPARAM VK_F6 = 0x75;
constexpr WPARAM VK_F7 = 0x76;
constexpr WPARAM VK_F8 = 0x77;
constexpr WPARAM VK_F9 = 0x78;
// Windows delivers F10 as WM_SYSKEYDOWN even without Alt, since it opens the menu bar; a handler
// for WM_KEYDOWN alone does not see it.
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_F11 = 0x7A;
constexpr WPARAM VK_F12 = 0x7B;

// Bit 29 of a key message's lParam: Alt was down.
constexpr LPARAM KF_ALTDOWN_LPARAM = 0x20000000;

// Stock resources.
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(0x7F00);
// These are numbers in pointer form, not text, and must not be read through; IS_INTRESOURCE tells
// them apart. They are inline variables because an integer cast to a pointer is not a constant
// expression, and inline lets many sources include the header without duplicate definitions.
inline LPCSTR IDI_HAND = MAKEINTRESOURCE(0x7F01);
inline LPCSTR IDI_QUESTION = MAKEINTRESOURCE(0x7F02);
inline LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(0x7F03);
inline LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(0x7F04);
// The same value as IDI_APPLICATION. Whether it names a cursor or an icon depends on passing it to
// LoadCursor or LoadIcon.
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(0x7F00);

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Extra bytes set aside in each window, zeroed at creation and reached through GetWindowWord
    // and GetWindowLong. Offset plus field size must stay within this count.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // With 0 here DefWindowProc erases nothing, and the window must paint its whole background
    // itself.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS FAR* LPWNDCLASS;

// What WM_CREATE receives through lParam: the arguments of CreateWindowEx, with the creator's
// param in lpCreateParams. Sizes and positions run cy, cx, y, x, so an initializer by position
// must follow that order, and they are 16 bits wide although the call takes int.
struct CREATESTRUCT {
    void FAR* lpCreateParams;
    HINSTANCE hInstance;
    // For a child window this is the control's id instead of a menu.
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT FAR* LPCREATESTRUCT;

// WM_GETMINMAXINFO: lParam points at it, filled with the defaults.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    // Limits for dragging the border: x is a width and y a height. The receiver changes just the
    // fields it cares about and leaves the defaults in the others.
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Classes and windows.
ATOM WINAPI RegisterClass(const WNDCLASS FAR* wc);
BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance);
// The window procedure already runs during this call, WM_CREATE included, so a handle the caller
// stores from the result is not set yet at that time. An answer of -1 to WM_CREATE abandons the
// window and the call returns 0.
HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE instance, void FAR* param);
HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, void FAR* param);
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI IsChild(HWND parent, HWND hwnd);
// Returns whether the window was visible before, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
void WINAPI UpdateWindow(HWND hwnd);
BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text);
// size counts the terminating zero, the result does not: "Notepad" with size 6 gives "Notep" and
// returns 5.
int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int size);
int WINAPI GetWindowTextLength(HWND hwnd);
void WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
void WINAPI GetClientRect(HWND hwnd, LPRECT rect);
void WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
void WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
HWND WINAPI GetDesktopWindow();
HWND WINAPI GetParent(HWND hwnd);
HWND WINAPI GetWindow(HWND hwnd, UINT cmd);
HWND WINAPI WindowFromPoint(POINT point);
WORD WINAPI GetWindowWord(HWND hwnd, int index);
WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value);
LONG WINAPI GetWindowLong(HWND hwnd, int index);
LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value);
int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int size);
// A null rect marks the whole client area. Painting happens later, through WM_PAINT, unless
// UpdateWindow forces it at once.
void WINAPI InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
void WINAPI ValidateRect(HWND hwnd, LPCRECT rect);
BOOL WINAPI BringWindowToTop(HWND hwnd);

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Messages and the queue.
LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so lParam must not point at a local variable of the
// caller; SendMessage waits and may carry one.
BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Makes WM_CHAR out of WM_KEYDOWN by posting a further message and leaves msg as it is. Call it
// before DispatchMessage, or typed characters do not arrive.
BOOL WINAPI TranslateMessage(const MSG FAR* msg);
LRESULT WINAPI DispatchMessage(const MSG FAR* msg);
LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The same name yields the same number, but that number is known only at run time, so compare it
// with if rather than as a case label.
UINT WINAPI RegisterWindowMessage(LPCSTR name);
BOOL WINAPI WaitMessage();
// Milliseconds in 32 bits, which wrap after about 49.7 days. Subtract in DWORD instead of
// comparing times: from 0xFFFFFFF0 to 0x00000010 the difference is still 0x20, 32 ms.
DWORD WINAPI GetTickCount();
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// Timers.
// Periods are 32 bits wide in this layer.
UINT WINAPI SetTimer(HWND hwnd, UINT id, DWORD elapse, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND hwnd, UINT id);

// Focus, activation, capture, cursor.
HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetFocus();
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetActiveWindow();
HWND WINAPI SetCapture(HWND hwnd);
void WINAPI ReleaseCapture();
HWND WINAPI GetCapture();
void WINAPI GetCursorPos(LPPOINT point);
void WINAPI SetCursorPos(int x, int y);
HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);
// Moves a counter up or down and returns it; the cursor shows while it is 0 or more. Each hide
// therefore needs its own matching show.
int WINAPI ShowCursor(BOOL show);
int WINAPI GetKeyState(int vk);
void WINAPI MessageBeep(UINT type);

int WINAPI GetSystemMetrics(int index);

// Hooks.
HHOOK WINAPI SetWindowsHook(int idHook, HOOKPROC proc);
BOOL WINAPI UnhookWindowsHook(int idHook, HOOKPROC proc);
// next points at the variable holding what SetWindowsHook returned, so a hook must keep that value
// for as long as it is installed.
LRESULT WINAPI DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK FAR* next);
BOOL WINAPI CallMsgFilter(LPMSG msg, int code);

// Popup menus and the system menu. Items are found by command id
// (MF_BYCOMMAND) or by position (MF_BYPOSITION).
HMENU WINAPI CreatePopupMenu();
BOOL WINAPI DestroyMenu(HMENU menu);
BOOL WINAPI IsMenu(HMENU menu);
// With MF_POPUP, id carries the handle of the submenu, which fits because HMENU and UINT are both
// 16 bits. The submenu then belongs to this menu and goes with it in DestroyMenu.
BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text);
// Later items move up by one, so when deleting several by position, work from the last to the
// first.
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT flags);
BOOL WINAPI CheckMenuItem(HMENU menu, UINT id, UINT flags);
UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags);
int WINAPI GetMenuItemCount(HMENU menu);
UINT WINAPI GetMenuItemID(HMENU menu, int position);
int WINAPI GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags);
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert);
// x and y are screen coordinates, so convert a client point with ClientToScreen first. The choice
// reaches owner as WM_COMMAND.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT unused);
// The flags with value 0 are defaults and cannot be tested with &. An item is enabled when neither
// MF_GRAYED nor MF_DISABLED is set.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

// Resources.
int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);

// Help.
BOOL WINAPI WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;

// Strings (code page 1252).
LPSTR WINAPI AnsiUpper(LPSTR text);
LPSTR WINAPI AnsiLower(LPSTR text);
int WINAPI lstrcmp(LPCSTR a, LPCSTR b);
int WINAPI lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src);
// size counts the terminating zero, so at most size - 1 characters are copied: "Sample" with size
// 4 gives "Sam".
LPSTR WINAPI lstrcpyn(LPSTR dest, LPCSTR src, int size);
LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src);
int WINAPI lstrlen(LPCSTR text);
// Takes no buffer size, so the caller must allow for the longest result. Arguments are not
// converted to match the format: a pointer-wide LPARAM needs a cast before it goes to a 32-bit
// specifier.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
// Source first, destination second, the reverse of lstrcpy.
void WINAPI OemToAnsi(LPCSTR oem, LPSTR ansi);
void WINAPI AnsiToOem(LPCSTR ansi, LPSTR oem);
