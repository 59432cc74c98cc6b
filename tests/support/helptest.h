// A test over help files: its own environment and a directory to write
// them to; help is quit after each case, so that a binary run alone does
// not carry one case's viewer into the next.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/testenv.h"
#include "win16.h"

namespace testenv {

class HelpTest : public ::testing::Test {
protected:
    void TearDown() override { WinHelp(0, nullptr, HELP_QUIT, 0); }

    // Writes a file into the directory; its host path.
    std::string Write(const std::string& name, const std::string& contents) {
        std::string path = files.path() + "/" + name;
        WriteFile(path, contents);
        return path;
    }

    Environment env;
    TempDir files;
};

}  // namespace testenv
