// First-chance fault watch of the fuzzing child processes.
#include "FuzzProtocol.h"

namespace {

// Ends the process on a listed fault raised inside a watched module, after noting its code and
// offset in the progress record. WatchFirstChanceFaults must fill this state before it registers
// OnException, which reads it.
FuzzProgress* s_progress = nullptr;
HMODULE s_watched[3] = {};

bool IsFault(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case 0xC0000374:  // heap corruption
    case 0xC0000409:  // stack buffer overrun
        return true;
    default:
        return false;
    }
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (!IsFault(record->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    HMODULE module = NULL;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(record->ExceptionAddress), &module);
    for (HMODULE watched : s_watched) {
        // A module not loaded at set-up is NULL in s_watched, and an address outside every module
        // also gives NULL; without the first test the two would match.
        if (!module || module != watched) continue;
        if (s_progress) {
            s_progress->faultCode = (LONG)record->ExceptionCode;
            // Relative to the load base, so it stays comparable between runs: base 0x10000000 and
            // address 0x10001234 give 0x1234.
            s_progress->faultOffset = (LONG64)((BYTE*)record->ExceptionAddress - (BYTE*)module);
        }
        // Ending here, at first chance, keeps a handler further up the stack from swallowing the
        // fault.
        TerminateProcess(GetCurrentProcess(), kFaultExitCode);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void WatchFirstChanceFaults(FuzzProgress* progress) {
    s_progress = progress;
    s_watched[0] = GetModuleHandleW(L"Orvale71U.dll");
    s_watched[1] = GetModuleHandleW(L"OrvaleAfx.dll");
    s_watched[2] = GetModuleHandleW(NULL);
    AddVectoredExceptionHandler(1, OnException);
}
