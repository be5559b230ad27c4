// The language checker: each kind of finding on a small file, the resource-script
// coverage, the miss report turned into entries, and damaged files never crash it.
#include "LangCheck.h"
#include <gtest/gtest.h>
#include "Mutator.h"
#include "TestSupport.h"

namespace {

// Each test gets its own scratch directory, and its files are named relative to that.
class LangCheckTest : public ::testing::Test {
protected:
    // Writes UTF-16 text and returns the full path for the checker. Pass withBom as false to leave
    // out the byte-order mark the checker insists on.
    CString Write(const wchar_t* name, const std::wstring& text, bool withBom = true) {
        CString path = m_dir.File(name);
        EXPECT_TRUE(WriteUtf16File(path, text, withBom));
        return path;
    }
    // The findings as "line: error|warning: text" (file names left out).
    std::vector<std::wstring> Run(const CString& file, const CString& reference = L"", const CString& rc = L"") {
        // A new checker for each call, so findings of an earlier file cannot mix with these. Tests
        // leave the reference or the script empty when they do not need it.
        LangCheck check;
        check.Check(file, reference, rc);
        std::vector<std::wstring> out;
        for (const LangFinding& f : check.Findings()) {
            CString line;
            // GetString is needed because a CString object must not be passed through the variable
            // arguments of Format.
            line.Format(L"%d: %s: %s", f.line, f.error ? L"error" : L"warning", f.text.GetString());
            out.push_back(line.GetString());
        }
        return out;
    }
    static bool Has(const std::vector<std::wstring>& findings, const wchar_t* part) {
        for (const std::wstring& f : findings)
            if (f.find(part) != std::wstring::npos) return true;
        return false;
    }
    ScratchDir m_dir;
};

// Ids are hexadecimal: #M07D0# is menu 2000. A #D entry holds the dialog in its upper four digits
// and the control in the lower four, so #D00650064# is control 100 of dialog 101, and a lower half
// of 0000 is the dialog's caption.
const std::wstring kReference =
    L"LANGNAME=English\r\nCODEPAGE=1252\r\n"
    L"#0002# \"Close\"\r\n"
    L"#03EA# \"Language: %s, %d files\"\r\n"
    L"#M07D0# \"#&File#&Edit#\"\r\n"
    L"#D00650000# \"Main\"\r\n"
    L"#D00650064# \"&Open\"\r\n"
    L"#D00650065# \"&Save\"\r\n";

}  // namespace

TEST_F(LangCheckTest, FindingsOfEachKindNameTheirLine) {
    CString reference = Write(L"English.lang", kReference);
    // The number after each line is the one the findings must give. Inserting a line shifts all
    // those below it and the expected texts with them.
    CString file = Write(L"Test.lang",
                         L"LANGNAME=Test\r\n"                        // 1
                         L"CODEPAGE=abc\r\n"                         // 2
                         L"LANGCODE=..\\x\r\n"                       // 3
                         L"#7# \"too short\"\r\n"                    // 4
                         L"#0002# \"Schliessen\"\r\n"                // 5
                         L"#0002# \"Zu\"\r\n"                        // 6
                         L"#03EA# \"%d Dateien, Sprache %s\"\r\n"    // 7
                         L"#M07D0# \"#&Datei#&Drucken#\"\r\n"        // 8
                         L"#D00650064# \"&Offnen\"\r\n"              // 9
                         L"#D00650065# \"Sichern &O\"\r\n"           // 10
                         L"#D00650066# \"Alt\"\r\n");                // 11
    std::vector<std::wstring> f = Run(file, reference);
    EXPECT_TRUE(Has(f, L"2: error: CODEPAGE= needs a decimal number")) << f.size();
    EXPECT_TRUE(Has(f, L"3: error: LANGCODE= must be a short code"));
    EXPECT_TRUE(Has(f, L"4: error: this line holds \"#\" but adds no entry"));
    EXPECT_TRUE(Has(f, L"6: warning: #0002# is given twice; line 5, the first, is the one used"));
    // The order of the conversions counts, not just their number: arguments are passed by
    // position, so a %s standing where the program passes an integer would read that integer as a
    // pointer.
    EXPECT_TRUE(Has(f, L"7: error: #03EA# has the conversions [%d %s] where the reference has [%s %d]"));
    EXPECT_TRUE(Has(f, L"8: warning: #M07D0# uses the access key &D twice"));
    // The clash is found across entries, since both belong to dialog 0065, and it is reported at
    // the later one.
    EXPECT_TRUE(Has(f, L"10: warning: #D00650065# uses the access key &O that #D00650064# already uses"));
    EXPECT_TRUE(Has(f, L"11: warning: #D00650066# is not in the reference"));
    EXPECT_TRUE(Has(f, L"0: warning: #D00650000# is missing (reference: \"Main\")"));
    // Run returns only texts, so the error count needs a checker of its own.
    LangCheck check;
    check.Check(file, reference, L"");
    EXPECT_EQ(check.Errors(), 4);
}

TEST_F(LangCheckTest, ACleanTranslationHasNoFindings) {
    CString reference = Write(L"English.lang", kReference);
    // The reference is compared with itself, so no entry can be missing, unknown or different in
    // its conversions.
    std::vector<std::wstring> f = Run(reference, reference);
    EXPECT_TRUE(f.empty()) << (f.empty() ? L"" : f[0]);
}

TEST_F(LangCheckTest, BrokenEncodingAndUnreadableFiles) {
    CString noMark = Write(L"NoMark.lang", L"LANGNAME=X\r\n#0002# \"Close\"\r\n", false);
    EXPECT_TRUE(Has(Run(noMark), L"1: error: not UTF-16 little-endian with a byte-order mark"));
    CString odd = m_dir.File(L"Odd.lang");
    // Nine bytes: the mark, "#", "0", the unit D800 and a single "x". One file thus has both an
    // unpaired surrogate and an odd length. The literal is split after the first zero because "\0"
    // followed directly by "0" would be read as one octal escape, and the explicit length keeps
    // the embedded zeros.
    ASSERT_TRUE(WriteFileBytes(odd, std::string("\xFF\xFE#\0" "0\0" "\x00\xD8" "x", 9)));
    std::vector<std::wstring> f = Run(odd);
    EXPECT_TRUE(Has(f, L"odd number of bytes"));
    EXPECT_TRUE(Has(f, L"lone high surrogate"));
    EXPECT_TRUE(Has(Run(m_dir.File(L"Missing.lang")), L"0: error: cannot be read"));
}

TEST_F(LangCheckTest, ResourceScriptItemsWithoutAnEntry) {
    // Left out on purpose are the entries for IDC_SAVE, IDCANCEL and ID_HELP, the three findings
    // expected below.
    CString file = Write(L"Test.lang", L"#D00650000# \"Main\"\r\n#D00650064# \"Open\"\r\n#0001# \"OK\"\r\n"
                                       L"#M07D0# \"#File#\"\r\n#M0834# \"Exit\"\r\n");
    CString header = m_dir.File(L"resource.h");
    // The script includes this header by name, so it lies in the same directory. It mixes
    // hexadecimal and decimal values, and both must lead to the same kind of entry id: 0x65 and
    // 101 give #D00650065#.
    ASSERT_TRUE(WriteFileBytes(header, "#define IDD_MAIN 0x65\n#define IDC_OPEN 100\n#define IDC_SAVE 101\n"
                                       "#define IDR_MENU 2000\n#define ID_EXIT 2100\n#define ID_HELP 2101\n"));
    // A script as Visual Studio writes it: UTF-16 with its mark.
    CString rc = Write(L"App.rc",
                       L"#include \"resource.h\"\r\n"                                     // 1
                       L"IDD_MAIN DIALOGEX 0, 0, 100, 50\r\n"                             // 2
                       L"CAPTION \"Main\"\r\n"                                            // 3
                       L"BEGIN\r\n"                                                       // 4
                       L"    PUSHBUTTON \"Open\", IDC_OPEN, 1, 1, 10, 10\r\n"             // 5
                       L"    PUSHBUTTON \"Save\", IDC_SAVE, 1, 1, 10, 10\r\n"             // 6
                       L"    DEFPUSHBUTTON \"OK\", IDOK, 1, 1, 10, 10\r\n"                // 7
                       L"    PUSHBUTTON \"Cancel\", IDCANCEL, 1, 1, 10, 10\r\n"           // 8
                       L"    LTEXT \"Static\", IDC_STATIC, 1, 1, 10, 10\r\n"              // 9
                       L"    EDITTEXT IDC_SAVE, 1, 1, 10, 10\r\n"                         // 10
                       L"END\r\n"                                                         // 11
                       L"IDR_MENU MENU\r\n"                                               // 12
                       L"BEGIN\r\n"                                                       // 13
                       L"    POPUP \"&File\"\r\n"                                         // 14
                       L"    BEGIN\r\n"                                                   // 15
                       L"        MENUITEM \"E&xit\", ID_EXIT\r\n"                         // 16
                       L"        MENUITEM SEPARATOR\r\n"                                  // 17
                       L"        MENUITEM \"&Help\", ID_HELP\r\n"                         // 18
                       L"    END\r\n"                                                     // 19
                       L"END\r\n");
    LangCheck check;
    // Without a reference, only the coverage of the script can add findings to this well-formed
    // file.
    check.Check(file, L"", rc);
    std::vector<std::wstring> f;
    for (const LangFinding& finding : check.Findings()) {
        // These findings name the script and not the language file, because their line numbers
        // count in the script.
        EXPECT_EQ(finding.file, rc);
        CString line;
        line.Format(L"%d: %s", finding.line, finding.text.GetString());
        f.push_back(line.GetString());
    }
    // Must stop the test on failure, since the lines below index the first three findings. They
    // come in the order of the script.
    ASSERT_EQ(f.size(), 3u) << (f.empty() ? L"" : f[0]);
    EXPECT_NE(f[0].find(L"6: control IDC_SAVE has no entry #D00650065#"), std::wstring::npos);
    EXPECT_NE(f[1].find(L"8: control IDCANCEL has no entry #0002#"), std::wstring::npos);
    EXPECT_NE(f[2].find(L"18: menu item ID_HELP has no entry #M0835#"), std::wstring::npos);
}

TEST_F(LangCheckTest, MissReportBecomesEntriesTheLibraryReads) {
    CString miss = m_dir.File(L"lang_miss.txt");
    // The report is plain bytes, not UTF-16. It holds one entry twice and one line that is no
    // entry; neither may reach the result, so five lines become three entries. The doubled
    // backslash puts the two characters \t in the file, not a tab.
    ASSERT_TRUE(WriteFileBytes(miss, "#D006501F4# \"Open\"\r\n#0001# \"OK\"\r\n#M0834# \"E&xit\\tAlt+F4\"\r\n"
                                     "#0001# \"OK\"\r\nnot an entry\r\n"));
    std::wstring lang;
    ASSERT_TRUE(LangCheck::MissToLang(miss, lang));
    // Write puts the byte-order mark in front itself, so the first character of the converted text
    // is dropped.
    CString file = Write(L"New.lang", lang.substr(1));
    std::vector<LangCheck::Entry> entries;
    LangCheck check;
    ASSERT_TRUE(check.ReadEntries(file, entries, true));
    ASSERT_EQ(entries.size(), 3u);
    // The entries come back as string, menu, dialog, although the report began with the dialog
    // entry.
    EXPECT_EQ(entries[0].type, LST_STRING);
    EXPECT_EQ(entries[1].type, LST_MENU);
    // The two characters \t of the report are read as a real tab.
    EXPECT_STREQ(entries[1].text, L"E&xit\tAlt+F4");
    // Dialog 0x65 in the upper half and control 0x1F4, which is 500, in the lower.
    EXPECT_EQ(entries[2].id, 0x6501F4u);
    EXPECT_TRUE(check.Findings().empty());
    EXPECT_FALSE(LangCheck::MissToLang(m_dir.File(L"none.txt"), lang));
}

TEST_F(LangCheckTest, DamagedFilesAreReportedNeverFatal) {
    // The bytes include the mark, so damage can hit that too. The file itself stays intact and
    // serves as the reference in each round.
    std::string seed = ReadFileBytes(Write(L"English.lang", kReference));
    CString rcSeed = m_dir.File(L"App.rc");
    // This script is plain bytes, unlike the UTF-16 one above, and uses the name IDD_X without any
    // definition.
    std::string rc = "IDD_X DIALOG 0,0,1,1\nCAPTION \"x\"\nBEGIN\n PUSHBUTTON \"a\", 100, 1,1,1,1\nEND\n"
                     "1 MENU\nBEGIN\n POPUP \"a\"\n BEGIN\n MENUITEM \"b\", 5\n END\nEND\n";
    Mutator mutator(7);
    for (int i = 0; i < 300; ++i) {
        CString file = m_dir.File(L"Damaged.lang");
        ASSERT_TRUE(WriteFileBytes(file, mutator.Mutate(seed)));
        ASSERT_TRUE(WriteFileBytes(rcSeed, mutator.Mutate(rc)));
        LangCheck check;
        // No finding is checked, as damage may or may not leave a valid file. The test passes if
        // all 300 rounds return.
        check.Check(file, m_dir.File(L"English.lang"), rcSeed);
        std::wstring lang;
        // The result is ignored for the same reason; the damaged language file merely serves as a
        // report that is not in the expected form.
        LangCheck::MissToLang(file, lang);
    }
}
