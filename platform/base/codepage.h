// Conversions between the code pages of the layer's edges: the host's UTF-8,
// Windows ANSI (1252) and the OEM code page (850).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when every byte is below 0x80: the same text in every code page.
bool IsAscii(std::string_view s);
// Empty optional when the text has a character the target cannot hold.
std::optional<std::string> Utf8FromAnsi(const std::string& ansi);
std::optional<std::string> AnsiFromUtf8(const std::string& utf8);
std::optional<std::string> OemFromUtf8(const std::string& utf8);
std::optional<std::string> Utf8FromOem(const std::string& oem);
// The Unicode code point of a code page 1252 character (for glyphs); 0 for
// the five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t UnicodeFromAnsi(unsigned char c);
// The code page 1252 character of a code point, or 0 when it has none.
unsigned char AnsiFromUnicode(char32_t c);
// Converts a null-terminated string byte by byte; a byte without
// counterpart becomes '_'. Source and destination may be the same buffer.
void OemToAnsiBytes(const char* oem, char* ansi);
void AnsiToOemBytes(const char* ansi, char* oem);

}  // namespace platform
