// GlobalHelper::GetHTTPFile against a real HTTP server on the loopback address:
// text and files, redirects, failing statuses, slow, cut and broken replies, and
// authentication demands.
#include <Orvale.h>
#include <afxinet.h>
#include <gtest/gtest.h>
#include "HttpTestServer.h"
#include "TestSupport.h"

namespace {

// Text cases go through here: the NULL target asks for the reply in text, while the file cases
// call GetHTTPFile with a path and ignore its text. In both forms 0 is success, and the failures
// expected in these tests are 2 and -1.
int Fetch(const CString& url, CString& text) { return GlobalHelper::GetHTTPFile(url, NULL, text); }

// Counts the files directly in folder, without entering subfolders. A folder that cannot be
// searched also gives 0, so callers expect exactly 1 where one file must be there.
int FilesIn(const CString& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + L"\\*", &data);
    int n = 0;
    if (find == INVALID_HANDLE_VALUE) return 0;
    // The negated flag test adds 1 for a file and 0 for a directory, which also leaves out the "."
    // and ".." entries that the wildcard finds.
    do n += !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileW(find, &data));
    FindClose(find);
    return n;
}

// Answers the credentials dialog: with the user's name and password and a retry,
// or not at all.
bool g_giveCredentials = false;
// The callback has no context argument to carry these, so they are globals. The CredentialsDialog
// constructor sets the count back to 0.
int g_dialogs = 0;
DWORD g_dialogError = 0;
// Has the signature of InternetErrorDlg, whose place it takes. ERROR_CANCELLED reports a user who
// gave up; ERROR_INTERNET_FORCE_RETRY asks the caller to send the request again.
DWORD WINAPI AnswerCredentials(HWND, HINTERNET request, DWORD error, DWORD, LPVOID*) {
    ++g_dialogs;
    g_dialogError = error;
    if (!g_giveCredentials) return ERROR_CANCELLED;
    // Both options are set on the request handle that is sent again. The lengths count characters,
    // not bytes, and leave out the closing zero.
    InternetSetOptionW(request, INTERNET_OPTION_USERNAME, (void*)L"tester", 6);
    InternetSetOptionW(request, INTERNET_OPTION_PASSWORD, (void*)L"s3cret", 6);
    return ERROR_INTERNET_FORCE_RETRY;
}

// Swaps the dialog function for the length of a scope. m_saved takes the old pointer in the
// initializer list, before the body overwrites it, and the destructor puts it back even when an
// ASSERT leaves the test early.
class CredentialsDialog {
public:
    explicit CredentialsDialog(bool give) : m_saved(CHttpFile::s_pfnInternetErrorDlg) {
        g_giveCredentials = give;
        g_dialogs = 0;
        CHttpFile::s_pfnInternetErrorDlg = AnswerCredentials;
    }
    ~CredentialsDialog() { CHttpFile::s_pfnInternetErrorDlg = m_saved; }

private:
    DWORD(WINAPI* m_saved)(HWND, HINTERNET, DWORD, DWORD, LPVOID*);
};

}  // namespace

TEST(GetHTTPFile, TextIsReadAsUtf8) {
    ASSERT_NE(0, HttpTestServerPort());
    // The old content must be gone afterwards; the comparison below would fail if the reply were
    // appended to it.
    CString text = L"old";
    EXPECT_EQ(0, Fetch(HttpTestUrl(L"/text"), text));
    // These letters and the check mark take two or three bytes each in UTF-8, so reading the reply
    // in a single-byte code page would give a longer, different text.
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe \u2713 text"), text);
}

TEST(GetHTTPFile, RequestCarriesTheAcceptAndUserAgentHeaders) {
    CString text;
    EXPECT_EQ(0, Fetch(HttpTestUrl(L"/echo-headers"), text));
    EXPECT_NE(-1, text.Find(L"Accept: text/*"));
    EXPECT_NE(-1, text.Find(L"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"));
    // The optional fourth argument replaces the default user agent checked above.
    EXPECT_EQ(0, GlobalHelper::GetHTTPFile(HttpTestUrl(L"/echo-headers"), NULL, text, L"OrvaleTest/1.0"));
    EXPECT_NE(-1, text.Find(L"User-Agent: OrvaleTest/1.0"));
}

TEST(GetHTTPFile, FileArrivesWholeUnderItsNameInNewFolders) {
    ScratchDir dir;
    CString target = dir.Path() + L"\\new\\folders\\data.bin";
    CString unused;
    EXPECT_EQ(0, GlobalHelper::GetHTTPFile(HttpTestUrl(L"/bytes/300000"), target, unused));
    std::string bytes = ReadFileBytes(target);
    EXPECT_EQ(300000u, bytes.size());
    EXPECT_TRUE(IsHttpTestPattern(bytes));
    EXPECT_EQ(1, FilesIn(dir.Path() + L"\\new\\folders"));  // no temporary file left
    // An existing file is replaced.
    EXPECT_EQ(0, GlobalHelper::GetHTTPFile(HttpTestUrl(L"/bytes/10"), target, unused));
    // The second download is shorter than the first, so a size of 10 also shows that the tail of
    // the 300000 old bytes did not stay behind.
    EXPECT_EQ(10u, ReadFileBytes(target).size());
}

TEST(GetHTTPFile, RedirectsAreFollowedUpToTen) {
    CString absolute = HttpTestUrl(L"/text");
    struct Case {
        CString path;
        int result;
        const wchar_t* text;
    } cases[] = {
        {L"/redirect/301?to=/text", 0, L"Gr\u00FC\u00DFe \u2713 text"},
        {L"/redirect/302?to=" + absolute, 0, L"Gr\u00FC\u00DFe \u2713 text"},
        {L"/redirect/303?to=/chain/0", 0, L"chain end"},
        {L"/chain/10", 0, L"chain end"},
        {L"/chain/11", 2, L""},
        // An https address is never glued onto this server, nor fetched here.
        {L"/redirect/302?to=" + HttpTestUrl(L"/text", L"https"), 2, L""},
        {L"/redirect-bare/302", 2, L""},
        {L"/redirect/302?to=/status/404", 2, L""},
    };
    // The chain rows mark the limit: /chain/10 still reaches its end, while /chain/11 needs one
    // redirect too many and gives 2. A redirect without a destination gives 2 as well, and so does
    // one that leads to a 404.
    for (const Case& c : cases) {
        CString text;
        EXPECT_EQ(c.result, Fetch(HttpTestUrl(c.path), text)) << c.path.GetString();
        if (c.result == 0) {
            EXPECT_EQ(CString(c.text), text) << c.path.GetString();
        }
    }
}

TEST(GetHTTPFile, FailuresLeaveNoFileUnderTheTargetName) {
    ScratchDir dir;
    CString target = dir.File(L"kept.bin");
    // Known content under the target name lets each failing download prove that it neither emptied
    // nor replaced the file.
    ASSERT_TRUE(WriteFileBytes(target, "the previous download"));
    CString closedPort;
    closedPort.Format(L"http://127.0.0.1:%d/text", 1);
    struct Case {
        CString url;
        int result;
    } cases[] = {
        {HttpTestUrl(L"/status/404"), -1},
        {HttpTestUrl(L"/status/500"), -1},
        {HttpTestUrl(L"/cut"), 2},       // announces 5000 bytes, sends 1000
        {HttpTestUrl(L"/garbage"), 2},   // no HTTP reply at all
        {closedPort, 2},
        {L"ftp://127.0.0.1/file", 2},
        {L"no address", 2},
    };
    for (const Case& c : cases) {
        CString unused;
        EXPECT_EQ(c.result, GlobalHelper::GetHTTPFile(c.url, target, unused)) << c.url.GetString();
        EXPECT_EQ("the previous download", ReadFileBytes(target)) << c.url.GetString();
        // The one file is the kept target. A partial download left beside it would make the count
        // 2.
        EXPECT_EQ(1, FilesIn(dir.Path())) << c.url.GetString();
    }
    // A target whose folder cannot be made.
    CString unused;
    // target is an existing file, so no folder can be created below it. The address itself is
    // good, which leaves the folder as the cause of the -1.
    EXPECT_EQ(-1, GlobalHelper::GetHTTPFile(HttpTestUrl(L"/text"), target + L"\\below\\file.bin", unused));
}

TEST(GetHTTPFile, SlowReplyIsReadToItsEnd) {
    CString text;
    EXPECT_EQ(0, Fetch(HttpTestUrl(L"/slow"), text));
    CString expected;
    // Twenty numbers padded to ten digits, "0000000000" to "0000000019", make 200 characters. A
    // lost, repeated or misplaced piece changes the text.
    for (int i = 0; i < 20; ++i) expected.AppendFormat(L"%010d", i);
    EXPECT_EQ(expected, text);
}

TEST(GetHTTPFile, AuthenticationDemandAsksForCredentials) {
    // Refused first: WinINet keeps credentials once given for the rest of the process.
    {
        CredentialsDialog dialog(false);
        CString text;
        // A cancelled dialog must end the request with 2 after one question, not ask again.
        EXPECT_EQ(2, Fetch(HttpTestUrl(L"/auth"), text));
        EXPECT_EQ(1, g_dialogs);
    }
    {
        // The refusing dialog has gone out of scope by now, and this constructor restarts the
        // count, so the 1 expected below belongs to this request alone.
        CredentialsDialog dialog(true);
        CString text;
        EXPECT_EQ(0, Fetch(HttpTestUrl(L"/auth"), text));
        EXPECT_EQ(CString(L"welcome"), text);
        EXPECT_EQ(1, g_dialogs);
        EXPECT_EQ((DWORD)ERROR_INTERNET_INCORRECT_PASSWORD, g_dialogError);
    }
}
