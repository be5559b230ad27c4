// Stand-in for the maker's update library.
#include "VUPDLL.h"

static LONG s_initCount = 0;
static LONG s_lastMode = -1;

extern "C" int __cdecl sic_Initialize(int mode) {
    InterlockedIncrement(&s_initCount);
    InterlockedExchange(&s_lastMode, mode);
    return 1;
}

extern "C" int __cdecl VupStandInInitializeCount(void) { return (int)s_initCount; }
extern "C" int __cdecl VupStandInLastMode(void) { return (int)s_lastMode; }
