/*
 * Turns SDL keys into virtual-key codes and SDL's UTF-8 text into bytes of the ANSI code page. A
 * key goes through three lookups, by name, by the character on it and by its position; each
 * answers 0 for no match, and the first other answer wins. Text is decoded one code point at a
 * time, and what has no byte is dropped. Nothing is kept between calls.
 */
#include "sdl_keyboard.h"

#include "kernel/codepage.h"
#include "win16/user.h"

namespace platform {

namespace {

// Virtual-key codes that the saver itself never names.
constexpr WORD VkSnapshot = 0x2C, VkApps = 0x5D;
constexpr WORD VkNumpad0 = 0x60, VkMultiply = 0x6A, VkAdd = 0x6B, VkSubtract = 0x6D, VkDecimal = 0x6E,
               VkDivide = 0x6F;
constexpr WORD VkF13 = 0x7C, VkNumLock = 0x90, VkScroll = 0x91;
constexpr WORD VkOem1 = 0xBA, VkOemPlus = 0xBB, VkOemComma = 0xBC, VkOemMinus = 0xBD, VkOemPeriod = 0xBE,
               VkOem2 = 0xBF, VkOem3 = 0xC0, VkOem4 = 0xDB, VkOem5 = 0xDC, VkOem6 = 0xDD, VkOem7 = 0xDE,
               VkOem102 = 0xE2;

WORD NamedKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    // AltGr is Alt to a Windows 3.1 program.
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    // AltGr of a German keyboard types characters; it is no Alt key.
    case SDLK_MODE: return VK_RMENU;
    case SDLK_LGUI: case SDLK_RGUI: return VK_LWIN;
    case SDLK_APPLICATION: return VkApps;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PRINTSCREEN: return VkSnapshot;
    case SDLK_NUMLOCKCLEAR: return VkNumLock;
    case SDLK_SCROLLLOCK: return VkScroll;
    case SDLK_KP_0: return VkNumpad0;
    case SDLK_KP_MULTIPLY: return VkMultiply;
    case SDLK_KP_PLUS: return VkAdd;
    case SDLK_KP_MINUS: return VkSubtract;
    case SDLK_KP_PERIOD: case SDLK_KP_COMMA: return VkDecimal;
    case SDLK_KP_DIVIDE: return VkDivide;
    default: break;
    }
    // SDL numbers the keypad 1 to 9 and then 0, so 0 has its own case above. Keypad 7 gives 0x60 +
    // 1 + 6 = 0x67.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return WORD(VkNumpad0 + 1 + (sym - SDLK_KP_1));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return WORD(VK_F1 + (sym - SDLK_F1));
    // SDL's codes for F13 to F24 do not follow F12 directly, hence a second range. F15 gives 0x7C
    // + 2 = 0x7E.
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return WORD(VkF13 + (sym - SDLK_F13));
    return 0;
}

// Punctuation and the German letters by the character the layout puts on
// the key, as the Windows layouts of the time assign them.
WORD CharacterKey(SDL_Keycode sym) {
    // SDL names letter keys by the small letter, Windows by the capital's ASCII code: 'q' (0x71)
    // becomes 0x51. Digits are the same in both.
    if (sym >= 'a' && sym <= 'z') return WORD(sym - 'a' + 'A');
    if (sym >= '0' && sym <= '9') return WORD(sym);
    switch (sym) {
    case ';': case 0xFC: return VkOem1;   // ü
    case '=': case '+': return VkOemPlus;
    case ',': return VkOemComma;
    case '-': return VkOemMinus;
    case '.': return VkOemPeriod;
    case '/': case '#': return VkOem2;
    case '`': case 0xF6: return VkOem3;   // ö
    case '[': case 0xDF: return VkOem4;   // ß
    case '\\': case '^': return VkOem5;
    case ']': return VkOem6;
    case '\'': case 0xE4: return VkOem7;  // ä
    case '<': return VkOem102;
    default: return 0;
    }
}

// Anything else by where the key sits on a US keyboard.
WORD PositionKey(SDL_Scancode code) {
    // Reached when the layout's character is in neither lookup before, as with a Cyrillic layout:
    // its key at the place of the US C gives 'A' + 2 = 'C'.
    switch (code) {
    case SDL_SCANCODE_SEMICOLON: return VkOem1;
    case SDL_SCANCODE_EQUALS: return VkOemPlus;
    case SDL_SCANCODE_COMMA: return VkOemComma;
    case SDL_SCANCODE_MINUS: return VkOemMinus;
    case SDL_SCANCODE_PERIOD: return VkOemPeriod;
    case SDL_SCANCODE_SLASH: return VkOem2;
    case SDL_SCANCODE_GRAVE: return VkOem3;
    case SDL_SCANCODE_LEFTBRACKET: return VkOem4;
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return VkOem5;
    case SDL_SCANCODE_RIGHTBRACKET: return VkOem6;
    case SDL_SCANCODE_APOSTROPHE: return VkOem7;
    case SDL_SCANCODE_NONUSBACKSLASH: return VkOem102;
    default: break;
    }
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return WORD('A' + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return WORD('1' + (code - SDL_SCANCODE_1));
    // SDL's scancodes put 0 after 9, outside the range above.
    if (code == SDL_SCANCODE_0) return '0';
    return 0;
}

// The next code point of a UTF-8 text, or U+FFFD for a broken sequence.
char32_t NextCodePoint(const unsigned char*& p) {
    // The caller must not stand on the terminating zero. At least this byte is consumed, so the
    // caller's loop moves on even over broken text.
    unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead: five, four or three for one, two or three further bytes.
    // For ü, C3 BC, that is 3, and then 3 << 6 | 0x3C = 0xFC.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call starts with it. The
        // terminating zero fails this test too, which keeps a cut-off sequence from reading past
        // the end.
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

}  // namespace

WORD SdlVirtualKey(const SDL_Keysym& key) {
    if (WORD vk = NamedKey(key.sym)) return vk;
    // The character comes before the position so that letters follow the layout: the German Z sits
    // where a US keyboard has Y, and must give 'Z'.
    if (WORD vk = CharacterKey(key.sym)) return vk;
    if (WORD vk = PositionKey(key.scancode)) return vk;
    return SdlUnassignedKey;
}

std::string SdlAnsiFromText(const char* utf8) {
    std::string out;
    // The text must be zero-terminated and not null; an empty one gives an empty string.
    for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        char32_t c = NextCodePoint(p);
        // 0 stands for "no such character", so broken sequences and a real U+FFFD vanish alike,
        // without a substitute.
        if (unsigned char ansi = c == 0xFFFD ? 0 : AnsiFromUnicode(c)) out.push_back(char(ansi));
    }
    return out;
}

}  // namespace platform
