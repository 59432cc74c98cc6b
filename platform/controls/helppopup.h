// A pop-up of the help viewer: a topic shown in a framed window of its own
// under the hotspot that asked for it, until the next click or key.
#pragma once

#include "controls/helpfile.h"
#include "controls/helptext.h"
#include "win16.h"

namespace platform::controls {

// Shows the topic's text (its title left out) at most `maxWidth` pixels
// wide, below `under` (screen coordinates) or above it when there is no
// room, and returns once a click or a key took it away. The click or key
// goes no further.
void ShowHelpPopup(HWND viewer, const HelpTopic& topic, const HelpFonts& fonts, const RECT& under, int maxWidth);

// The pop-up that shows now, for tests; 0 when none does.
HWND HelpPopupWindow();

}  // namespace platform::controls
