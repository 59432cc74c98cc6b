// The directory chooser: walks drives and directories by double-clicks in
// the list of directories, and the directory reached becomes Path.
#include "configure.h"
#include "res/resource.h"
#include "settings.h"
#include "shell/shell.h"

namespace {

char FileSpec[16];
char DirSpec[16];

// The other formats that the file list shows when all formats are on.
const char* const OtherPicturePatterns[] = {"*.JPG", "*.JPEG", "*.PNG", "*.WEBP", "*.GIF"};
constexpr UINT FileTypes = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;

int DriveOf(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    return 0;
}

void SelectDrive(char c) {
    int drive = DriveOf(c);
    if (drive) _chdrive(drive);
}

// DlgDirList may rewrite the patterns it is given, so it gets fresh copies.
void FillLists(HWND dialog) {
    lstrcpy(FileSpec, "*.BMP");
    lstrcpy(DirSpec, "*.*");
    DlgDirList(dialog, FileSpec, IDC_FILELIST, 0, FileTypes);
    if (SaverSettings.AllFormats) {
        for (LPCSTR pattern : OtherPicturePatterns)
            SendDlgItemMessage(dialog, IDC_FILELIST, LB_DIR, FileTypes, (LPARAM)pattern);
    }
    DlgDirList(dialog, DirSpec, IDC_DIRLIST, 0, DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY);
}

bool EndsInBackslash(LPCSTR path) {
    int len = lstrlen(path);
    return len > 0 && path[len - 1] == '\\';
}

// A step that would end in a directory whose full name does not fit Path:
// the chooser goes back to where it stood and says so.
void RefuseStep(HWND dialog, LPCSTR before) {
    if (before[0]) {
        SelectDrive(before[0]);
        _chdir(before);
    }
    char text[255];
    LoadString(AppInstance, IDS_PATHTOOLONG, text, sizeof text);
    MessageBox(dialog, text, "Tessaline", MB_OK | MB_ICONEXCLAMATION);
}

void Walk(HWND dialog) {
    char entry[sizeof SaverSettings.Path + 2];  // a name in brackets
    char work[sizeof SaverSettings.Path];
    char before[sizeof SaverSettings.Path];
    int index = (int)SendDlgItemMessage(dialog, IDC_DIRLIST, LB_GETCURSEL, 0, 0L);
    if (index < 0) return;  // nothing selected: no step
    if (!_getdcwd(_getdrive(), before, sizeof before)) before[0] = 0;
    // LB_GETTEXT knows no buffer size: a longer entry names a directory
    // whose path could not fit Path anyway.
    if (SendDlgItemMessage(dialog, IDC_DIRLIST, LB_GETTEXTLEN, WPARAM(index), 0L) >= LRESULT(sizeof entry)) {
        RefuseStep(dialog, "");
        return;
    }
    SendDlgItemMessage(dialog, IDC_DIRLIST, LB_GETTEXT, WPARAM(index), (LPARAM)entry);

    if (entry[1] == '.' && entry[2] == '.') {
        _chdir("..");
    } else if (entry[1] == '-') {
        SetErrorMode(0);
        SelectDrive(entry[2]);
        SetErrorMode(SEM_FAILCRITICALERRORS);
    } else {
        // The name goes behind the full path of where the chooser stands,
        // so that no name reads as a drive ("A:B"), and a path too long for
        // Path is refused before the step.
        int nameLength = lstrlen(entry) - 2;
        if (nameLength < 1) return;
        int length = lstrlen(before) + (EndsInBackslash(before) ? 0 : 1) + nameLength;
        if (!before[0] || length >= int(sizeof work)) {
            RefuseStep(dialog, "");
            return;
        }
        lstrcpy(work, before);
        if (!EndsInBackslash(work)) lstrcat(work, "\\");
        // The name without its brackets.
        lstrcpyn(work + lstrlen(work), entry + 1, nameLength + 1);
        _chdir(work);
    }
    // Path changes only when the system could say where the walk ended,
    // in no more characters than Path holds.
    if (!_getdcwd(_getdrive(), work, sizeof work)) {
        RefuseStep(dialog, before);
        return;
    }
    lstrcpy(SaverSettings.Path, work);
    FillLists(dialog);
}

}  // namespace

BOOL CALLBACK SDIRMSGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterWindow(dialog, 0);
        if (SaverSettings.AllFormats) SetDlgItemText(dialog, IDC_FILELABEL, PictureFilesLabel);
        SetErrorMode(0);
        SelectDrive(SaverSettings.Path[0]);
        SetErrorMode(SEM_FAILCRITICALERRORS);
        _chdir(SaverSettings.Path);
        FillLists(dialog);
        return TRUE;

    case WM_COMMAND:
        if (wParam == IDOK)
            EndDialog(dialog, 1);
        else if (wParam == IDCANCEL)
            EndDialog(dialog, 0);
        else if (wParam == IDC_DIRLIST && HIWORD(DWORD(lParam)) == LBN_DBLCLK)
            Walk(dialog);
        return TRUE;

    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0L);
        return TRUE;

    case WM_CTLCOLOR:
        return (BOOL)ColorControl((HDC)wParam, HIWORD(DWORD(lParam)));
    }
    return FALSE;
}
