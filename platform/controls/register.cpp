// The classes of the layer's controls and dialogs, registered once, before
// the first class or window that a program makes.
#include "controls/classes.h"
#include "core/window.h"

namespace platform {

void RegisterSystemClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    controls::RegisterStatic();
    controls::RegisterButton();
    controls::RegisterEdit();
    controls::RegisterListBox();
    controls::RegisterDialog();
}

}  // namespace platform
