// Failures that a test can ask for, of the calls whose failure the saver
// handles. An armed fault lets `after` calls of its kind pass, then makes
// the next `count` fail.
#pragma once

namespace platform {

enum class Fault {
    RegisterClass,
    CreateWindow,
    MakeProcInstance,
    GlobalAlloc,
    GetDC,
    FileOpen,
    FileRead,
    ProfileWrite,
    WinHelp,
    CreateDialog,
    Count
};

void ArmFault(Fault fault, int count = 1, int after = 0);
void ClearFaults();
// Consumes one armed failure of this kind; true when the call is to fail.
bool ShouldFail(Fault fault);

}  // namespace platform
