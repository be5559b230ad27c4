// The child side of the fuzzing command (see FuzzChild.cpp).
#pragma once

#include <stdint.h>

// Cases first .. first + count - 1 of the kind for the seed.
int RunFuzzCases(const wchar_t* kind, uint32_t seed, int first, int count, const wchar_t* progressHandle);
// One input read from a file (the runner's minimisation).
int ReplayFuzzInput(const wchar_t* kind, const wchar_t* file, const wchar_t* progressHandle);
