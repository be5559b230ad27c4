// The base layer's internet classes against the loopback HTTP server.
#include <afxinet.h>
#include <gtest/gtest.h>
#include <memory>
#include "HttpTestServer.h"

// Each row gives an address and the parts it must split into. Without a port in the address the
// scheme decides (80, 443 or 21), while 8081 is taken as written. A missing path becomes "/", and
// the query stays with the object.
TEST(AfxParseURL, SplitsAddressesIntoTheirParts) {
    struct Case {
        const wchar_t* url;
        BOOL ok;
        DWORD service;
        const wchar_t* server;
        const wchar_t* object;
        INTERNET_PORT port;
    } cases[] = {
        {L"http://example.test/a/b.txt?x=1", TRUE, AFX_INET_SERVICE_HTTP, L"example.test", L"/a/b.txt?x=1", 80},
        {L"http://127.0.0.1:8081", TRUE, AFX_INET_SERVICE_HTTP, L"127.0.0.1", L"/", 8081},
        {L"https://secure.test/x", TRUE, AFX_INET_SERVICE_HTTPS, L"secure.test", L"/x", 443},
        {L"ftp://files.test/pub", TRUE, AFX_INET_SERVICE_FTP, L"files.test", L"/pub", 21},
        {L"/only/a/path", FALSE, AFX_INET_SERVICE_UNK, L"", L"", 0},
        {L"", FALSE, AFX_INET_SERVICE_UNK, L"", L"", 0},
    };
    for (const Case& c : cases) {
        // The outputs start with values that no row expects, so a part the function leaves unset
        // fails its comparison.
        DWORD service = 99;
        CString server = L"x", object = L"y";
        INTERNET_PORT port = 1;
        EXPECT_EQ(c.ok, AfxParseURL(c.url, service, server, object, port)) << c.url;
        // For a refused address only the return value is checked.
        if (!c.ok) continue;
        EXPECT_EQ(c.service, service) << c.url;
        EXPECT_EQ(CString(c.server), server) << c.url;
        EXPECT_EQ(CString(c.object), object) << c.url;
        EXPECT_EQ(c.port, port) << c.url;
    }
}

TEST(CHttpFile, RequestReadsStatusHeadersAndBody) {
    // Session, connection and file are declared in this order so that they are destroyed in
    // reverse, each handle closing before the one it was opened from.
    CInternetSession session(L"LayerTest");
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(L"127.0.0.1", (INTERNET_PORT)HttpTestServerPort()));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(HTTP_VERB_GET, L"/bytes/5000"));
    EXPECT_EQ(CString(L"GET"), file->GetVerb());
    EXPECT_TRUE(file->SendRequest());
    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(200u, status);
    CString length;
    EXPECT_TRUE(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length));
    EXPECT_EQ(CString(L"5000"), length);
    std::string body;
    char block[700];
    // The block is smaller than the body on purpose: 5000 bytes need at least eight reads, seven
    // of 700 and one of 100. Only the bytes actually read are appended, and a read of 0 ends the
    // loop.
    for (UINT got; (got = file->Read(block, sizeof block)) != 0;) body.append(block, got);
    EXPECT_EQ(5000u, body.size());
    EXPECT_TRUE(IsHttpTestPattern(body));
}

TEST(CHttpFile, FailuresAreThrownAsInternetExceptions) {
    CInternetSession session;
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(L"127.0.0.1", 1));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(L"GET", L"/"));
    // Stays 0 if nothing is thrown, so the final comparison also catches a missing exception.
    DWORD error = 0;
    try {
        // Only this call is inside the try: making the connection and request objects must succeed
        // even though port 1 does not answer.
        file->SendRequest();
    } catch (CInternetException* e) {
        error = e->m_dwError;
        wchar_t text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        // MFC throws this exception as a pointer, and whoever catches it must free it with Delete.
        e->Delete();
    }
    EXPECT_EQ((DWORD)ERROR_INTERNET_CANNOT_CONNECT, error);
}
