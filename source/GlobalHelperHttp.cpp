// GlobalHelper::GetHTTPFile: an HTTP download over the base layer's internet classes.
#include "GlobalHelper.h"

#include <afxinet.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t kDefaultAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
const int kMaxRedirects = 10;
const UINT kBlock = 256 * 1024;  // each read costs a call into WinINet: few and large
const DWORD kRequestFlags = INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_DONT_CACHE | INTERNET_FLAG_NO_AUTO_REDIRECT;
const int kFailed = 2;    // no connection, broken reply, bad redirect, refused credentials
const int kRefused = -1;  // a final status other than 200, or no local file

struct Target {
    CString server;
    CString object;
    INTERNET_PORT port = 0;
};

bool ParseHttp(const CString& url, Target& target) {
    DWORD service = 0;
    return AfxParseURL(url, service, target.server, target.object, target.port) && service == AFX_INET_SERVICE_HTTP;
}

bool IsRedirect(DWORD status) { return status == 301 || status == 302 || status == 303; }

// The Location header of the raw headers, without its line end; empty when none.
CString LocationOf(const CString& rawHeaders) {
    CString lower(rawHeaders);
    lower.MakeLower();
    int at = lower.Find(L"\nlocation:");
    if (at < 0) return CString();
    at += 10;
    int end = rawHeaders.Find(L'\n', at);
    CString value = end < 0 ? rawHeaders.Mid(at) : rawHeaders.Mid(at, end - at);
    value.Trim();  // the blank after the colon and the carriage return before the line feed
    return value;
}

// The address a redirect names, taken against the current one: absolute addresses
// stand as they are (and must be http://), the rest stays on the current server.
bool HasScheme(const CString& location) {
    int at = location.Find(L"://");
    if (at <= 0) return false;
    for (int i = 0; i < at; ++i)
        if (!iswalpha(location[i])) return false;
    return true;
}

CString ResolveRedirect(const CString& location, const Target& current) {
    if (HasScheme(location)) return location;
    if (location.Left(2) == L"//") return L"http:" + location;
    CString origin;
    origin.Format(L"http://%s:%u", current.server.GetString(), (unsigned)current.port);
    if (location.Left(1) == L"/") return origin + location;
    CString directory = current.object.Left(current.object.ReverseFind(L'/') + 1);
    return origin + (directory.IsEmpty() ? L"/" : directory) + location;
}

// One request on its own connection; both close when the object goes.
class Request {
public:
    Request(CInternetSession& session, const Target& target, const CString& headers) {
        m_connection.reset(session.GetHttpConnection(target.server, target.port));
        m_file.reset(m_connection->OpenRequest(L"GET", target.object, NULL, 1, NULL, NULL, kRequestFlags));
        m_file->AddRequestHeaders(headers, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    }
    // The reply's status. A reply without any HTTP status line and headers, which
    // WinINet passes off as a bare "HTTP/1.0 200 OK" with the bytes as its body,
    // throws.
    DWORD Send() {
        m_file->SendRequest();
        CString version, raw;
        m_file->QueryInfo(HTTP_QUERY_VERSION, version);
        m_file->QueryInfo(HTTP_QUERY_RAW_HEADERS_CRLF, raw);
        raw.TrimRight();
        if (version.Left(7).CompareNoCase(L"HTTP/1.") != 0 || raw.Find(L'\n') < 0)
            AfxThrowInternetException(1, ERROR_HTTP_INVALID_SERVER_RESPONSE);
        DWORD status = 0;
        m_file->QueryInfoStatusCode(status);
        return status;
    }
    CHttpFile& File() { return *m_file; }
    // Content-Length, or -1 without one.
    long long ExpectedLength() {
        DWORD length = 0, size = sizeof length;
        if (!m_file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size)) return -1;
        return length;
    }

private:
    // Destroyed in reverse: the request before its connection.
    std::unique_ptr<CHttpConnection> m_connection;
    std::unique_ptr<CHttpFile> m_file;
};

// Reads the body block by block into sink; false when the reply was cut short.
template <class Sink>
bool ReadBody(Request& request, Sink sink) {
    std::vector<char> block(kBlock);
    long long total = 0;
    for (UINT got; (got = request.File().Read(block.data(), kBlock)) != 0; total += got)
        if (!sink(block.data(), got)) return false;
    long long expected = request.ExpectedLength();
    return expected < 0 || expected == total;
}

int ReadToText(Request& request, CString& text) {
    std::string body;
    if (!ReadBody(request, [&](const char* p, UINT n) { return body.append(p, n), true; })) return kFailed;
    text.Empty();
    int n = MultiByteToWideChar(CP_UTF8, 0, body.data(), (int)body.size(), NULL, 0);
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, body.data(), (int)body.size(), text.GetBuffer(n), n);
        text.ReleaseBuffer(n);
    }
    return 0;
}

// The body goes to a temporary file beside the target, which takes the target's
// name only when complete: a failed download leaves no partial file behind.
int ReadToFile(Request& request, const wchar_t* localFile) {
    CString folder = CString(localFile).Left(std::max(CString(localFile).ReverseFind(L'\\'), 0));
    if (!folder.IsEmpty() && !GlobalHelper::ZuUtilCreateDirectory(folder)) return kRefused;
    wchar_t temp[MAX_PATH];
    if (!GetTempFileNameW(folder.IsEmpty() ? L"." : folder.GetString(), L"zdl", 0, temp)) return kRefused;
    HANDLE out = CreateFileW(temp, GENERIC_WRITE, 0, NULL, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (out == INVALID_HANDLE_VALUE) {
        DeleteFileW(temp);
        return kRefused;
    }
    int result = kFailed;
    try {
        bool complete = ReadBody(request, [&](const char* p, UINT n) {
            DWORD put = 0;
            return WriteFile(out, p, n, &put, NULL) && put == n;
        });
        result = complete ? 0 : kFailed;
    } catch (...) {
        CloseHandle(out);
        DeleteFileW(temp);
        throw;
    }
    CloseHandle(out);
    if (result == 0 && !MoveFileExW(temp, localFile, MOVEFILE_REPLACE_EXISTING)) result = kRefused;
    if (result != 0) DeleteFileW(temp);
    return result;
}

int Download(const wchar_t* url, const wchar_t* localFile, CString& text, const CString& headers) {
    CInternetSession session(NULL, 1, PRE_CONFIG_INTERNET_ACCESS, NULL, NULL, INTERNET_FLAG_DONT_CACHE);
    Target target;
    if (!ParseHttp(url, target)) return kFailed;
    std::unique_ptr<Request> request(new Request(session, target, headers));
    DWORD status = request->Send();
    if (status == HTTP_STATUS_DENIED) {
        if (request->File().ErrorDlg() != ERROR_INTERNET_FORCE_RETRY) return kFailed;
        status = request->Send();
    }
    for (int redirects = 0; IsRedirect(status); ++redirects) {
        if (redirects == kMaxRedirects) return kFailed;
        CString raw;
        request->File().QueryInfo(HTTP_QUERY_RAW_HEADERS_CRLF, raw);
        CString location = LocationOf(raw);
        if (location.IsEmpty()) return kFailed;
        request.reset();
        if (!ParseHttp(ResolveRedirect(location, target), target)) return kFailed;
        request.reset(new Request(session, target, headers));
        status = request->Send();
        if (status != HTTP_STATUS_OK && !IsRedirect(status)) return kFailed;
    }
    if (status != HTTP_STATUS_OK) return kRefused;
    return localFile ? ReadToFile(*request, localFile) : ReadToText(*request, text);
}

}  // namespace

int GlobalHelper::GetHTTPFile(const wchar_t* url, const wchar_t* localFile, CString& text, const wchar_t* userAgent) {
    CString headers;
    headers.Format(L"Accept: text/*\r\nUser-Agent: %s\r\n", userAgent ? userAgent : kDefaultAgent);
    try {
        return Download(url, localFile, text, headers);
    } catch (CException* e) {
        // Internet failures and every other failure of the platform alike: the
        // caller learns of it from the result.
        e->Delete();
        return kFailed;
    }
}
