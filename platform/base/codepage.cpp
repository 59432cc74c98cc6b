// Code page conversions: iconv for whole strings between the host's UTF-8,
// Windows ANSI (1252) and the OEM code page (850); a plain table for the
// single characters that glyph drawing asks about.
#include "base/codepage.h"

#include <iconv.h>
#include <array>
#include <cerrno>

namespace platform {
namespace {

constexpr const char* AnsiCodePage = "CP1252";
constexpr const char* OemCodePage = "CP850";
constexpr const char* HostCodePage = "UTF-8";

// One iconv descriptor per direction, opened at first use and kept: opening
// one costs far more than a short conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != Invalid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Without //TRANSLIT iconv stops at a character the target lacks, which
    // is what lets the callers leave such names out instead of mangling them.
    std::optional<std::string> operator()(const std::string& text) const {
        if (cd_ == Invalid()) return std::nullopt;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(text.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        size_t used = 0;
        while (inLeft > 0) {
            char* dest = out.data() + used;
            size_t destLeft = out.size() - used;
            size_t rc = iconv(cd_, &in, &inLeft, &dest, &destLeft);
            used = out.size() - destLeft;
            if (rc != static_cast<size_t>(-1)) break;
            if (errno != E2BIG) return std::nullopt;
            out.resize(out.size() * 2);
        }
        out.resize(used);
        return out;
    }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

// The 0x80-0x9F block of code page 1252; 0 where the code page leaves the
// byte undefined. Everything else is Latin-1.
constexpr std::array<char32_t, 32> AnsiHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

using ByteTable = std::array<char, 256>;

// Both code pages are single-byte, so the conversion is a byte table, made
// once through iconv. A byte without counterpart becomes '_'.
ByteTable MakeByteTable(std::optional<std::string> (*toUtf8)(const std::string&),
                        std::optional<std::string> (*fromUtf8)(const std::string&)) {
    ByteTable table{};
    for (int b = 1; b < 256; ++b) {
        auto utf8 = toUtf8(std::string(1, static_cast<char>(b)));
        auto converted = utf8 ? fromUtf8(*utf8) : std::nullopt;
        table[b] = converted && converted->size() == 1 ? (*converted)[0] : '_';
    }
    return table;
}

void ConvertBytes(const ByteTable& table, const char* src, char* dest) {
    if (!src || !dest) return;
    // src and dest may be the same buffer: each byte is read before its
    // place is written.
    for (; *src; ++src, ++dest) *dest = table[static_cast<unsigned char>(*src)];
    *dest = '\0';
}

}  // namespace

bool IsAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::optional<std::string> Utf8FromAnsi(const std::string& ansi) {
    static const Converter convert(HostCodePage, AnsiCodePage);
    return convert(ansi);
}

std::optional<std::string> AnsiFromUtf8(const std::string& utf8) {
    static const Converter convert(AnsiCodePage, HostCodePage);
    return convert(utf8);
}

std::optional<std::string> OemFromUtf8(const std::string& utf8) {
    static const Converter convert(OemCodePage, HostCodePage);
    return convert(utf8);
}

std::optional<std::string> Utf8FromOem(const std::string& oem) {
    static const Converter convert(HostCodePage, OemCodePage);
    return convert(oem);
}

char32_t UnicodeFromAnsi(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return AnsiHighControls[c - 0x80];
    return c;
}

unsigned char AnsiFromUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    if (c < 0xA0) return 0;  // C1 controls: 1252 puts printable characters there
    for (size_t i = 0; i < AnsiHighControls.size(); ++i) {
        if (AnsiHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

void OemToAnsiBytes(const char* oem, char* ansi) {
    static const auto table = MakeByteTable(Utf8FromOem, AnsiFromUtf8);
    ConvertBytes(table, oem, ansi);
}

void AnsiToOemBytes(const char* ansi, char* oem) {
    static const auto table = MakeByteTable(Utf8FromAnsi, OemFromUtf8);
    ConvertBytes(table, ansi, oem);
}

}  // namespace platform
