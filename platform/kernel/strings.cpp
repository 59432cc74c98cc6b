// String functions of code page 1252: lstrcmpi, lstrcpy, AnsiUpper and the
// others. Upper-casing is that of a German language driver: a to z and the
// accented Latin-1 letters; ß and ÿ have no capital and stay as they are.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/codepage.h"
#include "win16.h"

namespace {

unsigned char Upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the letters. 0xE4 (ä) becomes 0xC4 (Ä).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
}

unsigned char Lower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    // 0xD7 is the multiplication sign, the counterpart of the gap in Upper; ß at 0xDF lies just
    // past the range.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return c;
}

// Null counts as a character value too, so AnsiUpper and AnsiLower hand it back without reading
// through it.
bool IsCharValue(LPCSTR p) { return ((uintptr_t)p >> 16) == 0; }

}  // namespace

LPSTR WINAPI AnsiUpper(LPSTR text) {
    // A value below 64K is one character, not an address.
    if (IsCharValue(text)) return (LPSTR)(uintptr_t)Upper((unsigned char)(uintptr_t)text);
    for (char* p = text; *p; ++p) *p = char(Upper((unsigned char)*p));
    return text;
}

LPSTR WINAPI AnsiLower(LPSTR text) {
    if (IsCharValue(text)) return (LPSTR)(uintptr_t)Lower((unsigned char)(uintptr_t)text);
    for (char* p = text; *p; ++p) *p = char(Lower((unsigned char)*p));
    return text;
}

int WINAPI lstrcmp(LPCSTR a, LPCSTR b) {
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int WINAPI lstrcmpi(LPCSTR a, LPCSTR b) {
    const unsigned char* p = (const unsigned char*)(a ? a : "");
    const unsigned char* q = (const unsigned char*)(b ? b : "");
    for (;; ++p, ++q) {
        // Both sides are compared as unsigned capitals, so '_' (0x5F) sorts after 'a', which
        // counts as 0x41, and accented letters come after all of ASCII.
        unsigned char x = Upper(*p), y = Upper(*q);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    // The regions may overlap, which memmove allows. The count includes the terminator, and a null
    // source stores an empty string.
    std::memmove(dest, src ? src : "", std::strlen(src ? src : "") + 1);
    return dest;
}

LPSTR WINAPI lstrcpyn(LPSTR dest, LPCSTR src, int size) {
    if (!dest || size <= 0) return dest;
    size_t n = src ? std::strlen(src) : 0;
    // One byte is kept for the terminator: "Windows" with a size of 5 becomes "Wind".
    if (n > size_t(size - 1)) n = size_t(size - 1);
    if (n) std::memmove(dest, src, n);
    dest[n] = 0;
    return dest;
}

LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    lstrcpy(dest + std::strlen(dest), src);
    return dest;
}

int WINAPI lstrlen(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }

// The formats of the original: %d %i %u %x %X %c %s %%, with '-' and '0'
// flags, a width and a precision for %s, and 'l' for 32-bit numbers (which
// here travel as int, like every other number).
int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    constexpr size_t Limit = 1024;
    std::string out;
    va_list args;
    va_start(args, format);
    // The limit is checked only between items, so one long field can still run past it; the resize
    // after the loop cuts that. The buffer must have room for up to 1025 bytes, terminator
    // included.
    for (const char* f = format; *f && out.size() < Limit; ++f) {
        if (*f != '%') {
            out += *f;
            continue;
        }
        ++f;
        bool left = false, zero = false;
        // Zeros are taken as flags before the width is read, so "%05d" means zero padding and a
        // width of 5.
        for (; *f == '-' || *f == '0'; ++f) (*f == '-' ? left : zero) = true;
        int width = 0;
        for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + (*f - '0');
        // -1 means no precision was given, while a bare '.' means 0 and makes %s empty.
        int precision = -1;
        if (*f == '.') {
            precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f) precision = precision * 10 + (*f - '0');
        }
        if (*f == 'l' || *f == 'h') ++f;
        std::string field;
        switch (*f) {
        case 'd':
        case 'i':
            field = std::to_string(va_arg(args, int));
            break;
        case 'u':
            field = std::to_string(unsigned(va_arg(args, int)));
            break;
        case 'x':
        case 'X': {
            char hex[16];
            std::snprintf(hex, sizeof hex, *f == 'x' ? "%x" : "%X", unsigned(va_arg(args, int)));
            field = hex;
            break;
        }
        case 'c':
            field = char(va_arg(args, int));
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            field = s ? s : "(null)";
            // The string is read to its end before the cut, so it needs a terminator even when a
            // precision is given.
            if (precision >= 0 && field.size() > size_t(precision)) field.resize(size_t(precision));
            break;
        }
        case '%':
            field = "%";
            break;
        case 0:
            // The format ended right after a '%'. Stepping back lets the loop's own increment land
            // on the terminator again instead of running past it.
            --f;
            break;
        default:
            // An unknown letter is output as itself and takes no argument.
            field = *f;
            break;
        }
        if (int(field.size()) < width) {
            // '-' overrides '0': 42 gives "00042" for "%05d", but "42" and three spaces for
            // "%-05d". A field wider than the width is never cut.
            std::string pad(size_t(width) - field.size(), zero && !left ? '0' : ' ');
            field = left ? field + std::string(pad.size(), ' ') : pad + field;
        }
        out += field;
    }
    va_end(args);
    if (out.size() > Limit) out.resize(Limit);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return int(out.size());
}

void WINAPI OemToAnsi(LPCSTR oem, LPSTR ansi) { platform::OemToAnsiBytes(oem, ansi); }

void WINAPI AnsiToOem(LPCSTR ansi, LPSTR oem) { platform::AnsiToOemBytes(ansi, oem); }
