// Keys and typed text from SDL in the terms of the layer: Windows
// virtual-key codes and characters of code page 1252.
#pragma once

#include <SDL.h>

#include <string>

#include "win16/types.h"

namespace platform {

// The virtual-key code of a key; keys without one of their own get
// SdlUnassignedKey, so that every key still reaches the program.
WORD SdlVirtualKey(const SDL_Keysym& key);
constexpr WORD SdlUnassignedKey = 0xFF;

// SDL's UTF-8 text as code page 1252; what 1252 cannot hold is left out.
std::string SdlAnsiFromText(const char* utf8);

}  // namespace platform
