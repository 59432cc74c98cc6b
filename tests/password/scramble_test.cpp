// The scrambled form of passwords.
#include <gtest/gtest.h>

#include <string>

#include "password/password.h"

namespace {

std::string Scrambled(std::string text) {
    ScramblePassword(text.data());
    return text;
}

TEST(Scramble, TheWorkedExample) {
    EXPECT_EQ(Scrambled("abc"), "kiC");
    EXPECT_EQ(Scrambled("ABC"), "kiC");
}

TEST(Scramble, TheForwardPassOfTheExample) {
    // MixChar step by step, as the forward pass does it on "ABC".
    char a = 'A', b = 'B', c = 'C';
    MixChar(&a, 3);
    MixChar(&a, 0x2A);
    MixChar(&b, 3);
    MixChar(&b, 1);
    MixChar(&b, BYTE(a));
    MixChar(&c, 3);
    MixChar(&c, 2);
    MixChar(&c, BYTE(b));
    EXPECT_EQ(std::string({a, b, c}), "h(j");
}

TEST(Scramble, EmptyAndOneCharacter) {
    EXPECT_EQ(Scrambled(""), "");
    // One character: mixed with its length 1, then with '*'.
    char expected = char('Q' ^ 1 ^ 0x2A);
    EXPECT_EQ(Scrambled("q"), std::string(1, expected));
    EXPECT_EQ(Scrambled("Q"), std::string(1, expected));
}

TEST(Scramble, ARejectedMixLeavesTheCharacterForTheNext) {
    char c = 'h';
    EXPECT_EQ(MixChar(&c, 'h' ^ 0x02), 0);  // would give 0x02, a control character
    EXPECT_EQ(c, 'h');
    EXPECT_EQ(MixChar(&c, 0x01), 1);
    EXPECT_EQ(c, 'i');
    // Only the low 8 bits of the value count.
    char d = 'A';
    EXPECT_EQ(MixChar(&d, 0x0103), 1);
    EXPECT_EQ(d, 'B');
}

TEST(Scramble, TheAllowedSet) {
    for (int x = 0; x < 256; ++x) {
        char c = 0;
        bool allowed =
            (x >= 0x21 && x <= 0x7E && x != '=' && x != '[' && x != ']') || x == 0x91 || x == 0x92 || x >= 0xA0;
        EXPECT_EQ(MixChar(&c, WORD(x)), allowed ? 1 : 0) << x;
        EXPECT_EQ(BYTE(c), allowed ? x : 0) << x;
    }
}

TEST(Scramble, CaseDoesNotMatterForLettersAndUmlauts) {
    const std::pair<std::string, std::string> pairs[] = {
        {"geheim", "GEHEIM"},
        {"m\xFC"
         "ller",
         "M\xDC"
         "LLER"},                                  // ü / Ü
        {"\xE4\xF6\xFC\xE9", "\xC4\xD6\xDC\xC9"},  // äöüé / ÄÖÜÉ
        {"stra\xDF"
         "e",
         "STRA\xDF"
         "E"},  // ß has no capital
    };
    for (auto& [lower, upper] : pairs) EXPECT_EQ(Scrambled(lower), Scrambled(upper)) << lower;
    EXPECT_NE(Scrambled("\xFF"), Scrambled("\x9F"));  // ÿ stays as it is
}

TEST(Scramble, KeepsTheLengthAndNeverHoldsATerminator) {
    std::string text;
    for (int n = 0; n <= 20; ++n) {
        for (int seed = 1; seed < 40; ++seed) {
            text.clear();
            for (int i = 0; i < n; ++i) text += char(0x20 + (seed * 37 + i * 11) % 0xDF);
            std::string out = Scrambled(text);
            EXPECT_EQ(out.size(), size_t(n));
            EXPECT_EQ(out.find('\0'), std::string::npos);
        }
    }
}

}  // namespace
