// The pace of a period display adapter. Drawing on a modern machine takes
// microseconds, so a wipe of thousands of rectangles would never be seen as
// it runs. When pacing is on, every blit onto a window costs a little time
// for the call and for each pixel, and the screen is shown at the display's
// refresh rate while the drawing runs (never once per blit: one present
// costs milliseconds).
//
// Input (a key, a click, a movement) that arrives while a round is paced
// makes the rest of the round run at once, so that the wake-up it brings
// follows without delay; the drawing and its order stay the same.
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
// The program waits for messages again: input that cut a round's pace short
// has had its effect, and the next round is paced again.
void PaceRoundEnded();
// Turns the pace on or off whatever the settings say, for a measurement
// that compares the two in one run.
void SetPaceOn(bool on);

}  // namespace platform
