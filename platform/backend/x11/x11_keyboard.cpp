/*
 * Turns X key events into virtual-key codes and code page 1252 text, with one static `kb` holding
 * all xkbcommon objects. X11KeyboardOpen sets up the extension and events; the keymap and compose
 * table are loaded later, by X11KeyboardPrepare or X11TranslateKey. X11KeyboardChanged drops the
 * keymap, and the next key loads it again. The code of a key is sought by symbol, then by the
 * character on it, then by its place, while its text comes from a compose sequence or directly
 * from the keymap. Without XKB the place alone decides, and no text is produced.
 */
#include "backend/x11/x11_keyboard.h"

// xcb's XKB header names a member "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>
#include <cstring>

#include "backend/x11/x11_connection.h"
#include "base/codepage.h"
#include "win16/user.h"

namespace platform {

namespace {

// Virtual-key codes that the saver itself never names.
constexpr WORD VkSnapshot = 0x2C, VkApps = 0x5D;
constexpr WORD VkNumpad0 = 0x60, VkMultiply = 0x6A, VkAdd = 0x6B, VkSubtract = 0x6D, VkDecimal = 0x6E, VkDivide = 0x6F;
constexpr WORD VkF13 = 0x7C, VkNumLock = 0x90, VkScroll = 0x91;
constexpr WORD VkOem1 = 0xBA, VkOemPlus = 0xBB, VkOemComma = 0xBC, VkOemMinus = 0xBD, VkOemPeriod = 0xBE, VkOem2 = 0xBF,
               VkOem3 = 0xC0, VkOem4 = 0xDB, VkOem5 = 0xDC, VkOem6 = 0xDD, VkOem7 = 0xDE, VkOem102 = 0xE2;

// `state` and `keymap` are set and dropped together, so a non-null `state` means that the keymap
// is loaded. The compose objects are independent of it and outlive a change of keymap.
struct Keyboard {
    bool xkb = false;
    int32_t device = -1;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    uint8_t xkbEvent = 0;
    // Set before the first attempt, so that a missing compose table is not searched for again at
    // each key press.
    bool composeTried = false;
    xkb_compose_table* composeTable = nullptr;
    xkb_compose_state* compose = nullptr;
};

Keyboard kb;

// clang-format off
WORD NamedKey(xkb_keysym_t sym) {
    switch (sym) {
    case XKB_KEY_Return: case XKB_KEY_KP_Enter: case XKB_KEY_ISO_Enter: return VK_RETURN;
    case XKB_KEY_Escape: return VK_ESCAPE;
    case XKB_KEY_Tab: case XKB_KEY_ISO_Left_Tab: return VK_TAB;
    case XKB_KEY_BackSpace: return VK_BACK;
    case XKB_KEY_space: return VK_SPACE;
    case XKB_KEY_Delete: case XKB_KEY_KP_Delete: return VK_DELETE;
    case XKB_KEY_Insert: case XKB_KEY_KP_Insert: return VK_INSERT;
    case XKB_KEY_Home: case XKB_KEY_KP_Home: return VK_HOME;
    case XKB_KEY_End: case XKB_KEY_KP_End: return VK_END;
    case XKB_KEY_Prior: case XKB_KEY_KP_Prior: return VK_PRIOR;
    case XKB_KEY_Next: case XKB_KEY_KP_Next: return VK_NEXT;
    case XKB_KEY_Left: case XKB_KEY_KP_Left: return VK_LEFT;
    case XKB_KEY_Right: case XKB_KEY_KP_Right: return VK_RIGHT;
    case XKB_KEY_Up: case XKB_KEY_KP_Up: return VK_UP;
    case XKB_KEY_Down: case XKB_KEY_KP_Down: return VK_DOWN;
    case XKB_KEY_KP_Begin: return 0x0C;  // VK_CLEAR, the pad's 5 without Num Lock
    case XKB_KEY_Shift_L: case XKB_KEY_Shift_R: return VK_SHIFT;
    case XKB_KEY_Control_L: case XKB_KEY_Control_R: return VK_CONTROL;
    case XKB_KEY_Alt_L: case XKB_KEY_Alt_R: case XKB_KEY_Meta_L: case XKB_KEY_Meta_R: return VK_MENU;
    // AltGr of a German keyboard types characters; it is no Alt key.
    case XKB_KEY_ISO_Level3_Shift: case XKB_KEY_Mode_switch: return VK_RMENU;
    case XKB_KEY_Super_L: case XKB_KEY_Super_R: return VK_LWIN;
    case XKB_KEY_Menu: return VkApps;
    case XKB_KEY_Caps_Lock: return VK_CAPITAL;
    case XKB_KEY_Pause: return VK_PAUSE;
    case XKB_KEY_Print: return VkSnapshot;
    case XKB_KEY_Num_Lock: return VkNumLock;
    case XKB_KEY_Scroll_Lock: return VkScroll;
    case XKB_KEY_KP_Multiply: return VkMultiply;
    case XKB_KEY_KP_Add: return VkAdd;
    case XKB_KEY_KP_Subtract: return VkSubtract;
    case XKB_KEY_KP_Decimal: case XKB_KEY_KP_Separator: return VkDecimal;
    case XKB_KEY_KP_Divide: return VkDivide;
    default: break;
    }
    // Both runs are contiguous in X and in Windows, so the distance from the first carries over:
    // KP_5 gives 0x60 + 5 = 0x65. The pad sends these symbols with Num Lock on, and KP_Home and
    // the like with it off.
    if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9) return WORD(VkNumpad0 + (sym - XKB_KEY_KP_0));
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return WORD(VK_F1 + (sym - XKB_KEY_F1));
    if (sym >= XKB_KEY_F13 && sym <= XKB_KEY_F24) return WORD(VkF13 + (sym - XKB_KEY_F13));
    return 0;
}
// clang-format on

// Punctuation and the German letters by the character the layout puts on
// the key, as the Windows layouts of the time assign them.
// clang-format off
WORD CharacterKey(xkb_keysym_t sym) {
    // Keysyms of Latin-1 characters equal their character codes, and the virtual-key code of a
    // letter is its capital: 'q' gives 0x51.
    if (sym >= 'a' && sym <= 'z') return WORD(sym - 'a' + 'A');
    if (sym >= 'A' && sym <= 'Z') return WORD(sym);
    if (sym >= '0' && sym <= '9') return WORD(sym);
    switch (sym) {
    case ';': case XKB_KEY_udiaeresis: return VkOem1;
    case '=': case '+': return VkOemPlus;
    case ',': return VkOemComma;
    case '-': return VkOemMinus;
    case '.': return VkOemPeriod;
    case '/': case '#': return VkOem2;
    case '`': case XKB_KEY_odiaeresis: return VkOem3;
    case '[': case XKB_KEY_ssharp: return VkOem4;
    case '\\': case '^': case XKB_KEY_dead_circumflex: return VkOem5;
    case ']': return VkOem6;
    case '\'': case XKB_KEY_adiaeresis: return VkOem7;
    case '<': return VkOem102;
    default: return 0;
    }
}
// clang-format on

// Anything else by where the key sits on a US keyboard; X key codes are
// the kernel's (evdev) codes plus 8.
// clang-format off
WORD PositionKey(xcb_keycode_t code) {
    static const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int firstOfRow[] = {16, 30, 44};
    // Key code 24 becomes 16, the first of the top letter row, and so gives 'Q'. Codes below 8
    // turn negative and match nothing.
    int ev = int(code) - 8;
    for (int r = 0; r < 3; ++r) {
        int i = ev - firstOfRow[r];
        if (i >= 0 && i < int(std::strlen(rows[r]))) return WORD(rows[r][i]);
    }
    // The digit row starts at 2 with '1' and reaches '9' at 10; '0' follows at 11, out of numeric
    // order, and so has its own case.
    if (ev >= 2 && ev <= 10) return WORD('1' + ev - 2);
    switch (ev) {
    case 11: return '0';
    case 39: return VkOem1;
    case 13: return VkOemPlus;
    case 51: return VkOemComma;
    case 12: return VkOemMinus;
    case 52: return VkOemPeriod;
    case 53: return VkOem2;
    case 41: return VkOem3;
    case 26: return VkOem4;
    case 43: return VkOem5;
    case 27: return VkOem6;
    case 40: return VkOem7;
    case 86: return VkOem102;
    default: return 0;
    }
}
// clang-format on

void DropKeymap() {
    if (kb.state) xkb_state_unref(kb.state);
    if (kb.keymap) xkb_keymap_unref(kb.keymap);
    kb.state = nullptr;
    kb.keymap = nullptr;
}

// Builds the keymap and its state from the server's core keyboard unless they are there. A failure
// leaves both null, so the next key tries again.
bool LoadKeymap() {
    if (kb.state) return true;
    if (!kb.xkb || !kb.context) return false;
    kb.keymap = xkb_x11_keymap_new_from_device(kb.context, X11C(), kb.device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!kb.keymap) return false;
    kb.state = xkb_state_new(kb.keymap);
    if (!kb.state) DropKeymap();
    return kb.state != nullptr;
}

// The usual order of precedence for the character type; a variable that is set but empty counts as
// not set.
const char* Locale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "C";
}

// If neither table loads, `kb.compose` stays null and X11TranslateKey takes the text straight from
// the keymap.
void LoadCompose() {
    if (kb.composeTried || !kb.context) return;
    kb.composeTried = true;
    kb.composeTable = xkb_compose_table_new_from_locale(kb.context, Locale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    // The plain C locale has no table of its own; the UTF-8 one serves.
    if (!kb.composeTable)
        kb.composeTable = xkb_compose_table_new_from_locale(kb.context, "C.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (kb.composeTable) kb.compose = xkb_compose_state_new(kb.composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

// Gives one byte, or an empty string when AnsiFromUnicode has none for the character.
std::string AnsiFromCodePoint(uint32_t c) {
    // Control characters come from their keys in the layer.
    if (c < 0x20 || c == 0x7F) return {};
    unsigned char ansi = AnsiFromUnicode(char32_t(c));
    return ansi ? std::string(1, char(ansi)) : std::string();
}

}  // namespace

// A second call does nothing while a context exists. If the extension is missing or its setup
// fails, `kb.xkb` stays false, which keeps LoadKeymap from trying and X11IsXkbEvent from matching.
void X11KeyboardOpen() {
    if (kb.context) return;
    kb.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    uint16_t major = 0, minor = 0;
    uint8_t event = 0, error = 0;
    kb.xkb = kb.context && X11Ext().xkb &&
             xkb_x11_setup_xkb_extension(X11C(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &event, &error);
    if (!kb.xkb) return;
    kb.xkbEvent = event;
    kb.device = xkb_x11_get_core_keyboard_device_id(X11C());
    // A held key then sends presses only, so that a repeat can be told
    // from a new press.
    xcb_xkb_per_client_flags(X11C(), XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0);
    // The same mask is given as affected and as select-all, so these two kinds of event arrive
    // with all their details.
    const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    xcb_xkb_select_events(X11C(), XCB_XKB_ID_USE_CORE_KBD, events, 0, events, 0xFF, 0xFF, nullptr);
}

void X11KeyboardClose() {
    DropKeymap();
    if (kb.compose) xkb_compose_state_unref(kb.compose);
    if (kb.composeTable) xkb_compose_table_unref(kb.composeTable);
    if (kb.context) xkb_context_unref(kb.context);
    // Resetting the whole struct also clears `composeTried`, so a later X11KeyboardOpen starts
    // afresh.
    kb = Keyboard{};
}

// Just drops the tables: reading them here would wait for the server, and several changes in a row
// cost one reload.
void X11KeyboardChanged() { DropKeymap(); }

void X11KeyboardPrepare() {
    if (!kb.xkb || kb.state) return;
    LoadKeymap();
    LoadCompose();
}

// The top bit marks events sent by another client and is masked off. Without the test of `kb.xkb`,
// an error, whose response type is 0, would match the unset `xkbEvent`.
bool X11IsXkbEvent(uint8_t responseType) { return kb.xkb && (responseType & 0x7F) == kb.xkbEvent; }

X11Key X11TranslateKey(xcb_keycode_t code, uint16_t state, bool press) {
    X11Key key;
    if (!LoadKeymap()) {
        key.vk = PositionKey(code);
        if (!key.vk) key.vk = X11UnassignedKey;
        return key;
    }
    // The event carries the modifiers and the group in force when the key
    // went down: no modifier events need to be followed.
    xkb_state_update_mask(kb.state, state & 0xFF, 0, 0, 0, 0, (state >> 13) & 3);
    xkb_keysym_t sym = xkb_state_key_get_one_sym(kb.state, code);
    const xkb_keysym_t* syms = nullptr;
    xkb_layout_index_t layout = xkb_state_key_get_layout(kb.state, code);
    // The symbol at level 0 of the layout in force, which is the key without Shift or AltGr. A key
    // with nothing there uses `sym` for both.
    xkb_keysym_t base = xkb_keymap_key_get_syms_by_level(kb.keymap, code, layout, 0, &syms) > 0 ? syms[0] : sym;
    key.vk = X11VirtualKey(sym, base, code);
    // Releases stop here; feeding them to the compose state too would enter each key of a sequence
    // twice.
    if (!press) return key;

    LoadCompose();
    // Modifier keys are ignored by the compose state and fall through, so pressing Shift after a
    // dead key does not end the sequence.
    if (kb.compose && xkb_compose_state_feed(kb.compose, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(kb.compose)) {
        // In the middle of a sequence the key has its code but no text. The key that completes it
        // carries the result: a dead acute and then 'e' give an accented e.
        case XKB_COMPOSE_COMPOSING:
            return key;
        case XKB_COMPOSE_COMPOSED: {
            char utf8[64] = "";
            xkb_compose_state_get_utf8(kb.compose, utf8, sizeof utf8);
            xkb_compose_state_reset(kb.compose);
            key.text = X11AnsiFromUtf8(utf8);
            return key;
        }
        // The key that breaks a sequence types nothing itself, and the reset lets the next key
        // start clean.
        case XKB_COMPOSE_CANCELLED:
            xkb_compose_state_reset(kb.compose);
            return key;
        case XKB_COMPOSE_NOTHING:
            break;
        }
    }
    // With Ctrl held xkbcommon gives control characters here ('a' becomes 1), and
    // AnsiFromCodePoint turns those into no text.
    key.text = AnsiFromCodePoint(xkb_state_key_get_utf32(kb.state, code));
    return key;
}

// `sym` goes first because Num Lock decides between VK_HOME and numpad 7. `base` then finds the
// key under a modifier: Shift+1 gives '!' but has base '1', so the code is 0x31. On a Cyrillic
// layout neither is known, and key code 24 gives 'Q' by its place.
WORD X11VirtualKey(xkb_keysym_t sym, xkb_keysym_t base, xcb_keycode_t code) {
    if (WORD vk = NamedKey(sym)) return vk;
    if (WORD vk = NamedKey(base)) return vk;
    if (WORD vk = CharacterKey(xkb_keysym_to_lower(base))) return vk;
    if (WORD vk = PositionKey(code)) return vk;
    return X11UnassignedKey;
}

std::string X11AnsiFromUtf8(const char* utf8) {
    std::string out;
    auto p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned char lead = *p++;
        // The number of bytes that follow the lead, or -1 for a byte that cannot begin a
        // character, which is skipped alone.
        int extra = lead < 0x80                   ? 0
                    : lead >= 0xC2 && lead < 0xE0 ? 1
                    : lead >= 0xE0 && lead < 0xF0 ? 2
                    : lead >= 0xF0 && lead < 0xF5 ? 3
                                                  : -1;
        if (extra < 0) continue;
        // Keeps the payload bits of the lead. For E2 82 AC that is 2, then 0x82, then 0x20AC, the
        // euro sign.
        uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool broken = false;
        for (int i = 0; i < extra; ++i) {
            // The offending byte is not consumed, so it is read next as a lead of its own. The
            // terminating zero fails this test too, which keeps a cut-off character from running
            // past the end.
            if ((*p & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            c = (c << 6) | (*p++ & 0x3F);
        }
        if (!broken) out += AnsiFromCodePoint(c);
    }
    return out;
}

}  // namespace platform
