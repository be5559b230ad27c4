// CPowerState: power actions and the shutdown privilege.
#include "CPowerState.h"
#include "GlobalHelper.h"

namespace {

// Logs off, restarts, shuts down, suspends or hibernates the computer. The constructor enables the
// shutdown privilege for the process and the destructor disables it again, so a request has to be
// made while the object lives. The exit requests pass through RequestExit, which adds the force
// flag and calls the system; the privilege is handled by AdjustToken through calls looked up at
// run time.
typedef BOOL(WINAPI* OpenProcessTokenFn)(HANDLE, DWORD, PHANDLE);
typedef BOOL(WINAPI* LookupPrivilegeValueFn)(LPCWSTR, LPCWSTR, PLUID);
typedef BOOL(WINAPI* AdjustTokenPrivilegesFn)(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, PDWORD);

// The three token calls, looked up by name in the security library.
class TokenCalls {
public:
    TokenCalls() : m_module(::LoadLibraryW(L"Advapi32.dll")) {
        if (!m_module) return;
        open = (OpenProcessTokenFn)(void*)::GetProcAddress(m_module, "OpenProcessToken");
        lookup = (LookupPrivilegeValueFn)(void*)::GetProcAddress(m_module, "LookupPrivilegeValueW");
        adjust = (AdjustTokenPrivilegesFn)(void*)::GetProcAddress(m_module, "AdjustTokenPrivileges");
    }
    ~TokenCalls() {
        if (m_module) ::FreeLibrary(m_module);
    }
    // False if the library or one of its three functions was not found. The pointers are valid
    // only while this object lives, as the destructor releases the library.
    bool Usable() const { return open && lookup && adjust; }

    OpenProcessTokenFn open = NULL;
    LookupPrivilegeValueFn lookup = NULL;
    AdjustTokenPrivilegesFn adjust = NULL;

private:
    HMODULE m_module;
};

}  // namespace

BOOL(WINAPI* CPowerState::s_pfnExitWindowsEx)(UINT, DWORD) = ::ExitWindowsEx;
BOOL(WINAPI* CPowerState::s_pfnSetSystemPowerState)(BOOL, BOOL) = ::SetSystemPowerState;
int(WINAPI* CPowerState::s_pfnMessageBox)(HWND, LPCWSTR, LPCWSTR, UINT) = ::MessageBoxW;

CPowerState::CPowerState() : m_dwExitFlags(0) { AdjustToken(true); }

CPowerState::~CPowerState() { AdjustToken(false); }

// The first argument chooses the state: TRUE suspends, FALSE hibernates.
bool CPowerState::Standby(BOOL bForce) { return s_pfnSetSystemPowerState(TRUE, bForce) != FALSE; }

bool CPowerState::Hibernate(BOOL bForce) { return s_pfnSetSystemPowerState(FALSE, bForce) != FALSE; }

BOOL CPowerState::LogOff(BOOL bForce) { return RequestExit(EWX_LOGOFF, bForce); }

BOOL CPowerState::Restart(BOOL bForce) { return RequestExit(EWX_REBOOT, bForce); }

BOOL CPowerState::Shutdown(BOOL bForce) { return RequestExit(EWX_SHUTDOWN, bForce); }

BOOL CPowerState::RequestExit(UINT flags, BOOL bForce) {
    // Restart(TRUE) gives EWX_REBOOT | EWX_FORCE.
    m_dwExitFlags = flags | (bForce ? EWX_FORCE : 0);
    // Success means that the exit has been started, not that it is complete.
    return s_pfnExitWindowsEx(m_dwExitFlags, 0) == TRUE;
}

// Returns true without doing anything unless IsWindowsNTor9x yields 1. The chain below stops at
// the first call that fails, and token stays NULL if opening it was the one.
bool CPowerState::AdjustToken(bool bEnable) {
    if (GlobalHelper::IsWindowsNTor9x() != 1) return true;
    TokenCalls calls;
    if (!calls.Usable()) return false;
    HANDLE token = NULL;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = bEnable ? SE_PRIVILEGE_ENABLED : 0;
    bool done = calls.open(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token) &&
                calls.lookup(NULL, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid) &&
                calls.adjust(token, FALSE, &privileges, 0, NULL, NULL);
    // A partial success (not every privilege assigned) leaves an error code.
    const DWORD error = ::GetLastError();
    done = done && error == 0;
    if (!done) {
        CString text;
        text.Format(L"The operation failed with error 0x%.8X.", error);
        s_pfnMessageBox(NULL, text, L"Error", MB_ICONERROR);
    }
    if (token) ::CloseHandle(token);
    return done;
}
