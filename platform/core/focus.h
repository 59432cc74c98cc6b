// Activation and focus bookkeeping for windows that go away, and for the
// program losing or gaining the keyboard.
#pragma once

#include "win16/types.h"

namespace platform {

void WindowHiddenOrGone(HWND hwnd);
void ForgetFocus(HWND hwnd);
void ActivationLost();
void ActivationGained();
// The top-most window that takes input among those the window owns, as the
// modal dialog over a disabled owner; 0 when none.
HWND EnabledPopupOf(HWND owner);

}  // namespace platform
