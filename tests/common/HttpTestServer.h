// The loopback HTTP server the test harness starts for the download tests
// (tests/net/http_test_server.py): its port and addresses on it.
#pragma once

#include <afxwin.h>
#include <stdio.h>
#include <string>

// The port the server chose, read from the file the harness names; 0 when absent.
inline int HttpTestServerPort() {
    FILE* f = _wfopen(ORVALE_HTTP_SERVER_INFO, L"r");
    int port = 0;
    if (f) {
        if (fscanf(f, "%d", &port) != 1) port = 0;
        fclose(f);
    }
    return port;
}

inline CString HttpTestUrl(const wchar_t* path, const wchar_t* scheme = L"http") {
    CString url;
    url.Format(L"%s://127.0.0.1:%d%s", scheme, HttpTestServerPort(), path);
    return url;
}

// Byte i of the server's /bytes/N replies.
inline unsigned char HttpTestPatternByte(unsigned long long i) { return (unsigned char)((i * 7 + i / 256) % 256); }

inline bool IsHttpTestPattern(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
        if ((unsigned char)bytes[i] != HttpTestPatternByte(i)) return false;
    return true;
}
