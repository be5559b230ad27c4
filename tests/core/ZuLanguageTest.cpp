// The language manager: .lang parsing, lookups, language selection with the
// English fallback, the loaded hook, file-name helpers and the miss report.
#include <Orvale.h>
#include <gtest/gtest.h>
#include <locale.h>
#include "AppFolder.h"
#include "TestSupport.h"

namespace {

// Opens the miss report to tests; the library itself reports from its lookups.
class LanguageProbe : public ZuLanguage {
public:
    using ZuLanguage::ReportMissingID;
};

// Holds the locales requested since SetUp, in order of the calls, so tests can check both the
// values and how many loads got that far.
std::vector<LCID> g_threadLocales;
BOOL WINAPI RecordThreadLocale(LCID locale) {
    g_threadLocales.push_back(locale);
    // The real thread locale stays as it is, and the caller is told that the change failed.
    return FALSE;
}

int g_hookCalls = 0;
// Counts completed loads when installed as the loaded hook; SetUp resets the count.
void CountingHook() { ++g_hookCalls; }

// Gives the text as little-endian 16-bit units without a byte-order mark, so a case can leave the
// mark out. The explicit length keeps embedded NULs.
std::string Utf16(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

const std::string kBom("\xFF\xFE", 2);

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_info[AI_PRODUCT_NAME] = L"Test Product";
        m_info[AI_PREF_KEY] = L"Software\\Orvale Tests\\Preferences";
        // Must come before a language is loaded: SetLanguage writes its choice to the preferences,
        // and the default hook takes the product name from this data.
        g_pref.SetAppInfo(&m_info);
        m_savedThreadLocale = ZuLanguage::s_pfnSetThreadLocale;
        ZuLanguage::s_pfnSetThreadLocale = RecordThreadLocale;
        g_threadLocales.clear();
        g_hookCalls = 0;
    }
    void TearDown() override {
        ZuLanguage::s_pfnSetThreadLocale = m_savedThreadLocale;
        // A language file may change the C runtime locale of the whole process through string 99,
        // so it is set back for the next test.
        _wsetlocale(LC_ALL, L"C");
    }

    CString LangFile(const wchar_t* name) { return m_dir.File(CString(L"lang\\") + name + L".lang"); }
    // Writes the file without loading it. Load also calls Init, which scans the folder and selects
    // the language.
    void AddLanguage(const wchar_t* name, const std::wstring& text) {
        ASSERT_TRUE(WriteUtf16File(LangFile(name), text));
    }
    void Load(const wchar_t* name, const std::wstring& text) {
        AddLanguage(name, text);
        m_lang.Init(m_dir.Path(), name);
    }
    // The stored text of an entry, or "(none)".
    CString Entry(LANGUAGE_STRING_TYPE kind, UINT id) {
        CString* text = m_lang.GetString(id, kind);
        return text ? *text : CString(L"(none)");
    }
    CString MissPath() { return m_dir.Path() + L"\\lang_miss.txt"; }
    std::string MissReport() { return ReadFileBytes(MissPath()); }

    // Must be declared before m_app, whose initialiser takes the path from it.
    ScratchDir m_dir;
    AppFolder m_app{m_dir.Path()};  // the miss report goes to the application folder
    RegistrySandbox m_registry;
    _AppInfo m_info;
    LanguageProbe m_lang;
    BOOL(WINAPI* m_savedThreadLocale)(LCID) = nullptr;
};

TEST_F(LanguageTest, EntryLinesByKindAndColumn) {
    // The first entry for an identifier wins, so the order of the lines matters: 7 giving "zero
    // seven" proves that "#7#" before it was skipped. A single digit is enough after an M, as
    // "#M7#" shows. Identifiers are hexadecimal, may have blanks or 0x in front, and end at the
    // first character that is no digit.
    Load(L"Entries",
         L"#7# \"too short\"\r\n"
         L"#07# \"zero seven\"\r\n"
         L"#M7# \"menu seven\"\r\n"
         L"#D00650001# \"caption\"\r\n"
         L"  #  1f4 # \"blanks and case\"\r\n"
         L"#0x1A# \"prefixed\"\r\n"
         L"#10x# \"stops at x\"\r\n"
         L"#\\t12# \"escaped identifier\"\r\n"
         L"#zz# \"no digits\"\r\n"
         L"#M# \"empty menu id\"\r\n"
         L"xM #M2A# \"an earlier M\"\r\n"
         L"D #D2B# \"an earlier D\"\r\n"
         L"#0030# no quotes\r\n"
         L"#0031# \"unterminated\r\n"
         L"\"x\" #0032#\r\n"
         L"#0033 \"no closing hash\"\r\n"
         L"#0034# \"a \\\"b\" c\"\r\n"
         L"#0035# \"tab\\there\\nnew\\rret\\\\n\"\r\n"
         L"#0036# \"last line without line feed\"");
    // Escapes are replaced before the identifier is read, so "\t12" becomes a tab and 12. A
    // backslash does not escape another one: the file's "ret\\n" gives a backslash followed by a
    // line feed. Nor does it protect a quote, so entry 0x34 ends at the first inner quote as "a
    // \".
    struct Case {
        LANGUAGE_STRING_TYPE kind;
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {LST_STRING, 0x7, L"zero seven"},
        {LST_MENU, 0x7, L"menu seven"},
        {LST_DIALOG, 0x650001, L"caption"},
        {LST_STRING, 0x1F4, L"blanks and case"},
        {LST_STRING, 0x1A, L"prefixed"},
        {LST_STRING, 0x10, L"stops at x"},
        {LST_STRING, 0x12, L"escaped identifier"},
        {LST_MENU, 0x2A, L"(none)"},
        {LST_STRING, 0x2A, L"(none)"},
        // "D2B" is hexadecimal: with a "D" before the "#" it is a string entry.
        {LST_DIALOG, 0x2B, L"(none)"},
        {LST_STRING, 0xD2B, L"an earlier D"},
        {LST_STRING, 0x30, L"(none)"},
        {LST_STRING, 0x31, L"(none)"},
        {LST_STRING, 0x32, L"(none)"},
        {LST_STRING, 0x33, L"(none)"},
        {LST_STRING, 0x34, L"a \\"},
        {LST_STRING, 0x35, L"tab\there\nnew\rret\\\n"},
        {LST_STRING, 0x36, L"last line without line feed"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, Entry(c.kind, c.id)) << "kind " << c.kind << " id " << std::hex << c.id;
    EXPECT_STREQ(L"menu seven", m_lang.GetSubMenuItem(7));
    EXPECT_STREQ(L"caption", m_lang.GetDialogString(0x650001));
    // The kinds have separate tables, so the identifier of a dialog text finds nothing among the
    // menus, and the reverse.
    EXPECT_STREQ(L"", m_lang.GetSubMenuItem(0x650001));
    EXPECT_STREQ(L"", m_lang.GetDialogString(7));
    // Menu and dialog lookups leave reporting to their callers.
    EXPECT_EQ(std::string::npos, MissReport().find("#M")) << MissReport();
    EXPECT_EQ(std::string::npos, MissReport().find("#D")) << MissReport();
}

TEST_F(LanguageTest, HeaderTagsAndTheirCarryOver) {
    // A tag counts only at the start of its line and in capitals, so the indented 999, the
    // lower-case 5 and the LANGUAGE after "note:" change nothing. Names are trimmed, and a number
    // ends at the first character that is no digit. The second LANGNAME line contains a "#" and is
    // not taken as a header.
    Load(L"Header",
         L"LANGNAME=  Deutsch (Schweiz)  \r\n"
         L"CODEPAGE=  1251 ; cyrillic\r\n"
         L" CODEPAGE=999\r\n"
         L"codepage=5\r\n"
         L"LANGUAGE=7\r\n"
         L"SUBLANG=2\r\n"
         L"note: LANGUAGE=8\r\n"
         L"CHARSET=204\r\n"
         L"LANGCODE= de \r\n"
         L"LANGNAME=Not # a header\r\n"
         L"REVISION=$Id: Header.lang,v 1.4 x $\r\n");
    EXPECT_STREQ(L"Deutsch (Schweiz)", m_lang.GetLanguageName());
    EXPECT_EQ(1251u, m_lang.GetCodePage());
    EXPECT_EQ(204u, m_lang.GetCharSet());
    EXPECT_STREQ(L"de", m_lang.GetLangCode());
    ASSERT_EQ(1u, g_threadLocales.size());
    // LANGUAGE is the low word and SUBLANG the high word: 7 and 2 give 0x20007.
    EXPECT_EQ((LCID)MAKELONG(7, 2), g_threadLocales[0]);

    // A file that sets nothing keeps the values, except the character set.
    AddLanguage(L"Plain", L"#0100# \"x\"\r\n");
    m_lang.SetLanguage(L"Plain");
    EXPECT_STREQ(L"Deutsch (Schweiz)", m_lang.GetLanguageName());
    EXPECT_EQ(1251u, m_lang.GetCodePage());
    // The character set goes back to its default of 1, while the other values stay from the file
    // before.
    EXPECT_EQ(1u, m_lang.GetCharSet());
    EXPECT_STREQ(L"de", m_lang.GetLangCode());
    ASSERT_EQ(2u, g_threadLocales.size());
    EXPECT_EQ((LCID)MAKELONG(7, 2), g_threadLocales[1]);
}

TEST_F(LanguageTest, ADefaultManagerHasTheDocumentedValues) {
    // These values must hold before Init has been called.
    EXPECT_STREQ(L"english", m_lang.GetLanguage());
    EXPECT_EQ(1252u, m_lang.GetCodePage());
    EXPECT_EQ(1u, m_lang.GetCharSet());
    EXPECT_STREQ(L"", m_lang.GetLangCode());
    EXPECT_EQ(0u, m_lang.GetNumLanguageStrings());
    Load(L"Empty", L"");
    // An empty file still runs the locale step, with the defaults 9 and 1. at() throws if nothing
    // was recorded, where an index would read past the end.
    EXPECT_EQ((LCID)MAKELONG(9, 1), g_threadLocales.at(0));
}

// Damage costs the damaged line only; nothing reads past the data.
TEST_F(LanguageTest, MalformedFilesCostOnlyTheirBadLines) {
    std::string garbage;
    // A fixed seed produces the same bytes on each run, so a failure can be repeated.
    unsigned seed = 12345;
    // The even count keeps the text after the garbage on a 16-bit boundary, so its line feed is
    // recognised and entry 0x101 starts on a line of its own.
    for (int i = 0; i < 8192; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += (char)(seed >> 16);
    }
    const std::wstring longText(100000, L'x');
    const std::wstring nul(1, L'\0');
    // The first unit is skipped as the byte-order mark, whatever it is; without a mark the first
    // line loses its "#" and just that entry is gone. A line ends at a line feed, not at a
    // carriage return, so "a" hides the entry after it. A NUL cuts its line short: an entry not
    // yet closed is dropped, while one closed before the NUL is kept.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<UINT, std::wstring> > expected;
    } cases[] = {
        {"no byte-order mark: the first unit is lost", Utf16(L"#0100# \"a\"\n#0101# \"b\""),
         {{0x100, L"(none)"}, {0x101, L"b"}}},
        {"odd byte count", kBom + Utf16(L"#0100# \"a\"") + "A", {{0x100, L"a"}}},
        {"a line of 100,000 characters", kBom + Utf16(L"#0100# \"" + longText + L"\"\n#0101# \"b\""),
         {{0x100, longText}, {0x101, L"b"}}},
        {"no line feeds at all", kBom + Utf16(L"#0100# \"a\"\r#0101# \"b\"\r"),
         {{0x100, L"a"}, {0x101, L"(none)"}}},
        {"a NUL unit ends the line's text",
         kBom + Utf16(L"#0100# \"a" + nul + L"b\"\n#0101# \"c\"" + nul + L"\"d\"\n#0102# \"e\""),
         {{0x100, L"(none)"}, {0x101, L"c"}, {0x102, L"e"}}},
        {"binary garbage", kBom + garbage + Utf16(L"\n#0101# \"b\""), {{0x101, L"b"}}},
        {"stray marks", kBom + Utf16(L"#\n\"\n##\n#\"#\"\n\"\"\n###\"\"\"\n#0101# \"b\""), {{0x101, L"b"}}},
        {"unpaired surrogates", kBom + Utf16(L"\xD800#0100# \"\xDFFF\""), {{0x100, L"\xDFFF"}}},
        {"empty file", "", {{0x100, L"(none)"}}},
        {"byte-order mark only", kBom, {{0x100, L"(none)"}}},
        {"a single byte", "\xFF", {{0x100, L"(none)"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        CString name;
        // A name of its own for each case lets GetLanguage show that this file, not an earlier
        // one, was loaded.
        name.Format(L"Case%d", n++);
        ASSERT_TRUE(WriteFileBytes(LangFile(name), c.bytes));
        m_lang.Init(m_dir.Path(), name);
        // The file was read, so no fallback took place.
        EXPECT_STREQ(name, m_lang.GetLanguage()) << c.what;
        for (const auto& e : c.expected)
            EXPECT_TRUE(e.second == Entry(LST_STRING, e.first).GetString())
                << c.what << ": entry " << std::hex << e.first;
    }
}

TEST_F(LanguageTest, FirstEntryWinsAndCanBeChangedInPlace) {
    // Both tables get a duplicate. The extreme identifiers 0 and FFFFFFFF are included because
    // they must work as ordinary keys, not as marks for a free place.
    std::wstring file =
        L"#0030# \"first\"\n#0030# \"second\"\n#M0030# \"menu first\"\n#M0030# \"menu second\"\n"
        L"#0031# \"\"\n#0031# \"later text\"\n#00# \"zero\"\n#FFFFFFFF# \"all ones\"\n";
    // Enough entries, each given twice, to make the index grow many times.
    CString line;
    // The first pass writes the "a" texts and the second repeats the same 3000 identifiers with
    // "b", from 0x10000 up to 0x10000 + 2999 * 7 = 0x15201. A "b" in the results would mean that a
    // duplicate had replaced the first entry.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3000; ++i) {
            line.Format(L"#%05X# \"%c%d\"\n", 0x10000 + i * 7, pass ? L'b' : L'a', i);
            file += line.GetString();
        }
    }
    Load(L"Dupes", file);
    for (int i = 0; i < 3000; ++i) {
        line.Format(L"a%d", i);
        // ASSERT stops at the first wrong entry instead of reporting up to 3000 of them.
        ASSERT_STREQ(line, m_lang.GetString(0x10000 + i * 7));
    }
    EXPECT_STREQ(L"zero", m_lang.GetString(0));
    EXPECT_STREQ(L"all ones", m_lang.GetString(0xFFFFFFFF));
    EXPECT_STREQ(L"first", m_lang.GetString(0x30));
    EXPECT_STREQ(L"menu first", m_lang.GetSubMenuItem(0x30));
    // An empty first entry wins too: the plain lookup falls back and reports.
    EXPECT_STREQ(L"", Entry(LST_STRING, 0x31));
    EXPECT_STREQ(L"", m_lang.GetString(0x31));
    EXPECT_NE(std::string::npos, MissReport().find("#0031# \"\"\r\n")) << MissReport();

    *m_lang.GetString(0x30, LST_STRING) = L"changed";
    EXPECT_STREQ(L"changed", m_lang.GetString(0x30));
    // Changes the menu table alone; the string with the same identifier keeps its text.
    EXPECT_TRUE(m_lang.SetLanguageString(0x30, L"set", LST_MENU));
    EXPECT_STREQ(L"set", m_lang.GetSubMenuItem(0x30));
    EXPECT_STREQ(L"changed", m_lang.GetString(0x30));

    // An existing text can be replaced, but a new identifier is not added.
    EXPECT_FALSE(m_lang.SetLanguageString(0x77, L"new", LST_STRING));
    EXPECT_EQ(nullptr, m_lang.GetString(0x77, LST_STRING));
    // 3 is no valid kind; it must be refused before it is used to choose a table.
    const LANGUAGE_STRING_TYPE badKind = (LANGUAGE_STRING_TYPE)3;
    EXPECT_FALSE(m_lang.SetLanguageString(0x30, L"new", badKind));
    EXPECT_EQ(nullptr, m_lang.GetString(0x30, badKind));

    // Reloading drops the changes.
    m_lang.SetLanguage(L"Dupes");
    EXPECT_STREQ(L"first", m_lang.GetString(0x30));
    EXPECT_STREQ(L"menu first", m_lang.GetSubMenuItem(0x30));
}

TEST_F(LanguageTest, MainMenuItemPieces) {
    // The text is a list of pieces between "#" marks, counted from 0, so "#File#Edit#" has File as
    // 0 and Edit as 1. An index past the last piece returns the whole text, and so does a piece of
    // one character, like the F in 0x81. An identifier with no entry gives an empty string.
    Load(L"Menus", L"#M0080# \"#File#Edit#\"\n#M0081# \"#F#Edit#\"\n#M0082# \"#File#Edit#View#\"\n");
    struct Case {
        DWORD menu, piece;
        const wchar_t* expected;
    } cases[] = {
        {0x80, 0, L"File"},
        {0x80, 1, L"Edit"},
        {0x80, 2, L"#File#Edit#"},
        {0x81, 0, L"#F#Edit#"},
        {0x81, 1, L"Edit"},
        {0x82, 2, L"View"},
        {0x82, 3, L"#File#Edit#View#"},
        {0x82, 0xFFFFFFFF, L"#File#Edit#View#"},
        {0x99, 0, L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, m_lang.GetMainMenuItem(c.menu, c.piece)) << c.menu << "/" << c.piece;
}

TEST_F(LanguageTest, ListIsSortedByCodeUnitsAndMatchedWithoutCase) {
    for (const wchar_t* name : {L"Zulu", L"alpha", L"Beta", L"English"})
        AddLanguage(name, std::wstring(L"#0100# \"") + name + L"\"\n");
    // A folder with the right extension, another extension and a further extension after .lang
    // must all stay out of the list.
    CreateDirectoryW(m_dir.File(L"lang\\Folder.lang"), NULL);
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"lang\\notes.txt"), "x"));
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"lang\\Zulu.lang.bak"), "x"));

    // The case differs from the file name on purpose: matching ignores case, although sorting does
    // not.
    m_lang.Init(m_dir.Path(), L"zulu");
    ASSERT_EQ(4u, m_lang.GetNumLanguageStrings());
    // Capitals sort before small letters by code unit: "Z" is 0x5A and "a" is 0x61, so alpha comes
    // last.
    const wchar_t* sorted[] = {L"Beta", L"English", L"Zulu", L"alpha"};
    for (DWORD i = 0; i < 4; ++i) EXPECT_STREQ(sorted[i], m_lang.GetLanguageString(i));
    EXPECT_STREQ(L"", m_lang.GetLanguageString(4));
    EXPECT_STREQ(L"", m_lang.GetLanguageString(0xFFFFFFFF));
    // The name is kept as passed.
    EXPECT_STREQ(L"zulu", m_lang.GetLanguage());
    EXPECT_STREQ(L"Zulu", m_lang.GetString(0x100));

    // A file added after Init is loaded, but the name is not in the list.
    AddLanguage(L"Late", L"#0100# \"late\"\n");
    // The file is read, but the name reported is the default "english", because the list from the
    // last Init does not hold "Late".
    EXPECT_TRUE(m_lang.SetLanguage(L"Late"));
    EXPECT_STREQ(L"english", m_lang.GetLanguage());
    EXPECT_STREQ(L"late", m_lang.GetString(0x100));
    // Init scans the folder again, so the fifth file now counts.
    m_lang.Init(m_dir.Path(), L"Late");
    EXPECT_EQ(5u, m_lang.GetNumLanguageStrings());
    EXPECT_STREQ(L"Late", m_lang.GetLanguage());
}

// The preference checks need the registry-backed ZuAppPref.
TEST_F(LanguageTest, MissingFileFallsBackToEnglishOnce) {
    AddLanguage(L"Deutsch", L"#0100# \"Hallo\"\n");
    AddLanguage(L"English", L"#0100# \"Hello\"\n");
    m_lang.Init(m_dir.Path(), L"Deutsch");
    // Set after Init, so the count covers the following loads and not the first one.
    m_lang.SetFuncOnLanguageLoaded(CountingHook);
    ASSERT_TRUE(g_pref.PutString(L"language", L"Klingon"));

    // Returns TRUE even though it was English that got loaded; callers learn of the fall-back from
    // GetLanguage.
    EXPECT_TRUE(m_lang.SetLanguage(L"Klingon"));
    EXPECT_STREQ(L"English", m_lang.GetLanguage());
    EXPECT_STREQ(L"Hello", m_lang.GetString(0x100));
    // One call: the failed attempt at Klingon does not run the hook, the English load does.
    EXPECT_EQ(1, g_hookCalls);
    // The preference named a file that does not exist, so it is replaced and the next start does
    // not fail the same way.
    EXPECT_STREQ(L"English", g_pref.GetString(L"language", NULL, L""));

    // A file that is there but too large to read falls back as well, but keeps the
    // user's choice for the next start (a sparse file of 256 MiB and one byte).
    ASSERT_TRUE(CreateFileOfSize(LangFile(L"Huge"), (256LL << 20) + 1));
    ASSERT_TRUE(g_pref.PutString(L"language", L"Huge"));
    EXPECT_TRUE(m_lang.SetLanguage(L"Huge"));
    EXPECT_STREQ(L"Hello", m_lang.GetString(0x100));
    EXPECT_STREQ(L"Huge", g_pref.GetString(L"language", NULL, L""));
}

TEST_F(LanguageTest, WithoutEnglishTheTablesStayEmpty) {
    AddLanguage(L"Deutsch", L"#0100# \"Hallo\"\n#0064# \"hundert\"\n");
    m_lang.Init(m_dir.Path(), L"Deutsch");
    // 0x64 is decimal 100, the identifier of a host resource string. The translation hides it now;
    // once the tables are empty the same lookup reaches the resource.
    ASSERT_STREQ(L"hundert", m_lang.GetString(0x64));
    m_lang.SetFuncOnLanguageLoaded(CountingHook);
    g_threadLocales.clear();

    // English is requested too, so the fall-back itself has to end when its own file is missing.
    for (const wchar_t* name : {L"Klingon", L"English"}) {
        EXPECT_TRUE(m_lang.SetLanguage(name));
        // The lower-case default shows that no file was loaded; a successful fall-back would
        // report the name as "English".
        EXPECT_STREQ(L"english", m_lang.GetLanguage());
        EXPECT_STREQ(L"(none)", Entry(LST_STRING, 0x100));
        EXPECT_STREQ(L"host string 100", m_lang.GetString(0x64));
        EXPECT_STREQ(L"english", g_pref.GetString(L"language", NULL, L""));
    }
    // Neither the hook nor the locale steps run for files that were not read.
    EXPECT_EQ(0, g_hookCalls);
    EXPECT_TRUE(g_threadLocales.empty());
}

TEST_F(LanguageTest, NamesWithPathsNeverReachTheFileSystem) {
    AddLanguage(L"English", L"#0100# \"Hello\"\n");
    // Entry 0x200 and revision 9.9 exist only outside the language folder, so seeing either would
    // show that a path got through. The leading line feed is needed because the first line of a
    // file is not matched as REVISION.
    const std::wstring outside = L"\nREVISION=x,v 9.9 y\n#0200# \"outside\"\n";
    ASSERT_TRUE(WriteUtf16File(m_dir.File(L"Outside.lang"), outside));
    ASSERT_TRUE(WriteUtf16File(m_dir.File(L"lang\\sub\\Inner.lang"), outside));
    m_lang.Init(m_dir.Path(), L"English");
    const CString full = m_dir.Path() + L"\\Outside";
    // Covers parent and subfolder paths with both kinds of slash, a full path, a drive-relative
    // name and the bare parent folder.
    for (const wchar_t* name : {L"..\\Outside", L"../Outside", L"sub\\Inner", L"sub/Inner", full.GetString(),
                                L"C:Outside", L".."}) {
        m_lang.SetLanguage(name);
        EXPECT_STREQ(L"(none)", Entry(LST_STRING, 0x200)) << name;
        EXPECT_STREQ(L"Hello", m_lang.GetString(0x100)) << name;
        EXPECT_STREQ(L"English", m_lang.GetLanguage()) << name;
        // The revision is read by a separate call that takes a name as well, so it needs the same
        // check.
        EXPECT_STREQ(L"0.0", m_lang.GetRevisionLevel(name)) << name;
    }
}

// Device names open devices instead of files, and a name cut short by a NUL opens a
// file without the extension: such names act as missing language files.
TEST_F(LanguageTest, DeviceNamesAndEmbeddedNulsActAsMissingFiles) {
    AddLanguage(L"English", L"#0100# \"Hello\"\n");
    // This is the file a name cut at its NUL would open, and its text would give that away.
    ASSERT_TRUE(WriteUtf16File(m_dir.File(L"lang\\Deutsch"), L"\n#0200# \"no extension\"\n"));
    AddLanguage(L"Deutsch", L"#0200# \"Deutsch\"\n");
    m_lang.Init(m_dir.Path(), L"Deutsch");
    ASSERT_STREQ(L"Deutsch", Entry(LST_STRING, 0x200));
    // The length of 9 covers the 7 letters, the NUL and the x; without it the string would end at
    // the NUL.
    const CString cut(L"Deutsch\0x", 9);
    // A device name is recognised in any case, with an extension after it and with trailing blanks
    // or dots, since Windows ignores those.
    const CString names[] = {L"con", L"NUL", L"COM1", L"aux", L"PRN", L"LPT1", L"CONIN$", L"con.txt",
                             L"nul.English", L"con ", L"NUL.", L"com1 .x", L"lpt9..", cut};
    for (const CString& name : names) {
        // Starts from Deutsch each time, so that English afterwards is due to this name and not
        // left over from the one before.
        m_lang.SetLanguage(L"Deutsch");
        ASSERT_TRUE(g_pref.PutString(L"language", name));
        m_lang.SetLanguage(name);
        EXPECT_STREQ(L"English", m_lang.GetLanguage()) << name.GetString();
        EXPECT_STREQ(L"Hello", m_lang.GetString(0x100)) << name.GetString();
        EXPECT_STREQ(L"(none)", Entry(LST_STRING, 0x200)) << name.GetString();
        EXPECT_STREQ(L"English", g_pref.GetString(L"language", NULL, L"")) << name.GetString();
        EXPECT_STREQ(L"0.0", m_lang.GetRevisionLevel(name)) << name.GetString();
    }
}

TEST_F(LanguageTest, DefaultHookFormatsOnlyASinglePlainString) {
    // The text is formatted if it holds at most one plain %s and otherwise nothing but %%, so
    // "100%% sure" becomes "100% sure". Anything else stays exactly as it is, doubled percent
    // signs included: formatting "%d items" or "%s %s" with just a product name would read a wrong
    // or absent argument.
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"About %s...", L"About Test Product..."},
        {L"%s at 100%%", L"Test Product at 100%"},
        {L"100%% sure", L"100% sure"},
        {L"plain", L"plain"},
        {L"%d items", L"%d items"},
        {L"%s %s", L"%s %s"},
        {L"%ls", L"%ls"},
        {L"%5s", L"%5s"},
        {L"%S", L"%S"},
        {L"50%% and %n", L"50%% and %n"},
        {L"ends in %", L"ends in %"},
    };
    for (const Case& c : cases) {
        std::wstring t = c.text;
        // The same text goes in under four menu identifiers and as a string. The default hook may
        // change menu entries 2713, 8003 and 8006; menu entry 8004 and string 8003 show that it
        // leaves the rest alone.
        Load(L"Hook", L"#M2713# \"" + t + L"\"\n#M8003# \"" + t + L"\"\n#M8006# \"" + t + L"\"\n#M8004# \"" + t +
                          L"\"\n#8003# \"" + t + L"\"\n");
        for (UINT id : {0x2713u, 0x8003u, 0x8006u}) EXPECT_STREQ(c.expected, m_lang.GetSubMenuItem(id)) << c.text;
        EXPECT_STREQ(c.text, m_lang.GetSubMenuItem(0x8004));
        EXPECT_STREQ(c.text, m_lang.GetString(0x8003));
    }
    // A hook of the host replaces the default one, so the %s stays in the text.
    m_lang.SetFuncOnLanguageLoaded(CountingHook);
    Load(L"Hook", L"#M8003# \"About %s...\"\n");
    EXPECT_EQ(1, g_hookCalls);
    EXPECT_STREQ(L"About %s...", m_lang.GetSubMenuItem(0x8003));
    // Null means no hook at all; it does not bring the default one back.
    m_lang.SetFuncOnLanguageLoaded(NULL);
    m_lang.SetLanguage(L"Hook");
    EXPECT_EQ(1, g_hookCalls);
    EXPECT_STREQ(L"About %s...", m_lang.GetSubMenuItem(0x8003));
}

TEST_F(LanguageTest, RevisionLevel) {
    m_lang.Init(m_dir.Path(), L"English");
    // The revision is the word after ",v" and must have something after it, so "2.5" at the very
    // end gives 0.0. The first REVISION line decides: after "none" a good second line no longer
    // counts, whereas a line starting with "#REVISION" is passed over.
    struct Case {
        const wchar_t* file;
        const wchar_t* expected;
    } cases[] = {
        {L"LANGNAME=x\nREVISION=x,v 2.5 y\n", L"2.5"},
        {L"\nREVISION=$Id: English.lang,v 1.2 2026/12/22 $\n", L"1.2"},
        {L"\nREVISION=a,v  3 b\n", L"3"},
        {L"REVISION=x,v 2.5 y\n", L"0.0"},  // the first line starts with the byte-order mark
        {L"LANGNAME=x\n", L"0.0"},
        {L"\nREVISION=none\nREVISION=x,v 2.5 y\n", L"0.0"},
        {L"\nREVISION=x,v 2.5", L"0.0"},
        {L"\n#REVISION=x,v 2.5 y\nREVISION=x,v 4.0 y\n", L"4.0"},
    };
    for (const Case& c : cases) {
        // The file is overwritten without a reload, so the revision must be read from disk on each
        // call.
        AddLanguage(L"Rev", c.file);
        EXPECT_STREQ(c.expected, m_lang.GetRevisionLevel(L"Rev")) << c.file;
    }
    EXPECT_STREQ(L"0.0", m_lang.GetRevisionLevel(L"Absent"));
}

TEST_F(LanguageTest, LocalisedFileNames) {
    const CString plain = m_dir.File(L"skin\\TitleBar.bmp");
    EXPECT_STREQ(plain, ZuLanguage::GetLangFilename(m_lang, plain, TRUE));  // no language code yet
    // The underscore is added even when the code is empty; GetLangFilename, by contrast, then
    // returns the path unchanged.
    EXPECT_STREQ(L"skin_", ZuLanguage::MakeLangString(m_lang, L"skin"));

    Load(L"Deutsch", L"LANGCODE=de\n");
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"skin\\TitleBar_de.bmp"), "BM"));
    // TRUE asks for the localised name only if that file exists: TitleBar_de.bmp does and
    // Other_de.bmp does not, so the latter falls back to the plain path. FALSE builds the name
    // without looking.
    EXPECT_STREQ(m_dir.File(L"skin\\TitleBar_de.bmp"), ZuLanguage::GetLangFilename(m_lang, plain, TRUE));
    const CString other = m_dir.File(L"skin\\Other.bmp");
    EXPECT_STREQ(other, ZuLanguage::GetLangFilename(m_lang, other, TRUE));
    EXPECT_STREQ(m_dir.File(L"skin\\Other_de.bmp"), ZuLanguage::GetLangFilename(m_lang, other, FALSE));
    EXPECT_STREQ(L"C:\\a_de.b\\file", ZuLanguage::GetLangFilename(m_lang, L"C:\\a.b\\file", FALSE));
    EXPECT_STREQ(L"noext_de", ZuLanguage::GetLangFilename(m_lang, L"noext", FALSE));
    EXPECT_STREQ(L"skin_de", ZuLanguage::MakeLangString(m_lang, L"skin"));
}

// The language code goes into file names: only a short code of letters, digits,
// "-" and "_" counts, anything else acts as no code.
TEST_F(LanguageTest, LanguageCodesThatAreNoCodesAreIgnored) {
    const CString plain = m_dir.File(L"skin\\TitleBar.bmp");
    // This file exists, so a code with a path in it would find a target if it were accepted.
    ASSERT_TRUE(WriteFileBytes(m_dir.File(L"secret\\evil.bmp"), "BM"));
    // Outer blanks are trimmed, but an inner one spoils the code. The last row has 17 letters and
    // is too long.
    const struct {
        const wchar_t* header;
        const wchar_t* code;
    } cases[] = {{L"de", L"de"},
                 {L" pt-BR ", L"pt-BR"},
                 {L"zh_CN", L"zh_CN"},
                 {L"\\..\\..\\secret\\evil", L""},
                 {L"/../secret/evil", L""},
                 {L"..", L""},
                 {L"d e", L""},
                 {L"de:x", L""},
                 {L"de*", L""},
                 {L"abcdefghijklmnopq", L""}};
    for (const auto& c : cases) {
        Load(L"Deutsch", std::wstring(L"\nLANGCODE=") + c.header + L"\n");
        // The manager is reused and zh_CN came before the first bad row, so an empty result shows
        // that a bad code clears the old one instead of keeping it.
        EXPECT_STREQ(c.code, m_lang.GetLangCode()) << c.header;
        if (!*c.code) {
            EXPECT_STREQ(plain, ZuLanguage::GetLangFilename(m_lang, plain, TRUE)) << c.header;
        }
    }
}

TEST_F(LanguageTest, RegionTableAndCodePageConversion) {
    tag_LangTable row;
    // The region is found without regard to case, and the row gives it back in the table's lower
    // case.
    EXPECT_TRUE(ZuLanguage::GetLangTable(L"JAPAN", row));
    EXPECT_STREQ(L"japan", row.szRegion);
    EXPECT_EQ(1041u, row.dwLangID);
    EXPECT_EQ(932u, row.dwCodePage);
    EXPECT_STREQ(L"shift_jis", row.szCharset);
    EXPECT_STREQ(L"jp", row.szCountry);
    EXPECT_STREQ(L"jpn", row.szAbbr);
    EXPECT_TRUE(ZuLanguage::GetLangTable(L"Greece", row));
    EXPECT_EQ(1253u, row.dwCodePage);
    // An unknown, empty or null region returns FALSE but still fills the row with the US values,
    // so the caller is not left with the data of Greece from before.
    for (const wchar_t* unknown : {L"klingon", L"", (const wchar_t*)NULL}) {
        EXPECT_FALSE(ZuLanguage::GetLangTable(unknown, row));
        EXPECT_STREQ(L"us", row.szRegion);
        EXPECT_EQ(1033u, row.dwLangID);
        EXPECT_STREQ(L"", row.szCountry);
        EXPECT_STREQ(L"enu", row.szAbbr);
    }

    EXPECT_STREQ(L"caf\xE9", m_lang.AsciiToUnicode("caf\xE9"));
    Load(L"Russian", L"CODEPAGE=1251\n");
    // The bytes are read in the loaded language's code page: C0 and E1 are Cyrillic letters in
    // 1251, while the default 1252 would give accented Latin ones.
    EXPECT_STREQ(L"\x0410\x0431", m_lang.AsciiToUnicode("\xC0\xE1"));
    EXPECT_STREQ(L"", m_lang.AsciiToUnicode(""));
}

// The miss-report tests need the registry-backed ZuAppPref (its folder).
TEST_F(LanguageTest, PlainStringsFallBackToTheResourcesAndReport) {
    EXPECT_STREQ(L"host string 100", m_lang.GetString(100));
    // Found in neither the language nor the resources: the result is empty, and the miss is still
    // reported.
    EXPECT_STREQ(L"", m_lang.GetString(0x1234));
    EXPECT_STREQ(L"host string 100", m_lang.GetString(100));
    // First and last are inclusive, so equal values cover one identifier. The text is still
    // returned; only the report line is left out.
    m_lang.SetMissingIgnore(LST_STRING, 101, 101);
    EXPECT_STREQ(L"host string 101", m_lang.GetString(101));
    EXPECT_EQ("#0064# \"host string 100\"\r\n#1234# \"\"\r\n", MissReport());
}

TEST_F(LanguageTest, MissLinesPerKind) {
    m_lang.ReportMissingID(0x6501F4, L"Open", LST_DIALOG);
    // The repeated call must not add a second line.
    m_lang.ReportMissingID(0x6501F4, L"Open", LST_DIALOG);
    // Tabs and line breaks are written as escapes, which keeps each miss on one line in the form
    // the parser reads.
    m_lang.ReportMissingID(0x1F4, L"&File\tCtrl+F", LST_MENU);
    m_lang.ReportMissingID(0x1F4, L"two\r\nlines \"quoted\"", LST_STRING);
    m_lang.ReportMissingID(0x12345, L"wide", LST_STRING);
    // The cast gives a negative int, and the report must show it as the unsigned value 80010001.
    // Dialog identifiers are padded to 8 digits, the others to at least 4.
    m_lang.ReportMissingID((int)0x80010001, L"high", LST_DIALOG);
    m_lang.ReportMissingID(7, L"bad kind", (LANGUAGE_STRING_TYPE)3);
    // The text must be written as data; used as a format string, its %s and %d would fetch
    // arguments that are not there.
    m_lang.ReportMissingID(0x65, L"100% %s %d", LST_STRING);
    EXPECT_EQ("#D006501F4# \"Open\"\r\n"
              "#M01F4# \"&File\\tCtrl+F\"\r\n"
              "#01F4# \"two\\r\\nlines \"quoted\"\"\r\n"
              "#12345# \"wide\"\r\n"
              "#D80010001# \"high\"\r\n"
              "#0065# \"100% %s %d\"\r\n",
              MissReport());
}

TEST_F(LanguageTest, MissReportScanAndIgnoreRanges) {
    // Empty lines prove nothing; an unterminated last line is not joined.
    ASSERT_TRUE(WriteFileBytes(MissPath(), "\r\n\n#0099# \"old\""));
    m_lang.ReportMissingID(1, L"x", LST_STRING);
    // A line of the file that occurs within the new one suppresses it.
    m_lang.ReportMissingID(1, L"x\" more", LST_STRING);
    m_lang.ReportMissingID(0x99, L"old", LST_STRING);

    // Ranges of one kind add up and include both ends. Together these two ignore 10950 to 11200,
    // so 10949 (2AC5) and 11201 (2BC1) are the nearest menu identifiers still reported.
    m_lang.SetMissingIgnore(LST_MENU, 11000, 11200);
    m_lang.SetMissingIgnore(LST_MENU, 10950, 10999);
    // The bounds are compared as unsigned numbers; as signed ones this range would run from the
    // lowest value up to -1.
    m_lang.SetMissingIgnore(LST_DIALOG, 0x80000000, 0xFFFFFFFF);
    // An invalid kind must be ignored: applied to a real one, this range would silence the lines
    // expected below.
    m_lang.SetMissingIgnore((LANGUAGE_STRING_TYPE)7, 0, 0x7FFFFFFF);
    for (int id : {10949, 10950, 11000, 11200, 11201}) m_lang.ReportMissingID(id, L"m", LST_MENU);
    // 11000 (2AF8) is ignored for menus but not for strings.
    m_lang.ReportMissingID(11000, L"s", LST_STRING);
    m_lang.ReportMissingID((int)0x80010001, L"d", LST_DIALOG);
    m_lang.ReportMissingID(0x10001, L"d", LST_DIALOG);
    EXPECT_EQ("\r\n\n#0099# \"old\"\r\n#0001# \"x\"\r\n"
              "#M2AC5# \"m\"\r\n#M2BC1# \"m\"\r\n#2AF8# \"s\"\r\n#D00010001# \"d\"\r\n",
              MissReport());
}

TEST_F(LanguageTest, RuntimeLocaleFromString99) {
    // The two texts of a row differ in one character that the code page cannot hold. Both become
    // "?" in the 8-bit report and so give the same line.
    struct Case {
        const wchar_t* locale;
        const wchar_t* codePage;
        const wchar_t* text;
        const wchar_t* sameBytes;  // other text of the same 8-bit form
        const char* bytes;
    } cases[] = {
        {L"English_United States.1252", L".1252", L"caf\xE9 \x65E5 end", L"caf\xE9 \x6708 end", "caf\xE9 ? end"},
        {L"Russian_Russia.1251", L".1251", L"\x0416\x00E9 end", L"\x0416\x00FF end", "\xC6? end"},
    };
    for (const Case& c : cases) {
        // Removes the report of the row before, so the exact comparison at the end sees this row
        // alone.
        DeleteFileW(MissPath());
        // Hexadecimal 63 is string 99, whose text names the runtime locale to set.
        Load(L"Locale", std::wstring(L"#63# \"") + c.locale + L"\"\n");
        const wchar_t* ctype = _wsetlocale(LC_CTYPE, NULL);
        ASSERT_TRUE(ctype && wcsstr(ctype, c.codePage)) << (ctype ? ctype : L"(null)");
        // Numbers keep a full stop whatever the language.
        EXPECT_EQ(0, wcsncmp(L"English", _wsetlocale(LC_NUMERIC, NULL), 7)) << _wsetlocale(LC_NUMERIC, NULL);
        CString number;
        // A Russian number format would print 1,5 here.
        number.Format(L"%.1f", 1.5);
        EXPECT_STREQ(L"1.5", number);

        m_lang.ReportMissingID(0x300, c.text, LST_STRING);
        // Compared as wide text this would count as a new miss; the comparison has to use the
        // bytes in the file.
        m_lang.ReportMissingID(0x300, c.sameBytes, LST_STRING);
        EXPECT_EQ(std::string("#0300# \"") + c.bytes + "\"\r\n", MissReport()) << c.locale;
    }
}

}  // namespace
