// Helpers of application code: the command line of CWinApp (CCommandLineInfo and
// ParseCommandLine), prompt formatting, sub-string extraction and the start-up of
// rich edit and OLE.
#pragma once

// What the command line asks the application to do; ParseParam sees each argument.
class AFX_CORE_API CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, RestartByRestartManager,
           FileNothing = -1 } m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    CString m_strRestartIdentifier;

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;
    // pszParam without its leading '/' or '-' when bFlag; bLast for the last argument.
    virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const TCHAR* pszParam);
    void ParseLast(BOOL bLast);
};

// Replaces %1 (and %2) in string resource nIDS with the given texts.
AFX_CORE_API void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
AFX_CORE_API void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
// Replaces %1 ... %9 in lpszFormat with the strings of rglpsz (nString of them).
AFX_CORE_API void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
// The iSubString-th field of lpszFullString split at chSep; FALSE (rString empty)
// when there are fewer fields.
AFX_CORE_API BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString,
                                             TCHAR chSep = '\n');
// Loads the rich edit 2.0 control (riched20.dll) once; FALSE when it is missing.
AFX_CORE_API BOOL AFXAPI AfxInitRichEdit2();
AFX_CORE_API BOOL AFXAPI AfxInitRichEdit();
// Initialises OLE on the calling thread; FALSE when it failed.
AFX_CORE_API BOOL AFXAPI AfxOleInit();

// Whether a pointer may be used: as with MFC today, any non-null pointer (the size
// and access are not probed).
AFX_CORE_API BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite = TRUE);
AFX_CORE_API BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int nLength = -1);
AFX_CORE_API BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int nLength = -1);
// LoadLibrary and FreeLibrary, serialised against each other.
AFX_CORE_API HINSTANCE AFXAPI AfxLoadLibrary(LPCTSTR lpszModuleName);
AFX_CORE_API BOOL AFXAPI AfxFreeLibrary(HINSTANCE hInstLib);
