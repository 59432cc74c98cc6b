// The error mode decides on DOS whether a critical error (a drive without a
// disk) asks the user. No such question exists here, so the mode is only kept.
#include "win16/kernel.h"

UINT WINAPI SetErrorMode(UINT mode) {
    static UINT current = 0;
    const UINT previous = current;
    current = mode;
    return previous;
}
