// Every sample picture through the loader of a display round shows the same
// pixels as the decoder gives for the file read on its own terms.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gdi/dib_decode.h"
#include "show/show.h"
#include "support/fixtures.h"
#include "support/round.h"
#include "support/testenv.h"

namespace {

// Splits the file the way its own header says: the info header starts after the 14-byte file
// header, and the bits start at the offset stored at byte 10. The check is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
platform::Surface DecodeFile(const std::string& bytes) {
    uint32_t offBits;
    std::memcpy(&offBits, bytes.data() + 10, 4);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
    platform::Surface out;
    platform::dib::Error e =
        platform::dib::Decode(p + 14, bytes.size() - 14, p + offBits, bytes.size() - offBits, &out);
    EXPECT_EQ(e, platform::dib::Error::None);
    return out;
}

TEST(Samples, EveryVariantShowsItsOwnPixels) {
    testenv::Environment env;
    fixtures::MapDriveC(env.windir(), TESSALINE_SAMPLES_DIR);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TESSALINE_SAMPLES_DIR)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".BMP") continue;
        std::string bytes = testenv::ReadFile(entry.path().string());
        platform::Surface expected = DecodeFile(bytes);
        platform::Surface shown = fixtures::ThroughTheRound("C:\\" + name);
        // The sizes are asserted first, as comparing pixels means little when they differ.
        ASSERT_EQ(shown.width, expected.width) << name;
        ASSERT_EQ(shown.height, expected.height) << name;
        EXPECT_TRUE(shown.pixels == expected.pixels) << name;
        ++checked;
    }
    // Without a lower bound, a wrong or empty directory would pass with nothing compared.
    EXPECT_GE(checked, 20);
}

}  // namespace
