// The keyboard through xkbcommon: X key events become the virtual-key codes
// of Windows and characters of code page 1252, with the layout the server
// has (AltGr, dead keys and compose sequences, the numeric pad).
//
// The key table and the compose table load when the program first has time
// to wait (or at the first key), not at the start: a lock must be on the
// screen before anything that can wait.
#pragma once

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

#include "win16/types.h"

namespace platform {

// The code of a key that Windows has no virtual-key code for.
constexpr WORD X11UnassignedKey = 0xFF;

// Turns the server's XKB on for this connection and asks for key repeats
// without releases between them.
void X11KeyboardOpen();
void X11KeyboardClose();
// Reads the key and compose tables now, if they are not read yet: the
// program calls it when it has time, so that the first key finds them.
void X11KeyboardPrepare();
// The server's key table changed: it is read again at the next key.
void X11KeyboardChanged();
// True for an XKB event (they say the key table changed).
bool X11IsXkbEvent(uint8_t responseType);

struct X11Key {
    WORD vk = 0;
    std::string text;  // code page 1252; empty for keys that type nothing
};
// A press or release of the given key code with the modifier and group
// state of the event.
X11Key X11TranslateKey(xcb_keycode_t code, uint16_t state, bool press);

// The virtual-key code for a key, by its symbol with the modifiers in force
// (`sym`), the symbol it has without them (`base`), and where it sits.
WORD X11VirtualKey(xkb_keysym_t sym, xkb_keysym_t base, xcb_keycode_t code);
// A text of characters to code page 1252, leaving out what it cannot hold.
std::string X11AnsiFromUtf8(const char* utf8);

}  // namespace platform
