// Stand-in for the maker's update library: start-up only for now. The library
// loads it at run time, so hosts work without it.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// Prepares the update library; the argument is a mode flag (the library passes 0).
// Returns 1.
__declspec(dllexport) int __cdecl sic_Initialize(int mode);

// For tests: how often sic_Initialize was called and its last argument.
__declspec(dllexport) int __cdecl VupStandInInitializeCount(void);
__declspec(dllexport) int __cdecl VupStandInLastMode(void);

#ifdef __cplusplus
}
#endif
