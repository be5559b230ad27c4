// Internet classes of the base layer on WinINet: a session, HTTP connections and
// requests, the exception they throw, and a URL parser.
#pragma once

#include "afxwin.h"
#include <wininet.h>

// Services told apart by AfxParseURL.
#define AFX_INET_SERVICE_UNK 0x1000
#define AFX_INET_SERVICE_FILE 0x1001
#define AFX_INET_SERVICE_FTP INTERNET_SERVICE_FTP
#define AFX_INET_SERVICE_GOPHER INTERNET_SERVICE_GOPHER
#define AFX_INET_SERVICE_HTTP INTERNET_SERVICE_HTTP
#define AFX_INET_SERVICE_HTTPS 0x1002

#define PRE_CONFIG_INTERNET_ACCESS INTERNET_OPEN_TYPE_PRECONFIG
#define INTERNET_FLAG_DONT_CACHE INTERNET_FLAG_NO_CACHE_WRITE

// Verbs of CHttpConnection::OpenRequest's numbered form.
enum { HTTP_VERB_POST = 0, HTTP_VERB_GET = 1, HTTP_VERB_HEAD = 2, HTTP_VERB_PUT = 3, HTTP_VERB_LINK = 4,
       HTTP_VERB_DELETE = 5, HTTP_VERB_UNLINK = 6 };

// Thrown (by pointer) when a WinINet call fails; m_dwError is its error code.
class AFX_CORE_API CInternetException : public CException {
    DECLARE_DYNAMIC(CInternetException)
public:
    explicit CInternetException(DWORD dwError, DWORD_PTR dwContext = 1)
        : m_dwError(dwError), m_dwContext(dwContext) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    DWORD m_dwError;
    DWORD_PTR m_dwContext;
};

// Throws a CInternetException* for the error (GetLastError() when 0).
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

// Splits an address into service, server, object (path and query, "/" at least)
// and port (the service's default when none is given). FALSE when it is no
// absolute address.
AFX_CORE_API BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer,
                                     CString& strObject, INTERNET_PORT& nPort);

class CHttpConnection;

// A WinINet session. The constructor throws when WinINet cannot be opened.
class AFX_CORE_API CInternetSession : public CObject {
    DECLARE_DYNAMIC(CInternetSession)
public:
    explicit CInternetSession(LPCTSTR pstrAgent = NULL, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR pstrProxyName = NULL,
                              LPCTSTR pstrProxyBypass = NULL, DWORD dwFlags = 0);
    virtual ~CInternetSession();
    virtual void Close();
    // A connection to the server; the caller deletes it. Throws on failure.
    CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR pstrUserName = NULL, LPCTSTR pstrPassword = NULL);
    BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }

protected:
    HINTERNET m_hSession;
    DWORD_PTR m_dwContext;
    DWORD m_dwFlags;
};

// A connection to one server of a session.
class AFX_CORE_API CInternetConnection : public CObject {
    DECLARE_DYNAMIC(CInternetConnection)
public:
    CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort, DWORD_PTR dwContext);
    virtual ~CInternetConnection();
    virtual void Close();
    CInternetSession* GetSession() const { return m_pSession; }
    CString GetServerName() const { return m_strServerName; }
    INTERNET_PORT GetPort() const { return m_nPort; }
    operator HINTERNET() const { return m_hConnection; }

protected:
    HINTERNET m_hConnection;
    CInternetSession* m_pSession;  // not owned; outlives the connection
    CString m_strServerName;
    INTERNET_PORT m_nPort;
    DWORD_PTR m_dwContext;
};

class CHttpFile;

class AFX_CORE_API CHttpConnection : public CInternetConnection {
    DECLARE_DYNAMIC(CHttpConnection)
public:
    // Throws when the connection cannot be made.
    CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                    LPCTSTR pstrUserName = NULL, LPCTSTR pstrPassword = NULL, DWORD_PTR dwContext = 1);
    // A request; the caller deletes it. Throws on failure.
    CHttpFile* OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = NULL,
                           DWORD_PTR dwContext = 1, LPCTSTR* ppstrAcceptTypes = NULL, LPCTSTR pstrVersion = NULL,
                           DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
    CHttpFile* OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = NULL, DWORD_PTR dwContext = 1,
                           LPCTSTR* ppstrAcceptTypes = NULL, LPCTSTR pstrVersion = NULL,
                           DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
};

// A file read over the internet.
class AFX_CORE_API CInternetFile : public CObject {
    DECLARE_DYNAMIC(CInternetFile)
public:
    CInternetFile(HINTERNET hFile, LPCTSTR pstrObject, CInternetConnection* pConnection);
    virtual ~CInternetFile();
    // Up to nCount bytes; 0 at the end. Throws on failure.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Close();
    CString GetObject() const { return m_strObject; }
    operator HINTERNET() const { return m_hFile; }

protected:
    HINTERNET m_hFile;
    CString m_strObject;
    CInternetConnection* m_pConnection;  // not owned
};

class AFX_CORE_API CHttpFile : public CInternetFile {
    DECLARE_DYNAMIC(CHttpFile)
public:
    CHttpFile(HINTERNET hFile, LPCTSTR pstrVerb, LPCTSTR pstrObject, CHttpConnection* pConnection);
    BOOL AddRequestHeaders(LPCTSTR pstrHeaders, DWORD dwFlags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int dwHeadersLen = -1);
    // Sends the request; throws on failure, returns TRUE otherwise.
    BOOL SendRequest(LPCTSTR pstrHeaders = NULL, DWORD dwHeadersLen = 0, LPVOID lpOptional = NULL,
                     DWORD dwOptionalLen = 0);
    BOOL QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex = NULL) const;
    BOOL QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex = NULL) const;
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
    // The system's dialog for the error (by default the credentials dialog for an
    // incorrect password); its result, ERROR_INTERNET_FORCE_RETRY to send again.
    DWORD ErrorDlg(CWnd* pParent = NULL, DWORD dwError = ERROR_INTERNET_INCORRECT_PASSWORD,
                   DWORD dwFlags = FLAGS_ERROR_UI_FLAGS_GENERATE_DATA | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS,
                   LPVOID* lppvData = NULL);
    CString GetVerb() const { return m_strVerb; }

    // Seam: the dialog ErrorDlg shows (InternetErrorDlg), which blocks until a user
    // answers; replaceable so that a test can answer it.
    static DWORD(WINAPI* s_pfnInternetErrorDlg)(HWND hWnd, HINTERNET hRequest, DWORD dwError, DWORD dwFlags,
                                                LPVOID* lppvData);

protected:
    CString m_strVerb;
};
