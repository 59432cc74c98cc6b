// The scrambled form of a password: upper-cased, then mixed in two passes.
// It takes no key and nothing turns it back; checking means scrambling the
// entry and comparing the two scrambled texts.
#include "password.h"

namespace {

bool Allowed(BYTE x) {
    if (x <= 0x20) return false;
    if (x == '=' || x == '[' || x == ']') return false;
    if (x <= 0x7E) return true;
    if (x == 0x91 || x == 0x92) return true;
    if (x <= 0x9F) return false;
    return true;
}

}  // namespace

WORD MixChar(LPSTR c, WORD value) {
    BYTE x = BYTE(BYTE(*c) ^ BYTE(value & 0xFF));
    if (!Allowed(x)) return 0;
    *c = char(x);
    return 1;
}

void ScrambleInPlace(LPSTR s) {
    int16_t n = int16_t(lstrlen(s));
    int16_t passes = n < 2 ? n : 2;
    for (int16_t pass = 0; pass < passes; ++pass) {
        int16_t first = pass == 0 ? 0 : int16_t(n - 1);
        int16_t step = pass == 0 ? 1 : -1;
        for (int16_t j = first; j >= 0 && j < n; j = int16_t(j + step)) {
            char work = s[j];
            if (j == first) {
                MixChar(&work, WORD(n));
                MixChar(&work, 0x2A);
            } else {
                char neighbour = s[j - step];
                MixChar(&work, WORD(n));
                MixChar(&work, WORD(j));
                MixChar(&work, BYTE(neighbour));
            }
            s[j] = work;
        }
    }
}

void ScramblePassword(LPSTR text) {
    AnsiUpper(text);
    ScrambleInPlace(text);
}
