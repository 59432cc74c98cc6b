// The layer's controls as the core reaches them, set into its table when a
// backend starts.
#pragma once

namespace platform::controls {

void InstallSystemControls();

// The classes of the controls and dialogs, registered once, before the
// first class or window that a program makes.
void RegisterSystemClasses();

}  // namespace platform::controls
