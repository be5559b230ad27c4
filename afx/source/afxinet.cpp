// Internet classes on WinINet.
#include "afxinet.h"

// Wraps WinINet handles in a session, connection and file chain: a session opens connections, a
// connection opens requests, and a CHttpFile sends one request and reads its reply. Each object
// owns a single HINTERNET, which its Close or destructor releases, and keeps only a plain pointer
// to its parent. WinINet handles form a tree, so close files before their connection and
// connections before the session. Failures to open, send or read throw CInternetException, while
// option, header and query calls return FALSE and leave the reason in GetLastError.
IMPLEMENT_DYNAMIC(CInternetException, CException)
IMPLEMENT_DYNAMIC(CInternetSession, CObject)
IMPLEMENT_DYNAMIC(CInternetConnection, CObject)
IMPLEMENT_DYNAMIC(CHttpConnection, CInternetConnection)
IMPLEMENT_DYNAMIC(CInternetFile, CObject)
IMPLEMENT_DYNAMIC(CHttpFile, CInternetFile)

namespace {

// Takes the handle by reference and nulls it, so an explicit Close followed by the destructor
// closes it just once.
void CloseAndClear(HINTERNET& h) {
    if (h) InternetCloseHandle(h);
    h = NULL;
}

// Indexed directly by the HTTP_VERB_ value, so the order must match those constants, from POST at
// the start to UNLINK at the end.
const wchar_t* const kVerbs[] = {L"POST", L"GET", L"HEAD", L"PUT", L"LINK", L"DELETE", L"UNLINK"};

}  // namespace

// ErrorDlg calls through this pointer, so assigning another function replaces the dialog for every
// CHttpFile.
DWORD(WINAPI* CHttpFile::s_pfnInternetErrorDlg)(HWND, HINTERNET, DWORD, DWORD, LPVOID*) = InternetErrorDlg;

BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    lpszError[0] = 0;
    // WinINet keeps the text for its own error codes in its DLL, not in the system table, so that
    // module is searched first. Inserts are ignored because no arguments are supplied for them.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                             GetModuleHandleW(L"wininet.dll"), m_dwError, 0, lpszError, nMaxError, NULL);
    if (n == 0)
        n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, m_dwError, 0, lpszError,
                           nMaxError, NULL);
    return n != 0;
}

// With dwError zero the code comes from GetLastError, so call this straight after the failing API,
// before another call can overwrite it.
void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError) {
    throw new CInternetException(dwError ? dwError : GetLastError(), dwContext);
}

// Resets all outputs before parsing, so a malformed address leaves them empty. An unknown scheme
// or an empty host also returns FALSE, but by then the outputs hold whatever was parsed.
BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                        INTERNET_PORT& nPort) {
    dwServiceType = AFX_INET_SERVICE_UNK;
    strServer.Empty();
    strObject.Empty();
    nPort = 0;
    if (!pstrURL || !*pstrURL) return FALSE;
    wchar_t host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {0};
    URL_COMPONENTSW parts = {sizeof parts};
    parts.lpszHostName = host;
    parts.dwHostNameLength = INTERNET_MAX_HOST_NAME_LENGTH + 1;
    // A null pointer with a nonzero length asks InternetCrackUrlW to point into pstrURL instead of
    // copying. Those parts are not null-terminated, so the code below must use the returned
    // lengths.
    parts.dwUrlPathLength = 1;   // pointers into the address
    parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(pstrURL, 0, 0, &parts)) return FALSE;
    switch (parts.nScheme) {
        case INTERNET_SCHEME_HTTP: dwServiceType = AFX_INET_SERVICE_HTTP; break;
        case INTERNET_SCHEME_HTTPS: dwServiceType = AFX_INET_SERVICE_HTTPS; break;
        case INTERNET_SCHEME_FTP: dwServiceType = AFX_INET_SERVICE_FTP; break;
        case INTERNET_SCHEME_GOPHER: dwServiceType = AFX_INET_SERVICE_GOPHER; break;
        case INTERNET_SCHEME_FILE: dwServiceType = AFX_INET_SERVICE_FILE; break;
        default: dwServiceType = AFX_INET_SERVICE_UNK; break;
    }
    strServer = host;
    if (parts.lpszUrlPath) strObject = CString(parts.lpszUrlPath, (int)parts.dwUrlPathLength);
    // The query is joined back on to the path: "/a" and "?b=1" give "/a?b=1", ready to pass to
    // OpenRequest.
    if (parts.lpszExtraInfo) strObject += CString(parts.lpszExtraInfo, (int)parts.dwExtraInfoLength);
    if (strObject.IsEmpty()) strObject = L"/";
    nPort = parts.nPort;
    return dwServiceType != AFX_INET_SERVICE_UNK && !strServer.IsEmpty();
}

// --- CInternetSession ---

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCTSTR pstrProxyName,
                                   LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_hSession(NULL), m_dwContext(dwContext), m_dwFlags(dwFlags) {
    LPCTSTR agent = pstrAgent ? pstrAgent : AfxGetAppName();
    // Only the async bit goes to WinINet; the full flags stay in m_dwFlags.
    m_hSession = InternetOpenW(agent ? agent : L"", dwAccessType, pstrProxyName, pstrProxyBypass,
                               dwFlags & INTERNET_FLAG_ASYNC);
    if (!m_hSession) AfxThrowInternetException(dwContext);
}

CInternetSession::~CInternetSession() { Close(); }

void CInternetSession::Close() { CloseAndClear(m_hSession); }

// The session keeps no record of the new connection, so the caller must delete it. It inherits the
// session's context value.
CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUserName,
                                                     LPCTSTR pstrPassword) {
    return new CHttpConnection(this, pstrServer, nPort, pstrUserName, pstrPassword, m_dwContext);
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue, DWORD) {
    return InternetSetOptionW(m_hSession, dwOption, &dwValue, sizeof dwValue);
}

// The buffer is one DWORD, so this suits numeric options only; a string option does not fit and
// fails.
BOOL CInternetSession::QueryOption(DWORD dwOption, DWORD& dwValue) const {
    DWORD size = sizeof dwValue;
    return InternetQueryOptionW(m_hSession, dwOption, &dwValue, &size);
}

// --- connections ---

CInternetConnection::CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                         DWORD_PTR dwContext)
    : m_hConnection(NULL), m_pSession(pSession), m_strServerName(pstrServer), m_nPort(nPort), m_dwContext(dwContext) {}

CInternetConnection::~CInternetConnection() { Close(); }

void CInternetConnection::Close() { CloseAndClear(m_hConnection); }

CHttpConnection::CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                 LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD_PTR dwContext)
    : CInternetConnection(pSession, pstrServer, nPort, dwContext) {
    // The base constructor has already set m_hConnection to NULL, so if this fails and throws, the
    // base destructor has nothing to close. pSession is dereferenced and must not be null.
    m_hConnection = InternetConnectW(*pSession, pstrServer, nPort, pstrUserName, pstrPassword, INTERNET_SERVICE_HTTP,
                                     0, dwContext);
    if (!m_hConnection) AfxThrowInternetException(dwContext);
}

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer,
                                        DWORD_PTR dwContext, LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion,
                                        DWORD dwFlags) {
    HINTERNET request = HttpOpenRequestW(m_hConnection, pstrVerb, pstrObjectName, pstrVersion, pstrReferer,
                                         ppstrAcceptTypes, dwFlags, dwContext);
    if (!request) AfxThrowInternetException(dwContext);
    // The new file takes over the request handle. WinINet treats a null verb as GET, and the
    // stored verb mirrors that. Nothing is sent until SendRequest.
    return new CHttpFile(request, pstrVerb ? pstrVerb : L"GET", pstrObjectName, this);
}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer, DWORD_PTR dwContext,
                                        LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion, DWORD dwFlags) {
    // Checked before indexing kVerbs. The error code is passed explicitly because no API has
    // failed here to set GetLastError.
    if (nVerb < HTTP_VERB_POST || nVerb > HTTP_VERB_UNLINK) AfxThrowInternetException(dwContext, ERROR_INVALID_PARAMETER);
    return OpenRequest(kVerbs[nVerb], pstrObjectName, pstrReferer, dwContext, ppstrAcceptTypes, pstrVersion, dwFlags);
}

// --- files ---

CInternetFile::CInternetFile(HINTERNET hFile, LPCTSTR pstrObject, CInternetConnection* pConnection)
    : m_hFile(hFile), m_strObject(pstrObject), m_pConnection(pConnection) {}

CInternetFile::~CInternetFile() { Close(); }

void CInternetFile::Close() { CloseAndClear(m_hFile); }

// May return fewer bytes than requested, so callers should loop; zero with no exception means the
// end of the data.
UINT CInternetFile::Read(void* lpBuf, UINT nCount) {
    DWORD got = 0;
    if (!InternetReadFile(m_hFile, lpBuf, nCount, &got)) AfxThrowInternetException(1);
    return got;
}

CHttpFile::CHttpFile(HINTERNET hFile, LPCTSTR pstrVerb, LPCTSTR pstrObject, CHttpConnection* pConnection)
    : CInternetFile(hFile, pstrObject, pConnection), m_strVerb(pstrVerb) {}

BOOL CHttpFile::AddRequestHeaders(LPCTSTR pstrHeaders, DWORD dwFlags, int dwHeadersLen) {
    if (!pstrHeaders) return FALSE;
    // A length of -1 becomes 0xFFFFFFFF in the cast, which tells WinINet to measure the
    // null-terminated string itself.
    return HttpAddRequestHeadersW(m_hFile, pstrHeaders, (DWORD)dwHeadersLen, dwFlags);
}

// Failure throws, so the result is never FALSE. An HTTP error status such as 404 is still a
// successful send; check it with QueryInfoStatusCode.
BOOL CHttpFile::SendRequest(LPCTSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen) {
    if (!HttpSendRequestW(m_hFile, pstrHeaders, pstrHeaders ? dwHeadersLen : 0, lpOptional, dwOptionalLen))
        AfxThrowInternetException(1);
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex) const {
    return HttpQueryInfoW(m_hFile, dwInfoLevel, lpvBuffer, lpdwBufferLength, lpdwIndex);
}

// Queries twice: first without a buffer to learn the size, then into a string of that size. A
// missing header returns FALSE with str empty.
BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex) const {
    str.Empty();
    DWORD bytes = 0;
    HttpQueryInfoW(m_hFile, dwInfoLevel, NULL, &bytes, lpdwIndex);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return FALSE;
    // The second call advances this copy, and the caller's index is updated only on success.
    DWORD index = lpdwIndex ? *lpdwIndex : 0;
    // Sizes are in bytes. For the value "200" the first call reports 8, terminator included, so 5
    // characters are reserved; the second reports 6 without it, so the string length becomes 3.
    wchar_t* buffer = str.GetBuffer((int)(bytes / sizeof(wchar_t)) + 1);
    BOOL ok = HttpQueryInfoW(m_hFile, dwInfoLevel, buffer, &bytes, lpdwIndex ? &index : NULL);
    str.ReleaseBuffer(ok ? (int)(bytes / sizeof(wchar_t)) : 0);
    if (ok && lpdwIndex) *lpdwIndex = index;
    return ok;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const {
    DWORD size = sizeof dwStatusCode;
    dwStatusCode = 0;
    // The number flag makes WinINet convert the status text to a DWORD. On failure the zero set
    // above normally remains.
    return HttpQueryInfoW(m_hFile, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatusCode, &size, NULL);
}

DWORD CHttpFile::ErrorDlg(CWnd* pParent, DWORD dwError, DWORD dwFlags, LPVOID* lppvData) {
    HWND owner = pParent ? pParent->GetSafeHwnd() : NULL;
    // A parent that has no window yet falls through to the main window, then to the desktop.
    if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->GetSafeHwnd();
    if (!owner) owner = GetDesktopWindow();
    LPVOID data = NULL;
    // The local stands in when the caller wants no data back, so the dialog function still gets a
    // valid address.
    return s_pfnInternetErrorDlg(owner, m_hFile, dwError, dwFlags, lppvData ? lppvData : &data);
}
