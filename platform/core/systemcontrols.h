// What the core asks of the layer's controls, which lie above it: the
// classes of the controls and dialogs, the look of a window's frame and its
// system menu. The controls fill the table when a backend starts, before
// the first class or window that a program makes.
#pragma once

#include "win16/types.h"

namespace platform {

struct SystemControls {
    // Registers the classes of the controls and dialogs once; called before
    // the first class or window that a program makes.
    void (*registerClasses)() = nullptr;
    // WM_NCPAINT: the frame, caption and scroll bar of a window.
    void (*drawNonClient)(HWND hwnd) = nullptr;
    // Opens the window's system menu under its box and tracks it; a command
    // chosen is posted as WM_SYSCOMMAND.
    void (*trackSystemMenu)(HWND hwnd, bool byKeyboard) = nullptr;
};

void SetSystemControls(const SystemControls& controls);
// Aborts with a message when no controls were set: a fault of the program.
const SystemControls& CurrentSystemControls();

}  // namespace platform
