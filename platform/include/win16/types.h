// Basic types of the Win16 API as this layer provides them.
//
// Sizes follow Windows 3.1 where programs depend on them: WORD, UINT, WPARAM
// and the handles are 16 bits, LONG and DWORD 32 bits. LPARAM and LRESULT are
// pointer-wide, as later Windows made them, so that a message can carry an
// address on a 64-bit host; where a message packs two words into lParam its
// low 32 bits carry them exactly as on Win16. Far and huge pointers are plain
// pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT
#define __huge
#define _huge

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint16_t UINT;
typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint16_t ATOM;
typedef uint32_t COLORREF;

typedef char FAR* LPSTR;
typedef const char FAR* LPCSTR;
typedef void FAR* LPVOID;
typedef BYTE FAR* LPBYTE;
typedef BOOL FAR* LPBOOL;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
#ifndef NULL
#define NULL nullptr
#endif

// Handles are small integers into the layer's typed tables; 0 is no handle.
typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HTASK;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HPALETTE;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;
typedef HANDLE HGLOBAL;
typedef HANDLE HRSRC;
typedef int HFILE;
typedef uint32_t HHOOK;

constexpr HFILE HFILE_ERROR = -1;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT(CALLBACK* HOOKPROC)(int, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);
// A procedure instance or exported entry: cast to the real type to call it.
// The generic function type keeps such casts free of warnings.
typedef void(CALLBACK* FARPROC)();

struct POINT {
    int16_t x;
    int16_t y;
};
typedef POINT FAR* LPPOINT;

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
typedef RECT FAR* LPRECT;
typedef const RECT FAR* LPCRECT;

struct SIZE {
    int16_t cx;
    int16_t cy;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG FAR* LPMSG;

inline WORD LOWORD(DWORD l) { return (WORD)(l & 0xFFFF); }
inline WORD HIWORD(DWORD l) { return (WORD)((l >> 16) & 0xFFFF); }
inline BYTE LOBYTE(WORD w) { return (BYTE)(w & 0xFF); }
inline BYTE HIBYTE(WORD w) { return (BYTE)(w >> 8); }
inline LONG MAKELONG(WORD low, WORD high) { return (LONG)((DWORD)low | ((DWORD)high << 16)); }
inline LPARAM MAKELPARAM(WORD low, WORD high) { return (LPARAM)(DWORD)MAKELONG(low, high); }
inline COLORREF RGB(BYTE r, BYTE g, BYTE b) { return (COLORREF)r | ((COLORREF)g << 8) | ((COLORREF)b << 16); }
inline BYTE GetRValue(COLORREF c) { return (BYTE)(c & 0xFF); }
inline BYTE GetGValue(COLORREF c) { return (BYTE)((c >> 8) & 0xFF); }
inline BYTE GetBValue(COLORREF c) { return (BYTE)((c >> 16) & 0xFF); }

// A resource named by number travels in a name pointer whose value is below 64K.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return (LPCSTR)(uintptr_t)id; }
inline bool IS_INTRESOURCE(LPCSTR name) { return ((uintptr_t)name >> 16) == 0; }
