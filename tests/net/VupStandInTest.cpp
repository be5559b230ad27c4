// The update library's and the updater program's stand-ins against the loopback
// update service: the query, versions, and what the updater reports.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <string>
#include "HttpTestServer.h"
#include "TestSupport.h"
#include "VUPDLL.h"

namespace {

// Keeps the low byte of each character, which is right only for ASCII. The addresses and registry
// paths passed here must stay within that.
std::string Narrow(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out.push_back((char)text[i]);
    return out;
}

// A key of the real current user (the updater is a process of its own), removed
// at the end.
class PreferencesKey {
public:
    // The process id keeps test programs that run at the same time out of each other's keys.
    // Within one process the path is the same for each instance, so two must not be alive
    // together.
    PreferencesKey() { m_path.Format(L"Software\\Orvale Tests\\Updater %lu", GetCurrentProcessId()); }
    ~PreferencesKey() { RegDeleteTreeW(HKEY_CURRENT_USER, m_path); }
    const CString& Path() const { return m_path; }
    // Reads below the Vup subkey, where the updater leaves its results. A missing value and one
    // that is not a REG_DWORD both give false.
    bool Number(const wchar_t* name, DWORD& value) const {
        DWORD size = sizeof value;
        return RegGetValueW(HKEY_CURRENT_USER, m_path + L"\\Vup", name, RRF_RT_REG_DWORD, NULL, &value, &size) ==
               ERROR_SUCCESS;
    }
    // Reads through the library's own function instead of the registry. The zeroed buffer makes
    // the result an empty string when nothing is written to it.
    std::string Text(const char* name) const {
        char buffer[50] = {0};
        VupGetDownloadedVersion("HKEY_CURRENT_USER", Narrow(m_path + L"\\Vup").c_str(), name, buffer, 50);
        return buffer;
    }

private:
    CString m_path;
};

// Runs the updater and waits for it, so its registry values and files can be checked as soon as
// this returns. 999 means it could not be started and 998 that no exit code was obtained within 30
// seconds; the tests expect neither.
DWORD RunUpdater(const CString& arguments) {
    CString command = L"\"" + TestBinFolder() + L"OrvaleUpdater.exe\" " + arguments;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // With no separate program name, the path is taken from the command line, hence the quotes
    // around it. CreateProcessW may write into that text, so it needs the writable buffer.
    if (!CreateProcessW(NULL, command.GetBuffer(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return 999;
    command.ReleaseBuffer();
    DWORD code = 998;
    if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}

// The command line as the main window writes it: the folder's closing backslash
// doubled, so that the closing quote survives.
CString UpdaterArguments(const CString& prefKey, const wchar_t* version, const CString& url, const CString& folder) {
    CString arguments;
    // For the folder C:\t the last argument becomes -dp "C:\t\\", which is parsed back as C:\t\.
    // With a single backslash the quote would count as part of the path.
    arguments.Format(L"-fn \"update\" -pn \"Test Product\" -rp \"HKEY_CURRENT_USER\\%s\" -pc \"ORV\" -pv %s "
                     L"-url \"%s\" -dp \"%s\\\\\"",
                     prefKey.GetString(), version, url.GetString(), folder.GetString());
    return arguments;
}

}  // namespace

TEST(VupQueryUpdateInfo, AsksTheServiceWithEncodedValues) {
    VUP_UPDATE_INFO info = {};
    std::string address = Narrow(HttpTestUrl(L"/update/2.1.0"));
    // The ampersand and the space are the point of this product name: sent unencoded, the
    // ampersand would end the value and begin another parameter.
    ASSERT_EQ(0, VupQueryUpdateInfo("A&B C", "1.0", address.c_str(), &info));
    EXPECT_STREQ("2.1.0", info.pszNewestVersion);
    EXPECT_STREQ((Narrow(HttpTestUrl(L"/bytes/4096"))).c_str(), info.pszDownloadUrl);
    EXPECT_STREQ("A&B C 1.0", info.pszNotes);  // both values arrived whole
    EXPECT_EQ(0, VupReleaseUpdateInfo(&info));
    // Releasing must also clear the pointers, so that the structure no longer refers to freed
    // strings.
    EXPECT_EQ(nullptr, info.pszNewestVersion);

    // The codes tell the failures apart: 3 for a service that answers without an update, 2 for a
    // failing status or a refused connection.
    struct Case {
        std::string address;
        int result;
    } failures[] = {
        {Narrow(HttpTestUrl(L"/update-none")), 3},
        {Narrow(HttpTestUrl(L"/status/500")), 2},
        {"http://127.0.0.1:1/update", 2},
        {"", 1},
    };
    for (const Case& c : failures) {
        VUP_UPDATE_INFO none = {};
        EXPECT_EQ(c.result, VupQueryUpdateInfo("ORV", "1.0", c.address.c_str(), &none)) << c.address;
        // Release is called after a failed query too, which is why the structure starts zeroed.
        VupReleaseUpdateInfo(&none);
    }
}

// Parts compare as numbers: 1.9 comes before 1.10 because 9 is less than 10, although plain text
// order says the opposite. A missing part counts as zero, so 1.0 equals 1, and an underscore
// separates parts as a dot does.
TEST(VupCompareVersion, ComparesPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"1.9", "1.10", -1}, {"2.0", "2.0", 0}, {"1.0", "1", 0}, {"3.1.4", "3.1", 1},
        {"1.0-beta", "1.0-rc", -1}, {"", "0.1", -1}, {"10_2", "9_9", 1},
    };
    for (const Case& c : cases) {
        int order = VupCompareVersion(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ(c.sign, (order > 0) - (order < 0)) << c.a << " vs " << c.b;
    }
}

TEST(OrvaleUpdater, DownloadsANewerVersionAndReportsIt) {
    PreferencesKey key;
    ScratchDir dir;
    CString folder = dir.Path() + L"\\downloads";
    EXPECT_EQ(0u, RunUpdater(UpdaterArguments(key.Path(), L"1.0", HttpTestUrl(L"/update/1.5"), folder)));
    DWORD result = 0;
    ASSERT_TRUE(key.Number(L"updateResult", result));
    EXPECT_EQ(2u, result);
    EXPECT_EQ("1.5", key.Text("File"));
    // The file name joins the -fn value, the offered version and ".bin".
    std::string bytes = ReadFileBytes(folder + L"\\update-1.5.bin");
    EXPECT_EQ(4096u, bytes.size());
    EXPECT_TRUE(IsHttpTestPattern(bytes));
}

// An installed version equal to or newer than the offered 1.5 reports 2, just as a finished
// download does; the empty File value tells the two apart. A failed query reports 5000 plus its
// code and stores the code itself: 2 gives 5002, 3 gives 5003.
TEST(OrvaleUpdater, ReportsUpToDateAndFailures) {
    ScratchDir dir;
    struct Case {
        const wchar_t* version;
        CString url;
        DWORD exitCode, result, detail;
    } cases[] = {
        {L"1.5", HttpTestUrl(L"/update/1.5"), 0, 2, 0},
        {L"2.0", HttpTestUrl(L"/update/1.5"), 0, 2, 0},
        {L"1.0", HttpTestUrl(L"/status/404"), 1, 5002, 2},
        {L"1.0", HttpTestUrl(L"/update-none"), 1, 5003, 3},
    };
    for (const Case& c : cases) {
        // A new key for each row: the destructor deletes the values, so one row's result cannot
        // satisfy the next.
        PreferencesKey key;
        EXPECT_EQ(c.exitCode, RunUpdater(UpdaterArguments(key.Path(), c.version, c.url, dir.Path()))) << c.url.GetString();
        DWORD result = 0, detail = 0;
        ASSERT_TRUE(key.Number(L"updateResult", result));
        EXPECT_EQ(c.result, result) << c.url.GetString();
        // The detail is read for failing rows only; the zeros in the first two rows are not
        // compared.
        if (c.exitCode) {
            ASSERT_TRUE(key.Number(L"ErrorCodeForOrvale7", detail));
            EXPECT_EQ(c.detail, detail);
        }
        EXPECT_EQ("", key.Text("File"));
    }
    // Without a preferences key of the current user nothing is written.
    EXPECT_EQ(3u, RunUpdater(L"-fn \"update\" -rp \"HKEY_LOCAL_MACHINE\\Software\\X\" -pv 1.0 -url \"x\""));
}
