// CPowerState: the power actions (shut down, restart, log off, stand by, hibernate)
// with the process's shutdown privilege enabled for as long as the object lives.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API CPowerState {
public:
    CPowerState();
    ~CPowerState();

    // TRUE when the system accepted the request.
    bool Standby(BOOL bForce);
    bool Hibernate(BOOL bForce);
    BOOL LogOff(BOOL bForce);
    BOOL Restart(BOOL bForce);
    BOOL Shutdown(BOOL bForce);
    // The flags of the last exit request (EWX_...), 0 before the first.
    DWORD GetExitFlags() const { return m_dwExitFlags; }

    // Seams of the calls that would end the session or the machine, and of the
    // privilege failure's message box; replaceable so that tests record them.
    static BOOL(WINAPI* s_pfnExitWindowsEx)(UINT flags, DWORD reason);
    static BOOL(WINAPI* s_pfnSetSystemPowerState)(BOOL suspend, BOOL force);
    static int(WINAPI* s_pfnMessageBox)(HWND, LPCWSTR, LPCWSTR, UINT);

private:
    BOOL RequestExit(UINT flags, BOOL bForce);
    bool AdjustToken(bool bEnable);
    DWORD m_dwExitFlags;
};
