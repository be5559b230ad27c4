// Library start-up: InitOrvale, the application's start-up sequence, the choice
// of the interface language from the system locale, and the resource chain.
#include <Orvale.h>
#include <gtest/gtest.h>
#include "AppFolder.h"
#include "TestSupport.h"

namespace {

// Returns 0 while the library is not loaded and -1 when it is loaded but has no such export.
// GetModuleHandle does not load anything, so asking leaves the state under test alone. The count
// runs on through the process, so the tests compare it with an earlier value.
int UpdateLibraryInitCount() {
    HMODULE vup = GetModuleHandleW(L"VUPDLL.dll");
    if (!vup) return 0;
    auto count = (int(__cdecl*)(void))(void*)GetProcAddress(vup, "VupStandInInitializeCount");
    return count ? count() : -1;
}

// Gives -2 when the library or the export is absent, so the expected mode 0 cannot come from a
// failed query.
int UpdateLibraryLastMode() {
    HMODULE vup = GetModuleHandleW(L"VUPDLL.dll");
    auto mode = vup ? (int(__cdecl*)(void))(void*)GetProcAddress(vup, "VupStandInLastMode") : nullptr;
    return mode ? mode() : -2;
}

// A host that supplies its application information, as every host does.
class HostApp : public ZuDialogApp {
public:
    _AppInfo info;
    int constCalls = 0;
    HostApp() {
        info[AI_PRODUCT_NAME] = L"Test Product";
        info[AI_PREF_KEY] = L"Software\\Orvale Tests\\Preferences";
    }
    using ZuDialogApp::InitAppOrvale;

protected:
    // Returning TRUE lets the start-up sequence go on; with the base class's version it stops, as
    // the first test shows.
    BOOL InitAppConst() override {
        ++constCalls;
        g_pref.SetAppInfo(&info);
        return TRUE;
    }
};

// Locale answers for the seam: nullptr makes the query fail.
struct LocaleAnswers {
    const wchar_t* language;
    const wchar_t* country;
};
LocaleAnswers g_answers;
int g_localeCalls = 0;

// Follows the result rules of GetLocaleInfo: the length with the terminator, or 0 on failure.
// "German" needs a buffer of 7, so a size of 6 fails and a size of 7 returns 7. A type other than
// LOCALE_SENGLANGUAGE is answered with the country.
int WINAPI FakeLocaleInfo(LCID, LCTYPE type, LPWSTR buf, int size) {
    ++g_localeCalls;
    const wchar_t* answer = type == LOCALE_SENGLANGUAGE ? g_answers.language : g_answers.country;
    if (!answer || size <= (int)wcslen(answer)) return 0;
    wcscpy(buf, answer);
    return (int)wcslen(answer) + 1;
}

// Replaces the application's locale function for the life of the object. The answers and the call
// count are globals, reset by the constructor, so a count belongs to the latest instance.
class FakeLocale {
public:
    FakeLocale(const wchar_t* language, const wchar_t* country) {
        g_answers = {language, country};
        g_localeCalls = 0;
        m_saved = ZuDialogApp::s_pfnGetLocaleInfo;
        ZuDialogApp::s_pfnGetLocaleInfo = FakeLocaleInfo;
    }
    ~FakeLocale() { ZuDialogApp::s_pfnGetLocaleInfo = m_saved; }

private:
    int(WINAPI* m_saved)(LCID, LCTYPE, LPWSTR, int);
};

}  // namespace

TEST(Startup, DefaultAppConstStopsTheSequence) {
    ZuDialogApp app;
    EXPECT_EQ(afxHTMLHelp, app.m_eHelpType);
    EXPECT_EQ(&app, AfxGetApp());
    int before = UpdateLibraryInitCount();
    // InitInstance reports success even though the sequence stopped early; the checks below show
    // that no service was registered and no language loaded. The null pointers also rely on other
    // tests putting them back.
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(nullptr, g_pPref);
    EXPECT_EQ(nullptr, g_pSkinMgr);
    EXPECT_EQ(nullptr, g_pLanguage);
    EXPECT_EQ(before, UpdateLibraryInitCount());
    EXPECT_EQ(0u, g_language.GetNumLanguageStrings());
}

TEST(Startup, InitOrvaleStoresTheServicesAndStartsTheUpdateLibrary) {
    int before = UpdateLibraryInitCount();
    EXPECT_EQ(1, InitOrvale(&g_pref, &g_skinMgr, &g_language));
    EXPECT_EQ(&g_pref, g_pPref);
    EXPECT_EQ(&g_skinMgr, g_pSkinMgr);
    EXPECT_EQ(&g_language, g_pLanguage);
    EXPECT_EQ(before + 1, UpdateLibraryInitCount());
    EXPECT_EQ(0, UpdateLibraryLastMode());
    // A second call replaces the pointers and starts the update library again.
    ZuAppPref other;
    EXPECT_EQ(1, InitOrvale(&other, &g_skinMgr, &g_language));
    EXPECT_EQ(&other, g_pPref);
    EXPECT_EQ(before + 2, UpdateLibraryInitCount());
    // The stored pointer refers to the local object other, so it is cleared before that object
    // goes out of scope.
    InitOrvale(NULL, NULL, NULL);
}

TEST(Startup, MissingUpdateLibraryDoesNotStopInitialisation) {
    const wchar_t* saved = g_pszUpdateLibrary;
    g_pszUpdateLibrary = L"NoSuchUpdateLibrary.dll";
    // The name was changed before this, but the count is read from VUPDLL.dll itself, which an
    // earlier test may have loaded. It must therefore stay equal, not be zero.
    int before = UpdateLibraryInitCount();
    EXPECT_EQ(1, InitOrvale(&g_pref, &g_skinMgr, &g_language));
    EXPECT_EQ(&g_language, g_pLanguage);
    EXPECT_EQ(before, UpdateLibraryInitCount());
    // The name is put back before the resetting call, so that call and later tests use the usual
    // library again.
    g_pszUpdateLibrary = saved;
    InitOrvale(NULL, NULL, NULL);
}

TEST(Startup, LanguageNameFromTheSystemLocale) {
    // Chinese is the one language here whose result depends on the country. Singapore and the
    // People's Republic give the simplified form, whatever the letter case; another country, or a
    // failed country query, gives the traditional one. A failed language query gives an empty
    // name.
    struct Case {
        const wchar_t* language;
        const wchar_t* country;
        const wchar_t* expected;
    } cases[] = {
        {L"German", L"Germany", L"German"},
        {L"English", L"United States", L"English"},
        {L"Chinese", L"Singapore", L"Chinese(Simplified)"},
        {L"CHINESE", L"people's republic of china", L"Chinese(Simplified)"},
        {L"Chinese", L"Taiwan", L"Chinese(Traditional)"},
        {L"Chinese", L"Hong Kong S.A.R.", L"Chinese(Traditional)"},
        {L"Chinese", nullptr, L"Chinese(Traditional)"},
        {nullptr, L"Germany", L""},
    };
    for (const Case& c : cases) {
        FakeLocale locale(c.language, c.country);
        EXPECT_STREQ(c.expected, ZuDialogApp::GetSystemLanguageName())
            << (c.language ? c.language : L"(fails)") << " / " << (c.country ? c.country : L"(fails)");
    }
}

class StartupSequence : public ::testing::Test {
protected:
    // The sequence registers the services and loads languages into g_language: the
    // pointers are put back and g_language is left without languages, as it started.
    void TearDown() override {
        g_language.Init(m_dir.Path() + L"\\none", L"");
        g_pPref = m_savedPref;
        g_pSkinMgr = m_savedSkinMgr;
        g_pLanguage = m_savedLanguageService;
        // The C runtime locale is process-wide, so it goes back to its start-up value for the
        // tests that follow.
        _wsetlocale(LC_ALL, L"C");
    }
    // The file name is what identifies a language: a test below writes German.lang with
    // LANGNAME=Deutsch and expects GetLanguage to return German.
    void AddLanguage(const wchar_t* name, const wchar_t* text) {
        CString file;
        file.Format(L"lang\\%s.lang", name);
        ASSERT_TRUE(WriteUtf16File(m_dir.File(file), text));
    }
    ScratchDir m_dir;
    AppFolder m_app{m_dir.Path()};
    RegistrySandbox m_registry;
    // These initialisers run before the test body, so they hold the pointers as they were before
    // InitAppOrvale replaced them.
    ZuAppPref* m_savedPref = g_pPref;
    ZuSkinMgr* m_savedSkinMgr = g_pSkinMgr;
    ZuLanguage* m_savedLanguageService = g_pLanguage;
};

TEST_F(StartupSequence, StoredLanguageSuppressesTheLocaleLookup) {
    AddLanguage(L"Deutsch", L"LANGNAME=Deutsch\r\n#03E9# \"Willkommen\"\r\n");
    AddLanguage(L"English", L"LANGNAME=English\r\n#03E9# \"Welcome\"\r\n");
    HostApp app;
    // PutString comes before InitAppConst has run, so the application information has to be set
    // here first.
    g_pref.SetAppInfo(&app.info);
    ASSERT_TRUE(g_pref.PutString(L"language", L"Deutsch"));
    // The locale contradicts the stored language on purpose: a lookup would show in the call count
    // and could also change the language.
    FakeLocale locale(L"English", L"United States");
    EXPECT_TRUE(app.InitAppOrvale());
    EXPECT_EQ(1, app.constCalls);
    EXPECT_EQ(0, g_localeCalls);
    EXPECT_EQ(&g_pref, g_pPref);
    EXPECT_STREQ(L"Deutsch", g_language.GetLanguage());
    EXPECT_STREQ(L"Willkommen", g_language.GetString(0x3E9));
}

TEST_F(StartupSequence, EmptyLanguageIsTakenFromTheLocaleAndNotStored) {
    AddLanguage(L"German", L"LANGNAME=Deutsch\r\n#03E9# \"Willkommen\"\r\n");
    AddLanguage(L"English", L"LANGNAME=English\r\n#03E9# \"Welcome\"\r\n");
    HostApp app;
    FakeLocale locale(L"German", L"Germany");
    EXPECT_TRUE(app.InitAppOrvale());
    EXPECT_GE(g_localeCalls, 1);
    EXPECT_STREQ(L"German", g_language.GetLanguage());
    EXPECT_EQ(2u, g_language.GetNumLanguageStrings());
    // The missing value was created empty, and the derived name not written back.
    CString stored = g_pref.GetString(L"language", NULL, L"unexpected");
    EXPECT_STREQ(L"", stored);
}

TEST(Startup, HelpCommandGoesToHtmlHelp) {
    // A member function of a local struct cannot use the test's ordinary local variables, so these
    // are static. lastCommand starts at 0xFFFF so that the expected 0 must come from the call.
    static int calls = 0;
    static UINT lastCommand = 0xFFFF;
    struct Recorder {
        static HWND WINAPI Help(HWND, LPCWSTR, UINT cmd, DWORD_PTR) {
            ++calls;
            lastCommand = cmd;
            return NULL;
        }
    };
    ZuDialogApp app;
    app.m_pszHelpFilePath = L"C:\\help\\demo.chm";
    auto saved = CWinApp::s_pfnHtmlHelp;
    CWinApp::s_pfnHtmlHelp = Recorder::Help;
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0u, lastCommand);  // the help file's default topic
    // The next identifier is not a help command, so it must be reported as unhandled.
    EXPECT_FALSE(app.OnCmdMsg(ID_HELP + 1, CN_COMMAND, NULL, NULL));
    CWinApp::s_pfnHtmlHelp = saved;
}

TEST(Startup, ResourcesAreFoundInTheHostAndThenInTheLibrary) {
    CString s;
    // 0xEF00 and 0xEF01 share block 0xEF0 + 1 = 0xEF1, which the host also has. The search must
    // therefore go on to the library when the host's block lacks the single string.
    EXPECT_TRUE(s.LoadString(0xEF00));
    EXPECT_STREQ(L"Orvale user-interface library", s);
    EXPECT_TRUE(s.LoadString(0xEF01));
    EXPECT_STREQ(L"host", s) << "the host's own string comes first";
    // Strings live in blocks of sixteen; block 0xEF3 exists only in the library.
    HINSTANCE library = GetModuleHandleW(L"Orvale71U.dll");
    EXPECT_EQ(library, AfxFindResourceHandle(MAKEINTRESOURCEW((0xEF20 >> 4) + 1), (LPCWSTR)RT_STRING));
    EXPECT_EQ(GetModuleHandleW(NULL), AfxFindResourceHandle(MAKEINTRESOURCEW((0xEF01 >> 4) + 1), (LPCWSTR)RT_STRING));
    // A handle comes back even when neither module has the block, so a non-null result does not
    // prove that the resource exists.
    EXPECT_EQ(GetModuleHandleW(NULL), AfxFindResourceHandle(MAKEINTRESOURCEW(0x7777), (LPCWSTR)RT_STRING))
        << "nowhere: the host's handle";
}

// A stored language that names a device opens nothing: start-up falls back to
// English as for a missing file and stores the name it ended with.
TEST_F(StartupSequence, StoredDeviceNameActsAsAMissingLanguage) {
    AddLanguage(L"English", L"LANGNAME=English\r\n#03E9# \"Welcome\"\r\n");
    HostApp app;
    g_pref.SetAppInfo(&app.info);
    // NUL followed by an extension can still name the device, so opening such a path may succeed
    // where a missing file would fail.
    ASSERT_TRUE(g_pref.PutString(L"language", L"nul.English"));
    EXPECT_TRUE(app.InitAppOrvale());
    EXPECT_STREQ(L"English", g_language.GetLanguage());
    EXPECT_STREQ(L"Welcome", g_language.GetString(0x3E9));
    // Unlike a name derived from the locale, the fallback name is written back and replaces the
    // stored one.
    EXPECT_STREQ(L"English", g_pref.GetString(L"language", NULL, L""));
}
