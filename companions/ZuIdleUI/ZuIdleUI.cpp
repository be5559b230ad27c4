// Stand-in for the idle-time library.
#define ZUIDLEUI_BUILD
#include "ZuIdleUI.h"

namespace {

volatile LONG s_users = 0;
// Guards the three override fields, which belong together; s_users relies on interlocked calls
// instead.
CRITICAL_SECTION s_lock;
bool s_hasOverride = false;
DWORD s_override = 0;
DWORD s_systemAtOverride = 0;

DWORD SystemLastInput() {
    LASTINPUTINFO info = {sizeof info, 0};
    return GetLastInputInfo(&info) ? info.dwTime : 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&s_lock);
    if (reason == DLL_PROCESS_DETACH) DeleteCriticalSection(&s_lock);
    return TRUE;
}

int IdleUIInit() {
    InterlockedIncrement(&s_users);
    return 1;
}

void IdleUITerm() { InterlockedDecrement(&s_users); }

DWORD IdleUIGetLastInputTime() {
    DWORD system = SystemLastInput();
    EnterCriticalSection(&s_lock);
    // The override holds only while the system's tick equals the one noted when it was set. Set to
    // 9000 at system tick 5000, it returns 9000 until new input moves the system to, say, 5200;
    // then 5200 is returned.
    DWORD result = s_hasOverride && system == s_systemAtOverride ? s_override : system;
    LeaveCriticalSection(&s_lock);
    return result;
}

void IdleUISetLastInputTime(DWORD tick) {
    // Noted with the override, as it is what later reveals new input.
    DWORD system = SystemLastInput();
    EnterCriticalSection(&s_lock);
    s_hasOverride = true;
    s_override = tick;
    s_systemAtOverride = system;
    LeaveCriticalSection(&s_lock);
}

void GetExtraInformation(DWORD& users, DWORD& systemTick) {
    users = (DWORD)s_users;
    systemTick = SystemLastInput();
}
