// ZuIdleTime: the idle-time library's functions, found by their C++ names.
#include "ZuIdleTime.h"
#include "CompanionLibrary.h"

// Loads a companion library at construction, finds five functions in it and uses them to read and
// set the time of the last input. The functions are kept as a whole or not at all: if one is
// absent, the library is released and m_pFunctions is NULL again. The methods then give zero or do
// nothing, and the destructor has nothing to undo.
const wchar_t* ZuIdleTime::s_pszLibrary = L"ZuIdleUI.dll";

// The library exports C++ functions, so they are found under the names this
// compiler gives int IdleUIInit(), void IdleUITerm(), DWORD IdleUIGetLastInputTime(),
// void IdleUISetLastInputTime(DWORD) and void GetExtraInformation(DWORD&, DWORD&).
struct ZuIdleTime::Functions {
    HMODULE module = NULL;
    int (*init)() = NULL;
    void (*term)() = NULL;
    DWORD (*getLastInput)() = NULL;
    void (*setLastInput)(DWORD) = NULL;
    void (*extra)(DWORD&, DWORD&) = NULL;

    bool Find() {
        init = (int (*)())(void*)GetProcAddress(module, "_Z10IdleUIInitv");
        term = (void (*)())(void*)GetProcAddress(module, "_Z10IdleUITermv");
        getLastInput = (DWORD(*)())(void*)GetProcAddress(module, "_Z22IdleUIGetLastInputTimev");
        setLastInput = (void (*)(DWORD))(void*)GetProcAddress(module, "_Z22IdleUISetLastInputTimem");
        extra = (void (*)(DWORD&, DWORD&))(void*)GetProcAddress(module, "_Z19GetExtraInformationRmS_");
        return init && term && getLastInput && setLastInput && extra;
    }
};

ZuIdleTime::ZuIdleTime() : m_pFunctions(NULL) {
    HMODULE module = LoadCompanionLibrary(s_pszLibrary);
    if (!module) return;
    m_pFunctions = new Functions;
    m_pFunctions->module = module;
    if (!m_pFunctions->Find()) {
        FreeLibrary(module);
        delete m_pFunctions;
        m_pFunctions = NULL;
        return;
    }
    m_pFunctions->init();
}

ZuIdleTime::~ZuIdleTime() {
    if (!m_pFunctions) return;
    // The library must still be loaded when its term function runs, and its module handle is read
    // before the structure is deleted.
    m_pFunctions->term();
    FreeLibrary(m_pFunctions->module);
    delete m_pFunctions;
}

DWORD ZuIdleTime::GetIdleTime() {
    if (!m_pFunctions) return 0;
    // Unsigned subtraction stays right when the tick count wraps to zero. A count of 65000 with
    // the last input at 5000 gives 60 seconds.
    return (GetTickCount() - m_pFunctions->getLastInput()) / 1000;
}

void ZuIdleTime::SetIdleTime(DWORD dwSeconds) {
    if (m_pFunctions) m_pFunctions->setLastInput(GetTickCount() - dwSeconds * 1000);
}

void ZuIdleTime::GetExtraInfo(DWORD& dwFirst, DWORD& dwSecond) {
    dwFirst = dwSecond = 0;
    if (m_pFunctions) m_pFunctions->extra(dwFirst, dwSecond);
}
