// Command-line parsing, prompt formatting, sub-strings, rich edit and OLE start-up.
#include "afxwin.h"
#include <shellapi.h>
#include <stdlib.h>

// --- command line ---

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    // Each argument becomes one ParseParam call, with the switch character stripped. For "app.exe
    // /p a.txt" the calls are ("p", TRUE, FALSE) and ("a.txt", FALSE, TRUE). Without arguments
    // ParseParam is not called, so rCmdInfo keeps its initial command.
    int argc = 0;
    // The strings live in the one block that LocalFree releases below, so ParseParam must copy
    // whatever it wants to keep.
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv) return;
    // Element 0 is the program itself, so parsing starts at 1.
    for (int i = 1; i < argc; ++i) {
        const wchar_t* param = argv[i];
        BOOL bFlag = param[0] == L'-' || param[0] == L'/';
        if (bFlag) ++param;
        rCmdInfo.ParseParam(param, bFlag, i == argc - 1);
    }
    ::LocalFree(argv);
}

void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        ParseParamFlag(CStringA(pszParam));
    } else {
        ParseParamNotFlag(pszParam);
    }
    // Runs after the argument is stored, because ParseLast looks at the file name and command
    // gathered so far.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
    // Lower-casing a copy makes the comparisons case-insensitive. Unknown flags match no branch
    // and are ignored.
    CStringA flag(pszParam);
    flag.MakeLower();
    if (flag == "pt") m_nShellCommand = FilePrintTo;
    else if (flag == "p") m_nShellCommand = FilePrint;
    else if (flag == "register" || flag == "regserver") m_nShellCommand = AppRegister;
    else if (flag == "unregister" || flag == "unregserver") m_nShellCommand = AppUnregister;
    else if (flag == "dde") m_nShellCommand = FileDDE;
    else if (flag == "embedding") { m_bShowSplash = FALSE; m_bRunEmbedded = TRUE; }
    else if (flag == "automation") { m_bShowSplash = FALSE; m_bRunAutomated = TRUE; }
    else if (flag == "restart") m_nShellCommand = RestartByRestartManager;
}

// The first plain argument is the file; after /pt come printer, driver and port.
void CCommandLineInfo::ParseParamNotFlag(const TCHAR* pszParam) {
    // Slots fill in order, each only while still empty, so /pt has to precede the printer
    // argument. Surplus arguments are dropped.
    if (m_strFileName.IsEmpty()) m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    // A file name alone turns the default FileNew into FileOpen. A command set by a flag, such as
    // FilePrint, is kept.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

// --- strings ---

void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString) {
    // The result is built apart from rString, so the format or an insert may point into rString's
    // own text. "%1 of %2" with "3" and "7" gives "3 of 7".
    CString out;
    for (const wchar_t* p = lpszFormat ? lpszFormat : L""; *p; ++p) {
        // At the last character p[1] is the terminator, so the look-ahead stays inside the string
        // and a trailing % is copied as is.
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') {
            int index = p[1] - L'1';
            if (index < nString && rglpsz[index]) out += rglpsz[index];  // else left out
            ++p;
        } else {
            out += *p;
        }
    }
    rString = out;
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1) {
    CString format;
    format.LoadString(nIDS);
    AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2) {
    CString format;
    format.LoadString(nIDS);
    LPCTSTR inserts[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, format, inserts, 2);
}

BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep) {
    // Emptied first so that failure leaves no old text; lpszFullString must therefore not point
    // into rString.
    rString.Empty();
    if (!lpszFullString || iSubString < 0) return FALSE;
    const wchar_t* p = lpszFullString;
    // Skips one separator per step. With "a;;c" and ';', index 1 yields an empty string and TRUE,
    // while index 3 runs out of separators and returns FALSE.
    for (; iSubString > 0; --iSubString) {
        p = wcschr(p, chSep);
        if (!p) return FALSE;
        ++p;
    }
    const wchar_t* end = wcschr(p, chSep);
    rString = CString(p, end ? (int)(end - p) : (int)wcslen(p));
    return TRUE;
}

// --- start-up ---

BOOL AFXAPI AfxInitRichEdit2() {
    // The static makes the load happen once; later calls repeat the first result, even a failure.
    static HMODULE s_riched20 = ::LoadLibraryW(L"riched20.dll");
    return s_riched20 != NULL;
}

BOOL AFXAPI AfxInitRichEdit() {
    static HMODULE s_riched32 = ::LoadLibraryW(L"riched32.dll");
    return s_riched32 != NULL;
}

BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR, BOOL) { return lp != NULL; }
BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int) { return lpsz != NULL; }
BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int) { return lpsz != NULL; }

namespace {

// Function-local statics set up the section on first use, independent of the order in which global
// objects are constructed.
CRITICAL_SECTION& LibraryLock() {
    static CRITICAL_SECTION lock;
    static const bool ready = (InitializeCriticalSection(&lock), true);
    (void)ready;
    return lock;
}

}  // namespace

HINSTANCE AFXAPI AfxLoadLibrary(LPCTSTR lpszModuleName) {
    // Loads and frees made through this pair of functions share one lock, so they run one at a
    // time.
    EnterCriticalSection(&LibraryLock());
    HINSTANCE module = ::LoadLibraryW(lpszModuleName);
    LeaveCriticalSection(&LibraryLock());
    return module;
}

BOOL AFXAPI AfxFreeLibrary(HINSTANCE hInstLib) {
    EnterCriticalSection(&LibraryLock());
    BOOL result = hInstLib ? ::FreeLibrary(hInstLib) : FALSE;
    LeaveCriticalSection(&LibraryLock());
    return result;
}

BOOL AFXAPI AfxOleInit() {
    HRESULT hr = ::OleInitialize(NULL);
    // S_FALSE, returned when OLE is already initialised on this thread, also counts as success.
    return SUCCEEDED(hr);
}
