// ZuIdleTime: the seconds since the user's last input, through the idle-time
// library ZuIdleUI.dll, and a way for the host to move that moment.
#pragma once

#include "OrvaleDefs.h"

// Without the idle-time library the idle time is 0 and setting it does nothing.
class ORVALE_API ZuIdleTime {
public:
    ZuIdleTime();
    ~ZuIdleTime();

    // Whole seconds since the last input, in unsigned 32-bit arithmetic, so that a
    // span across the wrap-around of the tick count is still right.
    DWORD GetIdleTime();
    // Moves the last input so that GetIdleTime reports dwSeconds.
    void SetIdleTime(DWORD dwSeconds);
    // The idle-time library's two extra values (its users and the system's own last
    // input tick); both 0 without it.
    void GetExtraInfo(DWORD& dwFirst, DWORD& dwSecond);

    // Seam: the idle-time library's file, loaded from the library's own folder.
    static const wchar_t* s_pszLibrary;

private:
    struct Functions;
    Functions* m_pFunctions;  // owned; null without the idle-time library

    ZuIdleTime(const ZuIdleTime&) = delete;
    ZuIdleTime& operator=(const ZuIdleTime&) = delete;
};
