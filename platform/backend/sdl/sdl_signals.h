// SIGTERM and SIGINT ask the program to end. They come through a pipe that
// the wait watches, so that a signal arriving just before the wait begins
// still ends it at once.
#pragma once

namespace platform {

bool SdlSignalsOpen();
void SdlSignalsClose();
int SdlSignalsFd();  // readable once a signal came
// True when a signal came since the last call.
bool SdlSignalsTake();

}  // namespace platform
