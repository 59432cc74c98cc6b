// Watches the screen while a wipe runs and prints a timeline: one line for
// each sample that differs from the one before,
//
//   MS BLACK CENTRE
//
// MS the wall-clock time in milliseconds since the epoch (to compare with
// `date +%s%3N` in a script), BLACK how many of 1000 sampled pixels are
// black, CENTRE the middle pixel as RRGGBB. The samples are three rows and
// three columns across the screen (near a sixth, a half and five sixths),
// which every wipe pattern crosses; they are small enough to fetch every few
// milliseconds without slowing the X server for the program under watch.
// They lie 5 pixels off the wipes' 10-pixel grid, where the growing squares
// reach them from the first pass on.
//
//   e2e_wipe_watch SECONDS [SNAPSHOT.ppm]
//
// With SNAPSHOT, the whole screen is also written, an eighth of its size,
// at the first sample in which between a third and two thirds of the
// pixels are black: the shape of the wipe while it runs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct Strip {
    int x, y, w, h;
};

// The pixels of a strip as 0xRRGGBB.
bool Fetch(Display* d, Window root, const Strip& s, std::vector<unsigned long>& out) {
    XImage* image = XGetImage(d, root, s.x, s.y, unsigned(s.w), unsigned(s.h), AllPlanes, ZPixmap);
    if (!image) return false;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return true;
}

bool WriteSnapshot(Display* d, Window root, int width, int height, const char* path) {
    XImage* image = XGetImage(d, root, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        XDestroyImage(image);
        return false;
    }
    const int step = 8, w = width / step, h = height / step;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned long p = XGetPixel(image, x * step, y * step);
            unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
    XDestroyImage(image);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: e2e_wipe_watch SECONDS [SNAPSHOT.ppm]\n", stderr);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const char* snapshot = argc == 3 ? argv[2] : nullptr;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    const int w = attributes.width, h = attributes.height;
    auto offGrid = [](int v) { return v / 10 * 10 + 5; };
    const Strip strips[] = {
        {0, offGrid(h / 6), w, 1}, {0, offGrid(h / 2), w, 1}, {0, offGrid(5 * h / 6), w, 1},
        {offGrid(w / 6), 0, 1, h}, {offGrid(w / 2), 0, 1, h}, {offGrid(5 * w / 6), 0, 1, h},
    };

    const long long end = NowMs() + (long long)(seconds * 1000);
    std::string last;
    bool snapped = false;
    std::vector<unsigned long> pixels;
    while (NowMs() < end) {
        pixels.clear();
        for (const Strip& s : strips)
            if (!Fetch(d, root, s, pixels)) return 2;
        long black = 0;
        for (unsigned long p : pixels) black += p == 0;
        const long permille = black * 1000 / long(pixels.size());
        // Near the middle of the screen, on the middle row.
        const unsigned long centre = pixels[size_t(w + w / 2)];
        char line[64];
        std::snprintf(line, sizeof line, "%ld %06lX", permille, centre);
        if (line != last) {
            std::printf("%lld %s\n", NowMs(), line);
            std::fflush(stdout);
            last = line;
        }
        if (snapshot && !snapped && permille > 333 && permille < 667) {
            snapped = WriteSnapshot(d, root, w, h, snapshot);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    XCloseDisplay(d);
    return 0;
}
