// CINIFile: parsing rules, lookups and their failure results.
#include <INIFile.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <string>
#include <vector>

namespace {

// Every test starts with an empty parser and its own scratch folder. Text passes through a real
// file, so loading is tested along with parsing. Nothing resets m_ini between loads: a second
// LoadText in one test merges into what the first left.
class IniFixture : public ::testing::Test {
protected:
    // Loads 8-bit text (the skin engine's form).
    int LoadText(const std::string& text) {
        CString path = m_dir.File(L"skin.ini");
        EXPECT_TRUE(WriteFileBytes(path, text));
        // The second argument picks the file form: 0 reads 8-bit text, 1 reads UTF-16. The result
        // is nonzero on success, which the callers assert.
        return m_ini.Load(path, 0);
    }
    // The default is a text no test file holds, so a missing key can be told from one that is
    // present but empty.
    CString Str(const wchar_t* section, const wchar_t* key, const wchar_t* def = L"<default>") {
        wchar_t buf[512] = {0};
        m_ini.GetPrivateProfileStringW(section, key, def, buf, 512);
        return buf;
    }
    ScratchDir m_dir;
    CINIFile m_ini;
};

}  // namespace

TEST_F(IniFixture, SectionsAndKeysIgnoreCaseAndLaterValuesWin) {
    // All three spellings feed one section. Color goes from 1 to 2, and Other loses its outer
    // blanks but keeps the one between x and y.
    ASSERT_NE(0, LoadText("[Main]\r\nColor=1\r\n[MAIN]\r\nCOLOR=2\r\n[main]\r\nOther = x y \r\n"));
    EXPECT_EQ(2u, m_ini.GetPrivateProfileIntW(L"Main", L"color", 7));
    EXPECT_STREQ(L"x y", Str(L"mAiN", L"OTHER"));
}

TEST_F(IniFixture, LineRules) {
    // Order matters here, because each key belongs to the section in force at its line. The
    // Caption line opens a section named "file", so Inside lands there and not in Main.
    ASSERT_NE(0, LoadText("Early=1\n"
                          "[Main]\n"
                          "   ; indented comment=1\n"
                          "#hash=1\n"
                          "Key=value ; note\n"
                          "Caption=Open [file]\n"
                          "Inside=1\n"
                          "[ Main ]\n"
                          "Spaced=1\n"
                          "[]\n"
                          "Empty=still in spaced\n"
                          "[Broken\n"
                          "=novalue\n"
                          "no equals sign\n"
                          "[Quotes]\n"
                          "Double=\"  quoted  \"\n"
                          "Single='single'\n"
                          "Mixed=\"mixed'\n"
                          "Lone=\"\n"
                          "Inner=\"a\"b\"\n"
                          "Last=no newline"));
    EXPECT_STREQ(L"<default>", Str(L"Main", L"Early")) << "a key before any section is skipped";
    EXPECT_STREQ(L"<default>", Str(L"Main", L"; indented comment"));
    EXPECT_STREQ(L"value ; note", Str(L"Main", L"Key"));
    EXPECT_STREQ(L"<default>", Str(L"Main", L"Caption")) << "a line with [ is a section line";
    EXPECT_STREQ(L"1", Str(L"file", L"Inside"));
    EXPECT_STREQ(L"<default>", Str(L"Main", L"Spaced"));
    EXPECT_STREQ(L"1", Str(L" main ", L"Spaced")) << "section names keep their blanks";
    EXPECT_STREQ(L"still in spaced", Str(L" MAIN ", L"Empty")) << "[] is skipped";
    // The blanks inside the quotes survive, so trimming happens before the quotes are removed.
    EXPECT_STREQ(L"  quoted  ", Str(L"Quotes", L"Double"));
    EXPECT_STREQ(L"single", Str(L"Quotes", L"Single"));
    // Quotes are removed only as a matching pair around the whole value.
    EXPECT_STREQ(L"\"mixed'", Str(L"Quotes", L"Mixed"));
    // One quote character cannot be both ends of a pair, so it stays.
    EXPECT_STREQ(L"\"", Str(L"Quotes", L"Lone"));
    EXPECT_STREQ(L"a\"b", Str(L"Quotes", L"Inner"));
    EXPECT_STREQ(L"no newline", Str(L"Quotes", L"Last"));
}

TEST_F(IniFixture, IntegerConversion) {
    ASSERT_NE(0, LoadText("[M]\nHex=0x10\nOct=010\nList=255,0,0\nWord=abc\nEmpty=\nNeg=-1\n"
                          "Big=99999999999\nSpaced=  42\n"));
    // Parsing stops at the first character that does not fit, so "255,0,0" gives 255 and "abc"
    // gives 0. Only an empty or missing value yields the default 77. Too large a number is held at
    // 0x7FFFFFFF, and -1 comes back as its unsigned bit pattern.
    struct {
        const wchar_t* key;
        UINT expected;
    } cases[] = {{L"Hex", 16},   {L"Oct", 8},         {L"List", 255},         {L"Word", 0},
                 {L"Empty", 77}, {L"Neg", 0xFFFFFFFF}, {L"Big", 0x7FFFFFFF}, {L"Spaced", 42},
                 {L"Missing", 77}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, m_ini.GetPrivateProfileIntW(L"m", c.key, 77)) << c.key;
    EXPECT_EQ(77u, m_ini.GetPrivateProfileIntW(L"NoSection", L"Hex", 77));
}

TEST_F(IniFixture, StringBufferLimits) {
    ASSERT_NE(0, LoadText("[M]\nFive=abcde\nNone=\n"));
    wchar_t buf[8];
    wmemset(buf, L'#', 8);
    // The size counts the terminator: "abcde" needs 6, so 5 fails and nothing is cut short.
    EXPECT_EQ(0u, m_ini.GetPrivateProfileStringW(L"M", L"Five", L"", buf, 5));
    EXPECT_EQ(L'#', buf[0]) << "the buffer is left untouched";
    EXPECT_EQ(5u, m_ini.GetPrivateProfileStringW(L"M", L"Five", L"", buf, 6));
    EXPECT_STREQ(L"abcde", buf);
    EXPECT_EQ(0u, m_ini.GetPrivateProfileStringW(L"M", L"None", L"dflt", buf, 8));
    EXPECT_STREQ(L"", buf) << "an empty value is not replaced by the default";
    EXPECT_EQ(4u, m_ini.GetPrivateProfileStringW(L"M", L"Missing", L"dflt", buf, 8));
    // A null default acts as an empty string and still overwrites the "dflt" left by the call
    // before.
    EXPECT_EQ(0u, m_ini.GetPrivateProfileStringW(L"M", L"Missing", NULL, buf, 8));
    EXPECT_STREQ(L"", buf);
}

TEST_F(IniFixture, LoadingMergesAndCleanupEmpties) {
    ASSERT_NE(0, LoadText("[M]\nA=1\n"));
    ASSERT_NE(0, LoadText("[M]\nA=1\n"));
    EXPECT_STREQ(L"1", Str(L"M", L"A"));
    // The copy is taken before Cleanup, so it can answer afterwards only if it holds its own data.
    CINIFile copy(m_ini);
    m_ini.Cleanup();
    EXPECT_STREQ(L"<default>", Str(L"M", L"A"));
    wchar_t buf[8];
    EXPECT_EQ(1u, copy.GetPrivateProfileStringW(L"M", L"A", L"", buf, 8)) << "copies are deep";
    EXPECT_EQ(0, m_ini.Load(m_dir.File(L"missing.ini"), 0));
}

TEST_F(IniFixture, Utf16FilesSkipTheirFirstTwoBytes) {
    CString path = m_dir.File(L"unicode.ini");
    ASSERT_TRUE(WriteUtf16File(path, L"[Haupt]\r\nName=Gr\u00FC\u00DFe \u4E2D\r\n"));
    ASSERT_NE(0, m_ini.Load(path, 1));
    EXPECT_STREQ(L"Gr\u00FC\u00DFe \u4E2D", Str(L"haupt", L"name"));
    // Without a mark the first character is lost and the section line breaks.
    ASSERT_TRUE(WriteUtf16File(path, L"[X]\r\nA=1\r\n", false));
    CINIFile other;
    // The load itself still succeeds. "[X]" is read as "X]", which opens no section, so A=1 has
    // none to belong to and is dropped.
    ASSERT_NE(0, other.Load(path, 1));
    wchar_t buf[8] = {0};
    EXPECT_EQ(0u, other.GetPrivateProfileStringW(L"X", L"A", L"", buf, 8));
}

TEST_F(IniFixture, BadLinesAndShortBuffersAreLogged) {
    // The log goes to the temporary folder, here the scratch folder.
    TempFolderScope temp(m_dir.Path() + L"\\");
    CString log = m_dir.Path() + L"\\Orvale71U.dll.1.log";
    // Counts the log entries by their source file tag. The log is read from the start each time,
    // so the totals in this test add up: 0, then 2, then 3.
    auto events = [&] {
        std::string text = ReadFileBytes(log);
        size_t n = 0;
        for (size_t p = text.find("INIFile.cpp("); p != std::string::npos; p = text.find("INIFile.cpp(", p + 1)) ++n;
        return n;
    };
    ASSERT_NE(0, LoadText("[Main]\nGood=1\nfree text is silent\n"));
    EXPECT_EQ(0u, events());
    // The two bad lines are the section without its closing bracket and the key without a name.
    ASSERT_NE(0, LoadText("[Broken\n[Main]\n=x\n"));
    EXPECT_EQ(2u, events()) << "one event per bad line";
    wchar_t buf[2];
    // The value "1" needs room for two characters, so a size of 1 is refused and logged.
    EXPECT_EQ(0u, m_ini.GetPrivateProfileStringW(L"Main", L"Good", L"", buf, 1));
    EXPECT_EQ(3u, events());
}

namespace {

// Owns copies of the strings, so the records can be checked after the callback has returned.
struct RecordedLookup {
    std::wstring section, key, stringDefault;
    CINIFile::LookupKind kind;
    int intDefault;
    bool found;
};

void RecordInto(const CINIFile::Lookup& lookup, void* context) {
    static_cast<std::vector<RecordedLookup>*>(context)->push_back(
        {lookup.section, lookup.key, lookup.stringDefault, lookup.kind, lookup.intDefault, lookup.found});
}

}  // namespace

TEST_F(IniFixture, TheRecorderSeesEveryLookupAsCalledAndCopiesDoNotInheritIt) {
    ASSERT_NE(0, LoadText("[Main]\r\nSize=12\r\nEmpty=\r\nName=x\r\n"));
    std::vector<RecordedLookup> seen;
    m_ini.SetLookupRecorder(RecordInto, &seen);
    // Copied after the recorder was set, so its lookup below would add a fifth record if copies
    // inherited it.
    CINIFile copy(m_ini);
    EXPECT_EQ(12u, m_ini.GetPrivateProfileIntW(L"main", L"Size", 3));
    EXPECT_EQ(4u, m_ini.GetPrivateProfileIntW(L"Main", L"Empty", 4));
    EXPECT_STREQ(L"fallback", Str(L"Other", L"Name", L"fallback"));
    wchar_t tiny[1];
    // The buffer is too small for "x", yet the lookup is recorded as found: the flag tells whether
    // the key exists, not whether its value was delivered.
    EXPECT_EQ(0u, m_ini.GetPrivateProfileStringW(L"Main", L"Name", NULL, tiny, 1));
    copy.GetPrivateProfileIntW(L"Main", L"Size", 0);
    ASSERT_EQ(4u, seen.size());
    // The section is recorded as the caller spelled it, not as the file has it.
    EXPECT_EQ(L"main", seen[0].section);
    EXPECT_EQ(L"Size", seen[0].key);
    EXPECT_EQ(CINIFile::IntLookup, seen[0].kind);
    EXPECT_EQ(3, seen[0].intDefault);
    EXPECT_TRUE(seen[0].found);
    EXPECT_TRUE(seen[1].found);  // present though empty: the default is used
    EXPECT_EQ(CINIFile::StringLookup, seen[2].kind);
    EXPECT_EQ(L"fallback", seen[2].stringDefault);
    EXPECT_FALSE(seen[2].found);
    EXPECT_EQ(L"", seen[3].stringDefault);  // a null default is reported as ""
    EXPECT_TRUE(seen[3].found);
    // Passing null detaches the recorder, so the next lookup leaves the count at 4.
    m_ini.SetLookupRecorder(NULL, NULL);
    m_ini.GetPrivateProfileIntW(L"Main", L"Size", 0);
    EXPECT_EQ(4u, seen.size());
}
