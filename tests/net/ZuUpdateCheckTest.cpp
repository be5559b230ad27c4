// ZuUpdateCheck: the query through the update library's stand-in against the
// loopback update service, and the updater's command line and program path.
#include <Orvale.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <time.h>
#include <vector>
#include "HttpTestServer.h"
#include "TestSupport.h"

namespace {

// These tests drive ZuUpdateCheck's static calls through the settings they read: an application
// record handed to g_pref, and values in a sandboxed user registry. The fixture installs a
// complete record first, and a test then changes a preference, the update address or a record
// field and looks at the result. A change to m_info is followed by another SetAppInfo before the
// next check. Queries go over loopback, while the command line and program path are only built and
// compared, so no updater is started.
const wchar_t kPrefKey[] = L"Software\\Orvale Tests\\Update";

// An empty user registry and the application information of a host.
class ZuUpdateCheckHost : public ::testing::Test {
protected:
    void SetUp() override {
        m_info[AI_PREF_KEY] = kPrefKey;
        m_info[AI_PRODUCT_NAME] = L"Test Product";
        m_info[AI_PRODUCT_VERSION] = L"1.0.0";
        m_info[AI_PRODUCT_CODENAME] = L"ORV";
        m_info[AI_PRODUCT_REGKEY] = L"Software\\Orvale Tests\\Product";
        g_pref.SetAppInfo(&m_info);
    }
    // g_pref is global and outlives the fixture, so an empty record replaces this test's values.
    void TearDown() override {
        _AppInfo none;
        g_pref.SetAppInfo(&none);
    }
    void SetAddress(const CString& address) {
        m_info[AI_UPDATE_CHANNEL] = address;
        g_pref.SetAppInfo(&m_info);
    }
    // Local date as year-month-day, for example 2001-01-01. It is compared as text with the stored
    // preference, so both must use the same format and the local day.
    static CString Today() {
        time_t now = time(NULL);
        wchar_t text[16];
        wcsftime(text, 16, L"%Y-%m-%d", localtime(&now));
        return text;
    }

    // As a member it exists before SetUp runs and goes away after TearDown, so the whole test body
    // works inside the sandbox.
    RegistrySandbox m_registry;
    _AppInfo m_info;
};

// Splits the line as Windows would for a started program. A program name is put in front because
// the first token is parsed by different rules, and the loop skips it. The strings are copied
// before LocalFree releases the one block that holds them all.
std::vector<CString> Arguments(const CString& commandLine) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(L"updater.exe " + commandLine, &argc);
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    LocalFree(argv);
    return args;
}

}  // namespace

TEST_F(ZuUpdateCheckHost, QueryFindsANewerVersionAndStoresTheDay) {
    struct Case {
        const wchar_t* service;
        BOOL newer;
    } cases[] = {{L"/update/2.0.0", TRUE}, {L"/update/1.0.0", FALSE}, {L"/update/0.9", FALSE}};
    for (const Case& c : cases) {
        // Reset on each pass, otherwise the day stored by the previous case would satisfy the
        // check below. The day must be stored even when the answer is not newer.
        g_pref.PutString(L"last_update_time", L"2001-01-01");
        SetAddress(HttpTestUrl(c.service));
        EXPECT_EQ(c.newer, ZuUpdateCheck::QueryNewerVersion()) << c.service;
        EXPECT_EQ(Today(), g_pref.GetString(L"last_update_time")) << c.service;
    }
}

TEST_F(ZuUpdateCheckHost, WithoutAnAnswerTheDownloadedVersionDecides) {
    // No service is expected on this loopback port, so the query gets no answer.
    SetAddress(L"http://127.0.0.1:1/update");
    g_pref.PutString(L"last_update_time", L"2001-01-01");
    EXPECT_FALSE(ZuUpdateCheck::QueryNewerVersion());  // nothing downloaded yet
    // With no answer, this stored version is compared with the host's 1.0.0: 1.5 is newer, an
    // equal 1.0.0 is not.
    g_pref.PutString(L"File", L"1.5", L"Vup");
    EXPECT_TRUE(ZuUpdateCheck::QueryNewerVersion());
    g_pref.PutString(L"File", L"1.0.0", L"Vup");
    EXPECT_FALSE(ZuUpdateCheck::QueryNewerVersion());
    // The check stays due.
    EXPECT_EQ(CString(L"2001-01-01"), g_pref.GetString(L"last_update_time"));
}

TEST_F(ZuUpdateCheckHost, VersionTextsOutsideTheSafeCharactersFallBack) {
    EXPECT_EQ(CString(L"1.0.0"), ZuUpdateCheck::GetSafeVersion());
    g_pref.PutString(L"version", L"2.1-beta_3");
    EXPECT_EQ(CString(L"2.1-beta_3"), ZuUpdateCheck::GetSafeVersion());
    // The space and quotes could otherwise smuggle an extra -url argument into the updater's
    // command line, so the record's 1.0.0 is used instead.
    g_pref.PutString(L"version", L"2.0 -url \"x\"");
    EXPECT_EQ(CString(L"1.0.0"), ZuUpdateCheck::GetSafeVersion());
    // Now the stored and the record version are both refused, which leaves an empty version and
    // therefore no command line.
    m_info[AI_PRODUCT_VERSION] = L"1.0;rm";
    g_pref.SetAppInfo(&m_info);
    EXPECT_EQ(CString(), ZuUpdateCheck::GetSafeVersion());
    EXPECT_EQ(CString(), ZuUpdateCheck::BuildUpdaterCommandLine(L"C:\\x\\"));
}

TEST_F(ZuUpdateCheckHost, CommandLineKeepsEveryValueOneArgument) {
    SetAddress(L"http://updates.test/check?a=1&b=2");
    // An inner quote and a trailing backslash are the hard cases for quoting: unescaped, that
    // backslash would swallow the closing quote and merge the next argument into this one.
    m_info[AI_PRODUCT_CODENAME] = L"OR\"V\\";
    g_pref.SetAppInfo(&m_info);
    CString line = ZuUpdateCheck::BuildUpdaterCommandLine(L"C:\\Users\\Me\\Down loads\\Test Product\\");
    std::vector<CString> args = Arguments(line);
    std::vector<CString> expected = {L"-fn",  L"update",
                                     L"-pn",  L"Test Product",
                                     L"-rp",  L"HKEY_CURRENT_USER\\Software\\Orvale Tests\\Update",
                                     L"-pc",  L"OR\"V\\",
                                     L"-pv",  L"1.0.0",
                                     L"-url", L"http://updates.test/check?a=1&b=2",
                                     L"-dp",  L"C:\\Users\\Me\\Down loads\\Test Product\\"};
    EXPECT_EQ(expected, args) << line.GetString();
    EXPECT_EQ(0, line.Find(L"-fn \"update\" -pn \"Test Product\" -rp \"HKEY_CURRENT_USER\\"));
    // A line that would not fit is not cut into a wrong one.
    EXPECT_EQ(CString(), ZuUpdateCheck::BuildUpdaterCommandLine(CString(L'x', 500)));
}

TEST_F(ZuUpdateCheckHost, UpdaterPathRefusesProductNamesThatLeaveTheFolder) {
    CString updateFolder = g_pref.GetAppDir() + L"\\update\\";
    // No product_name is in the registry yet, so the name comes from the record.
    EXPECT_EQ(updateFolder + L"Test Product update.exe", ZuUpdateCheck::GetUpdaterPath());
    struct Case {
        const wchar_t* registryName;
        const wchar_t* recordName;
        const wchar_t* expected;
    } cases[] = {
        {L"Other Product", L"Test Product", L"Other Product"},
        {L"..\\..\\evil", L"Test Product", L"Test Product"},
        {L"C:evil", L"Test Product", L"Test Product"},
        {L"a/b", L"Test Product", L"Test Product"},
        {L"..", L"bad\\name", nullptr},
    };
    // The registry name is tried first, then the record name. "C:evil" has no separator but is
    // refused for its drive colon; with ".." and "bad\name" both are refused and the path is
    // empty.
    for (const Case& c : cases) {
        HKEY key = NULL;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, m_info[AI_PRODUCT_REGKEY], 0, NULL, 0,
                                                 KEY_SET_VALUE, NULL, &key, NULL));
        // The size is in bytes and includes the terminator: ".." gives (2 + 1) * 2 = 6.
        RegSetValueExW(key, L"product_name", 0, REG_SZ, (const BYTE*)c.registryName,
                       (DWORD)(wcslen(c.registryName) + 1) * 2);
        RegCloseKey(key);
        m_info[AI_PRODUCT_NAME] = c.recordName;
        g_pref.SetAppInfo(&m_info);
        CString expected = c.expected ? updateFolder + c.expected + L" update.exe" : CString();
        EXPECT_EQ(expected, ZuUpdateCheck::GetUpdaterPath()) << c.registryName;
    }
}
