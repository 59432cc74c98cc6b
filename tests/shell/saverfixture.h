// A saver run on the headless screen: a picture directory mapped as C:, a
// control.ini pointing at it, and WinMain started with a command line.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

    // Steps of the test that never ran because the program ended first (the
    // watchdog that Run() adds does not count).
    static size_t StepsNotRun() { return headless::StepsLeft() - (headless::StepsLeft() > 0 ? 1 : 0); }

    void WriteSettings() { fixtures::WriteControlIni(env.windir(), settings); }

    int Run(const char* cmdLine, HINSTANCE previous = 0) {
        // A run that should have ended but waits on (the saver's timers move
        // the virtual clock for ever) ends the test after an hour on it.
        headless::StepAt(headless::Now() + 3'600'000, [] {
            std::fprintf(stderr, "the program still runs an hour after the test's last step\n");
            std::abort();
        });
        std::string line = cmdLine;
        return WinMain(Instance, previous, line.data(), SW_SHOWNORMAL);
    }

    testenv::Environment env;
    testenv::TempDir pictures;
    fixtures::Settings settings;
};
