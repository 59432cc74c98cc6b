// The settings store: defaults, the texts that name the keys, the Speed rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/settings.h"
#include "shell/shell.h"
#include "support/testenv.h"

namespace {

// Checks the settings store from loading its key names out of the string table, through reading
// control.ini, to writing single integers back. The fixture fills the shared ProfileTexts before
// each of its tests, since the section, key and file names used later come from there. Tests then
// write a profile into the test environment, call ReadSettings and look at the global
// SaverSettings. Text loading and the Speed rule are also tested alone, without the fixture.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        AppInstance = 0x0100;
        LoadString(AppInstance, 1007, ProfileTexts.SaverSection, sizeof ProfileTexts.SaverSection);
        LoadProfileTexts();
    }
    void Profile(const std::string& text) { testenv::WriteFile(env.path("control.ini"), text); }
    testenv::Environment env;
};

TEST_F(Settings, TextsComeFromTheStringTable) {
    EXPECT_STREQ(ProfileTexts.SaverSection, "ScreenSaver.Tessaline");
    EXPECT_STREQ(ProfileTexts.ProtectedKey, "PWProtected");
    EXPECT_STREQ(ProfileTexts.ProfileFile, "control.ini");
    EXPECT_STREQ(ProfileTexts.PasswordSection, "ScreenSaver");
    EXPECT_STREQ(ProfileTexts.PasswordKey, "Password");
    EXPECT_STREQ(ProfileTexts.ChangeCaption, "Kennwort\xE4nderung");
    // The literals break after some escapes because a hex escape takes in every hex digit that
    // follows: unbroken, \xFC and the b of "berein" would be read as one number.
    EXPECT_STREQ(ProfileTexts.MismatchText,
                 "Die Eintr\xE4ge f\xFCr Neues Kennwort und Kennwort neu eingeben stimmen nicht \xFC"
                 "berein.\n\nVersuchen Sie es erneut.");
    EXPECT_STREQ(ProfileTexts.WrongOldPasswordText,
                 "Der Eintrag f\xFCr Ihr altes Kennwort ist ung\xFCltig.\n\n\xDC"
                 "berpr\xFC"
                 "fen Sie Ihr Kennwort und Versuchen Sie es erneut.");
    EXPECT_STREQ(ProfileTexts.NoHelpMemoryText,
                 "Nicht gen\xFCgend Speicherkapazit\xE4t vorhanden, um Hilfe zu starten.\n\nSchlie\xDF"
                 "en Sie eine oder mehrere Applikationen und versuchen Sie es erneut.");
}

TEST_F(Settings, DefaultsWithoutFileOrSection) {
    // The null pass runs with no profile written; the second has only a foreign section, whose
    // Path and Speed must not be picked up.
    for (const char* contents : {static_cast<const char*>(nullptr), "[Other]\nPath=D:\\X\nSpeed=99\n"}) {
        if (contents) Profile(contents);
        ReadSettings();
        EXPECT_STREQ(SaverSettings.Path, "C:\\");
        EXPECT_EQ(SaverSettings.PWProtected, 0);
        EXPECT_EQ(SaverSettings.Speed, 10);
    }
    // Reading must not write the defaults back into the file.
    EXPECT_EQ(testenv::ReadFile(env.path("control.ini")), "[Other]\nPath=D:\\X\nSpeed=99\n");
}

TEST_F(Settings, ReadsStoredValuesUnchanged) {
    Profile("[ScreenSaver.Tessaline]\nPath=D:\\BILDER\nPWProtected=1\nSpeed=40000\n");
    ReadSettings();
    EXPECT_STREQ(SaverSettings.Path, "D:\\BILDER");
    EXPECT_EQ(SaverSettings.PWProtected, 1);
    // Reading does not apply the Speed rule, which would turn 40000, negative as a signed 16-bit
    // number, into 8.
    EXPECT_EQ(SaverSettings.Speed, 40000);
}

TEST_F(Settings, APathOf255CharactersIsReadWholeAndOneLongerIsCut) {
    // 3 + 252 = 255 characters, which take 256 bytes with the terminator.
    std::string p255 = "C:\\" + std::string(252, 'A');
    Profile("[ScreenSaver.Tessaline]\nPath=" + p255 + "\n");
    ReadSettings();
    EXPECT_EQ(std::string(SaverSettings.Path), p255);
    Profile("[ScreenSaver.Tessaline]\nPath=" + p255 + "B\n");
    ReadSettings();
    EXPECT_EQ(std::string(SaverSettings.Path), p255);
}

TEST(LoadString, CutsATextToOneByteLessThanItsBuffer) {
    const std::string whole = "Kennwort\xE4nderung";  // text 1005
    const int n = int(whole.size());
    for (int size : {1, 2, 9, n, n + 1, n + 20}) {
        // Eight guard bytes follow the size passed in, so an overrun shows up as a changed \xAA.
        std::string buffer(size_t(size) + 8, '\xAA');
        int length = LoadString(0x0100, 1005, buffer.data(), size);
        // The terminator takes one byte: size 9 leaves the 8 letters of "Kennwort", size 1 an
        // empty text.
        const std::string expected = whole.substr(0, size_t(std::min(size - 1, n)));
        EXPECT_EQ(length, int(expected.size())) << size;
        EXPECT_EQ(std::string(buffer.c_str()), expected) << size;
        // Nothing is written behind the buffer, and the text ends inside it.
        EXPECT_EQ(buffer.substr(size_t(size)), std::string(8, '\xAA')) << size;
    }
    // Filled beforehand, so the empty result proves that a missing text clears the buffer.
    char missing[8] = "alt";
    EXPECT_EQ(LoadString(0x0100, 999, missing, sizeof missing), 0);
    EXPECT_STREQ(missing, "");
}

TEST(SpeedRule, ShortestIntervalIsEightAndNegativeCountsAsShort) {
    struct Case {
        WORD in, out;
    };
    for (Case c : {Case{0, 8}, Case{3, 8}, Case{8, 8}, Case{9, 9}, Case{10, 10}, Case{32767, 32767}, Case{32768, 8},
                   Case{65535, 8}})
        EXPECT_EQ(ApplySpeedRule(c.in), c.out) << c.in;
}

TEST_F(Settings, WriteIntSettingWritesPlainDecimal) {
    // The largest WORD must come out unsigned, not as -1.
    EXPECT_TRUE(WriteIntSetting(ProfileTexts.SaverSection, "Speed", 65535));
    EXPECT_TRUE(WriteIntSetting(ProfileTexts.SaverSection, ProfileTexts.ProtectedKey, 0));
    EXPECT_EQ(testenv::ReadFile(env.path("control.ini")), "[ScreenSaver.Tessaline]\nSpeed=65535\nPWProtected=0\n");
}

}  // namespace
