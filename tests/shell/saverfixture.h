// A saver run on the headless screen: a picture directory mapped as C:, a
// control.ini pointing at it, and WinMain started with a command line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/testenv.h"
#include "win16.h"

class SaverRun : public ::testing::Test {
protected:
    static constexpr HINSTANCE Instance = 0x0100;

    void SetUp() override {
        fixtures::MapDriveC(env.windir(), pictures.path());
        fixtures::WriteSolidBmp(pictures.path() + "/BILD.BMP", 101, 51, 0x3366CC);
        fixtures::WriteControlIni(env.windir(), settings);
    }

    void WriteSettings() { fixtures::WriteControlIni(env.windir(), settings); }

    int Run(const char* cmdLine, HINSTANCE previous = 0) {
        std::string line = cmdLine;
        return WinMain(Instance, previous, line.data(), SW_SHOWNORMAL);
    }

    testenv::Environment env;
    testenv::TempDir pictures;
    fixtures::Settings settings;
};
