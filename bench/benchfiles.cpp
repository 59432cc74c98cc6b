/*
 * Supplies the benchmarks with generated bitmaps, a headless drive and peak-memory measurement.
 * Prepare creates the scratch directory and publishes it in TESSALINE_WINDIR; a process started
 * from there inherits the variable and joins through Attach. Picture writes into that directory,
 * so one of the two must run first. PeakGrowthInChild and ReportPeakGrowth are the two ends of one
 * pipe, carrying a raw double over the child's standard output.
 */
#include "benchfiles.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "backend/headless/headless.h"
#include "bmpwrite.h"

namespace benchfiles {

namespace {
std::string dir;
}

void Prepare(int screenWidth, int screenHeight) {
    // Later calls change nothing, even with another screen size.
    if (!dir.empty()) return;
    char pattern[] = "/tmp/tessaline-bench-XXXXXX";
    dir = mkdtemp(pattern);
    // The pictures are large; they go with the process that made them.
    static const pid_t owner = getpid();
    std::atexit([] {
        std::error_code ignored;
        // A forked child inherits this handler; the pid check keeps its exit from deleting the
        // parent's files.
        if (getpid() == owner) std::filesystem::remove_all(dir, ignored);
    });
    setenv("TESSALINE_WINDIR", dir.c_str(), 1);
    std::ofstream(dir + "/platform.ini") << "[Drives]\nC=" << dir << "\n";
    headless::Install(screenWidth, screenHeight);
}

void Attach(int screenWidth, int screenHeight) {
    dir = std::getenv("TESSALINE_WINDIR");
    headless::Install(screenWidth, screenHeight);
}

uint32_t PicturePixel(int x, int y, int width, int height) {
    // At 960, 540 of 1920 x 1080 this gives 127, 127 and 476 & 0xFF = 220, so 0x7F7FDC.
    return uint32_t((x * 255 / width) << 16 | (y * 255 / height) << 8 | ((x ^ y) & 0xFF));
}

std::string Picture(const std::string& name, int width, int height, int bits) {
    static std::map<std::string, std::string> made;
    // The name alone is the key: asking again with another size or depth returns the first file.
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    platform::Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.row(y)[x] = PicturePixel(x, y, width, height);
    bmpwrite::Options options;
    options.bitCount = bits;
    if (bits <= 8) options.palette = bmpwrite::CubePalette();
    std::string path = dir + "/" + name + ".BMP";
    bmpwrite::SaveFile(path, bmpwrite::Write(picture, options));
    made[name] = path;
    return path;
}

std::string DosPath(const std::string& name) { return "C:\\" + name + ".BMP"; }

std::string HostPath(const std::string& name) { return dir + "/" + name; }

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Setting the threshold also stops glibc from raising it as mapped blocks are freed.
void MapLargeBlocksAlone() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

std::string Directory() {
    const char* dir = std::getenv("TESSALINE_WINDIR");
    return dir ? dir : "";
}

size_t PeakResident() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            size_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
        // Drops the rest of the line, so that the next read starts at a key.
        std::getline(status, key);
    }
    return 0;
}

double PeakGrowthInChild(const char* program, const char* argument) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        execl("/proc/self/exe", program, "--peak-child", argument, (char*)nullptr);
        _exit(1);
    }
    // With the parent's write end closed, a child that dies unreported ends the read instead of
    // blocking it.
    close(fds[1]);
    double grown = 0;
    if (read(fds[0], &grown, sizeof grown) != sizeof grown) std::abort();
    waitpid(child, nullptr, 0);
    close(fds[0]);
    return grown;
}

int ReportPeakGrowth(const std::function<void()>& work) {
    size_t before = PeakResident();
    work();
    // The peak never falls, so work that stays below an earlier peak reports 0.
    double grown = double(PeakResident() - before);
    return write(1, &grown, sizeof grown) == sizeof grown ? 0 : 1;
}

}  // namespace benchfiles
