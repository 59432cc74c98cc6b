// The code pages of the layer's edges: UTF-8, ANSI (1252) and OEM (850).
#include "win16.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "base/codepage.h"

namespace {

// The table must agree with iconv's 1252 for every byte, undefined ones
// included (no character, where iconv refuses the byte).
TEST(CodePage, AnsiTableAgreesWithIconvForEveryByte) {
    // Byte 0 is left out because 0 is also the answer for "no character".
    for (int b = 1; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const auto utf8 = platform::Utf8FromAnsi(std::string(1, static_cast<char>(c)));
        const char32_t unicode = platform::UnicodeFromAnsi(c);
        if (!utf8) {
            EXPECT_EQ(unicode, 0u) << b;
            continue;
        }
        // Going back must give the same byte, so no two bytes can share one character.
        const auto back = platform::AnsiFromUtf8(*utf8);
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(back) << b;
        EXPECT_EQ(*back, std::string(1, static_cast<char>(c))) << b;
        EXPECT_NE(unicode, 0u) << b;
        EXPECT_EQ(platform::AnsiFromUnicode(unicode), c) << b;
    }
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(platform::UnicodeFromAnsi(undefined), 0u);
    EXPECT_EQ(platform::UnicodeFromAnsi(0x80), U'\u20AC');
    EXPECT_EQ(platform::UnicodeFromAnsi(0xE4), U'\u00E4');
    EXPECT_EQ(platform::AnsiFromUnicode(0x81), 0);  // a C1 control has no place in 1252
    EXPECT_EQ(platform::AnsiFromUnicode(0x4E00), 0);
}

TEST(CodePage, StringConversionsRefuseWhatTheTargetCannotHold) {
    EXPECT_EQ(platform::Utf8FromAnsi("B\xE4r \x80"), "B\xC3\xA4r \xE2\x82\xAC");
    EXPECT_EQ(platform::Utf8FromOem("B\x84r"), "B\xC3\xA4r");
    EXPECT_EQ(platform::OemFromUtf8("B\xC3\xA4r"), "B\x84r");
    // One byte without a character refuses the whole string; the good part before it is not
    // returned.
    EXPECT_FALSE(platform::Utf8FromAnsi("a\x81"));
    EXPECT_FALSE(platform::OemFromUtf8("\xE2\x82\xAC"));   // €
    EXPECT_FALSE(platform::AnsiFromUtf8("\xE7\x94\xBB"));  // 画
    EXPECT_FALSE(platform::AnsiFromUtf8("\xC3"));          // cut-off UTF-8
    EXPECT_EQ(platform::Utf8FromAnsi(""), "");
    const std::string longText(10000, '\xE4');
    // Each \xE4 takes two bytes in UTF-8, so 10000 characters grow to 20000, and the result is not
    // tied to a fixed buffer size.
    EXPECT_EQ(platform::Utf8FromAnsi(longText)->size(), 20000u);
}

TEST(CodePage, OemAndAnsiConvertInPlaceWithUnderscoreForTheMissing) {
    struct Case {
        const char* from;
        const char* to;
        bool oemToAnsi;
    };
    // Unlike the string conversions above, these calls do not refuse: a character that the target
    // page lacks becomes an underscore, and the rest is converted.
    const Case cases[] = {
        {"B\x84r.bmp", "B\xE4r.bmp", true},  // ä
        {"\x9A"
         "ber",
         "\xDC"
         "ber",
         true},                    // Ü
        {"\xE1", "\xDF", true},    // ß
        {"\xB0\xC9", "__", true},  // box drawing has no ANSI form
        {"B\xE4r", "B\x84r", false},
        {"\x80 \x81", "_ _", false},  // € and an undefined byte
        {"plain ASCII", "plain ASCII", false},
    };
    for (const auto& c : cases) {
        char out[32];
        char inPlace[32];
        std::strcpy(inPlace, c.from);
        if (c.oemToAnsi) {
            OemToAnsi(c.from, out);
            // Source and target are the same buffer. That works because one byte becomes exactly
            // one byte, so writing does not overtake reading.
            OemToAnsi(inPlace, inPlace);
        } else {
            AnsiToOem(c.from, out);
            AnsiToOem(inPlace, inPlace);
        }
        EXPECT_STREQ(out, c.to) << c.from;
        EXPECT_STREQ(inPlace, c.to) << c.from;
    }
}

}  // namespace
