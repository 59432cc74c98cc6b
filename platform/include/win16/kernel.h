// KERNEL: profile files, global memory, files, modules and procedure instances.
#pragma once

#include "win16/types.h"

// Private profile files. A file name without a directory lives in the
// Windows directory of this layer.
int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size, LPCSTR file);
UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size);

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD size);
void FAR* WINAPI GlobalLock(HGLOBAL block);
BOOL WINAPI GlobalUnlock(HGLOBAL block);
HGLOBAL WINAPI GlobalFree(HGLOBAL block);
DWORD WINAPI GlobalSize(HGLOBAL block);

// Files.
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;
    BYTE reserved[4];
    char szPathName[128];
};
typedef OFSTRUCT FAR* LPOFSTRUCT;
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_EXIST = 0x4000;
HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT of, UINT mode);
UINT WINAPI _lread(HFILE file, void __huge* buffer, UINT count);
HFILE WINAPI _lclose(HFILE file);
LONG WINAPI _llseek(HFILE file, LONG offset, int origin);

// Modules and procedure instances.
FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance);
void WINAPI FreeProcInstance(FARPROC proc);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
HMODULE WINAPI GetModuleHandle(LPCSTR name);

// Error mode.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT WINAPI SetErrorMode(UINT mode);

// The pen extension's registration entry, found with GetProcAddress.
constexpr WORD RPA_DEFAULT = 1;
typedef void(CALLBACK* REGISTERPENAPPPROC)(WORD flags, BOOL registerApp);

// The program's entry point, which the layer's start-up code calls.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);
