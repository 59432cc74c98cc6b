// Window classes: the program's and the layer's own.
#pragma once

#include <string>

#include "win16/user.h"

namespace platform {

struct WindowClass {
    std::string name;
    WNDCLASS wc{};
    bool system = false;  // registered by the layer, not by the program
};

const WindowClass* FindClass(const char* name);
ATOM RegisterSystemClass(const WNDCLASS& wc);

}  // namespace platform
