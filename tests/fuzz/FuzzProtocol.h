// What the fuzzing command's runner and its child processes share: the progress
// record in shared memory and the child's exit codes.
#pragma once

#include <windows.h>

struct FuzzProgress {
    volatile LONG current;  // the case being run
    volatile LONG done;     // cases finished, read as the heartbeat
    volatile LONG faultCode;
    volatile LONG64 faultOffset;  // of the faulting address inside its module
};

// A first-chance fault inside one of the watched modules, which the platform may
// have swallowed (a fault inside WM_PAINT does not end the process).
const DWORD kFaultExitCode = 0xF417;
// Ended by the runner when a case made no progress.
const DWORD kHangExitCode = 0xF418;

// Watches first-chance faults inside the library's modules and the driver itself;
// a fault is stored in the progress record (when given) and ends the process with
// kFaultExitCode.
void WatchFirstChanceFaults(FuzzProgress* progress);
