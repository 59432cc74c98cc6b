// The classes of the layer's controls and dialogs, registered once, before
// the first class or window that a program makes; and what else the core
// calls of the controls, set into its table.
#include "controls/register.h"

#include "controls/classes.h"
#include "controls/ncpaint.h"
#include "controls/popupmenu.h"
#include "core/systemcontrols.h"

namespace platform::controls {

void InstallSystemControls() { SetSystemControls({RegisterSystemClasses, DrawNonClient, TrackSystemMenu}); }

void RegisterSystemClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStatic();
    RegisterButton();
    RegisterEdit();
    RegisterListBox();
    RegisterDialog();
}

}  // namespace platform::controls
