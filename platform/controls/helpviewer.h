// The help viewer: a sizable top-level window of its own that shows one
// topic of a help file at a time under a bar of buttons ("Inhalt",
// "Suchen", "Zurück", "Bisher", "<<", ">>"), word-wrapped and scrollable,
// with jumps to other topics and pop-ups in its text. WinHelp opens it,
// shows other topics in it and quits it; the user closes it with Esc or
// from its system menu. It keeps its place and size in the layer's
// settings.
//
// The viewer is owned by no window, so that the modal dialog that asked for
// help neither disables it nor takes it along when it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/helpbar.h"
#include "controls/helpfile.h"
#include "win16.h"

namespace platform::controls {

// Shows the topic of the file in the open viewer, raised and active, or
// opens a viewer for it (registering its class at first use). A topic shown
// before is one step back from it. The viewer's window, or 0 when the topic
// is not in the file or the window cannot be made.
HWND ShowHelp(std::shared_ptr<const HelpFile> file, DWORD context);

// The viewer that ShowHelp opened, while it lives; otherwise 0.
HWND HelpViewerWindow();

// The topic that viewer shows, or null.
const HelpTopic* HelpViewerTopic();

// Closes the open viewer, if there is one.
void CloseHelpViewer();

// What the open viewer shows, in its client coordinates, for tests.
struct HelpViewerState {
    HelpBar bar;
    RECT page{};  // the topic's page, left of the scroll bar
    RECT scrollBar{};
    std::vector<HelpLink> links;           // the topic's hotspots, in order
    std::vector<std::vector<RECT>> boxes;  // where each shows now
    int focused = -1;                      // the hotspot that Tab chose
    int top = 0;                           // the topic's first row in view
    int height = 0;                        // of the topic as laid out
    bool cut = false;                      // too long to show whole
    std::vector<DWORD> back;               // the topics "Zurück" goes to, the next last
    std::vector<DWORD> history;            // the topics shown, the newest first
};
HelpViewerState InspectHelpViewer();

// The layer's settings hold the viewer's place as "Window=x,y,width,height"
// in the section [Help].
extern const char HelpSection[];
extern const char HelpPlaceKey[];

}  // namespace platform::controls
