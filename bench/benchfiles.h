// Picture files for the benchmarks, written once into a scratch directory
// that is mapped as drive C: of a headless run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace benchfiles {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b);

// Large blocks always come from their own mappings and go back when freed,
// so that a peak of resident memory shows what one piece of work needs.
// First thing in main.
void MapLargeBlocksAlone();

// Sets up the headless layer with C: on a scratch directory, which goes
// when the process ends.
void Prepare(int screenWidth = 1920, int screenHeight = 1080);
// In a child started by a benchmark: the same layer set-up, from the
// environment the parent left.
void Attach(int screenWidth = 1920, int screenHeight = 1080);
// The pixel (0x00RRGGBB) at x, y of every picture Picture writes.
uint32_t PicturePixel(int x, int y, int width, int height);
// Writes NAME.BMP there (width x height, bits 8 or 24) once; its host path.
std::string Picture(const std::string& name, int width, int height, int bits);
std::string DosPath(const std::string& name);
// The host path of a file of that name in the scratch directory.
std::string HostPath(const std::string& name);

// The scratch directory, which is also the Windows directory of the run.
std::string Directory();

// The peak resident memory of this process so far, in bytes.
size_t PeakResident();
// Peak memory of one piece of work in a fresh process: runs this program
// again as `program --peak-child ARGUMENT` and returns how many bytes its
// peak grew, which the child reports with ReportPeakGrowth.
double PeakGrowthInChild(const char* program, const char* argument);
int ReportPeakGrowth(const std::function<void()>& work);

}  // namespace benchfiles
