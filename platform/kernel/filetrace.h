// The sizes that _lread was asked for, for tests that check how a program
// reads its files.
#pragma once

#include <vector>

#include "win16/types.h"

namespace platform {

void TraceFileReads(bool on);
const std::vector<UINT>& FileReadSizes();

}  // namespace platform
