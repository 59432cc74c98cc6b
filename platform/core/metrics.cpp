// GetSystemMetrics: the screen from the backend, the rest as a VGA display
// of the time measured them.
#include "core/backend.h"
#include "win16.h"

namespace platform {
HMODULE PenExtensionModule();
}

int WINAPI GetSystemMetrics(int index) {
    // Both are passed to screenSize on each call, with nothing cached here, and the two screen
    // cases each return one half of the pair.
    int width = 0, height = 0;
    switch (index) {
    case SM_CXSCREEN:
        platform::CurrentBackend().screenSize(&width, &height);
        return width;
    case SM_CYSCREEN:
        platform::CurrentBackend().screenSize(&width, &height);
        return height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_PENWINDOWS:
        // The answer is the module handle itself, turned into an int, rather than a size or a
        // plain 1.
        return platform::PenExtensionModule();
    default:
        // An index without a case gives 0, not an error.
        return 0;
    }
}
