// Stand-in for the idle-time library: the time of the user's last input on the
// GetTickCount clock, which the host may move. Exported under C++ names.
#pragma once

#include <windows.h>

#ifdef ZUIDLEUI_BUILD
#define ZUIDLEUI_API __declspec(dllexport)
#else
#define ZUIDLEUI_API __declspec(dllimport)
#endif

// Counts the users of the library; returns 1.
ZUIDLEUI_API int IdleUIInit();
ZUIDLEUI_API void IdleUITerm();
// The tick count of the last input: the system's, unless IdleUISetLastInputTime set
// one since, and no input came after that.
ZUIDLEUI_API DWORD IdleUIGetLastInputTime();
ZUIDLEUI_API void IdleUISetLastInputTime(DWORD tick);
// users: IdleUIInit calls not yet matched by IdleUITerm; systemTick: the system's
// own last input tick.
ZUIDLEUI_API void GetExtraInformation(DWORD& users, DWORD& systemTick);
