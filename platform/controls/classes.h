// The window classes of the layer's controls, registered on first use.
#pragma once

namespace platform::controls {

void RegisterStatic();   // "STATIC"
void RegisterButton();   // "BUTTON"
void RegisterEdit();     // "EDIT"
void RegisterListBox();  // "LISTBOX"
void RegisterDialog();   // the dialog class, "#32770"

}  // namespace platform::controls
