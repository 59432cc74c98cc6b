// The help viewer: a top-level window of its own that shows one topic of a
// help file, word-wrapped and scrollable. WinHelp opens it, shows other
// topics in it and quits it; the user closes it with Esc or its close box.
//
// The viewer is owned by no window, so that the modal dialog that asked for
// help neither disables it nor takes it along when it ends.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace platform::controls {

// A topic as the viewer shows it; all text in code page 1252.
struct HelpParagraph {
    // A heading is set in bold; an item is a list entry, set off by a bullet.
    enum class Kind { Text, Heading, Item };
    Kind kind = Kind::Text;
    std::string text;
};

struct HelpTopic {
    DWORD context = 0;
    std::string title;
    std::vector<HelpParagraph> paragraphs;
};

// Shows the topic in the open viewer, raised and active, or opens a viewer
// for it (registering its class at first use). The viewer's window, or 0
// when it cannot be made.
HWND ShowHelpTopic(const HelpTopic& topic);

// The viewer that ShowHelpTopic opened, while it lives; otherwise 0.
HWND HelpViewerWindow();

// The topic that viewer shows, or null.
const HelpTopic* HelpViewerTopic();

// Closes the open viewer, if there is one.
void CloseHelpViewer();

}  // namespace platform::controls
