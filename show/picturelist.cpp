// The list of picture files: the BMP files of the picture directory (and
// the JPEG, PNG, WebP and GIF files when all formats are on), searched once
// per run, and a random choice among them at every call.
#include "config/settings.h"
#include "show.h"

char PictureList[100][256];
int16_t PictureCount;
int16_t PictureListBuilt;
char SearchPattern[512];

namespace {

// The extensions of the files listed when all formats are on.
const char* const PictureExtensions[] = {"BMP", "JPG", "JPEG", "PNG", "WEBP", "GIF"};

bool IsPictureName(LPCSTR name) {
    LPCSTR dot = NULL;
    for (LPCSTR p = name; *p; ++p)
        if (*p == '.') dot = p;
    if (!dot) return false;
    for (LPCSTR extension : PictureExtensions)
        if (lstrcmpi(dot + 1, extension) == 0) return true;
    return false;
}

bool EndsInBackslash(LPCSTR path) {
    int len = lstrlen(path);
    return len > 0 && path[len - 1] == '\\';
}

void MakeList() {
    LPCSTR path = SaverSettings.Path;
    // An empty Path searches the current directory, which the saver window
    // has just tried to make Path.
    bool bare = path[0] == 0;
    lstrcpy(SearchPattern, path);
    if (!bare && !EndsInBackslash(path)) lstrcat(SearchPattern, "\\");
    // One search for every format, so that the cap counts them all.
    lstrcat(SearchPattern, SaverSettings.AllFormats ? "*.*" : "*.BMP");

    _find_t found;
    char fullPath[512];
    char name[512];
    if (_dos_findfirst(SearchPattern, _A_RDONLY | _A_ARCH, &found) != 0) return;
    do {
        lstrcpy(fullPath, path);
        if (!bare && !EndsInBackslash(path)) lstrcat(fullPath, "\\");
        OemToAnsi(found.name, name);
        if (SaverSettings.AllFormats && !IsPictureName(name)) continue;
        // A path that does not fit an entry is left out rather than cut.
        if (lstrlen(fullPath) + lstrlen(name) > 255) continue;
        lstrcat(fullPath, name);
        lstrcpy(PictureList[PictureCount], fullPath);
        ++PictureCount;
    } while (PictureCount < 100 && _dos_findnext(&found) == 0);
    _dos_findclose(&found);
}

}  // namespace

LPSTR BuildPictureList() {
    if (!PictureListBuilt) {
        MakeList();
        PictureListBuilt = 1;
    }
    if (PictureCount == 0) return NULL;
    return PictureList[rand() % PictureCount];
}
