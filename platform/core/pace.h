// The pace of a period display adapter. Drawing on a modern machine takes
// microseconds, so a wipe of thousands of rectangles would never be seen as
// it runs. When pacing is on, every blit onto a window costs a little time
// for the call and for each pixel, and the screen is shown at the display's
// refresh rate while the drawing runs (never once per blit: one present
// costs milliseconds).
//
// On by default where the backend presents at a refresh rate; platform.ini
// can turn it off or change the costs:
//   [Display]
//   Pace=0
//   BlitMicroseconds=2
//   PixelNanoseconds=150
#pragma once

namespace platform {

void PaceBlit(long pixels);
// Turns the pace on or off whatever the settings say, for a measurement
// that compares the two in one run.
void SetPaceOn(bool on);

}  // namespace platform
