// Command-line parsing into CCommandLineInfo, prompt formatting, sub-strings and
// the start-up helpers of application code.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <richedit.h>

namespace {

// Checks how command-line arguments become a shell command, and how helpers for prompts,
// sub-strings, rich edit and OLE behave. Parse feeds a list of arguments to CCommandLineInfo as an
// application's start would and copies the outcome into a plain record. Each command-line case can
// then be written as one expectation.
struct Parsed {
    int command;
    CString file, printer, driver, port;
    BOOL embedded;
};

// Strips one switch character and marks the final argument as last, which lets the parser settle
// on the command. An empty list never calls ParseParam and so shows the constructor's defaults.
Parsed Parse(std::initializer_list<const wchar_t*> args) {
    CCommandLineInfo info;
    size_t i = 0;
    for (const wchar_t* a : args) {
        BOOL flag = a[0] == L'/' || a[0] == L'-';
        info.ParseParam(flag ? a + 1 : a, flag, ++i == args.size());
    }
    return {(int)info.m_nShellCommand, info.m_strFileName, info.m_strPrinterName, info.m_strDriverName,
            info.m_strPortName, info.m_bRunEmbedded};
}

TEST(CommandLine, ArgumentsBecomeTheShellCommand) {
    EXPECT_EQ(CCommandLineInfo::FileNew, Parse({}).command);
    Parsed open = Parse({L"doc.txt"});
    EXPECT_EQ(CCommandLineInfo::FileOpen, open.command);
    EXPECT_EQ(CString(L"doc.txt"), open.file);
    // The arguments after /pt are taken by position: file, printer, driver, port.
    Parsed printTo = Parse({L"/pt", L"doc.txt", L"Printer", L"Driver", L"LPT1"});
    EXPECT_EQ(CCommandLineInfo::FilePrintTo, printTo.command);
    EXPECT_EQ(CString(L"Printer"), printTo.printer);
    EXPECT_EQ(CString(L"LPT1"), printTo.port);
    // Covers the dash and the capital letter in one case.
    EXPECT_EQ(CCommandLineInfo::FilePrint, Parse({L"-P", L"doc.txt"}).command);
    EXPECT_TRUE(Parse({L"/Embedding"}).embedded);
    EXPECT_EQ(CCommandLineInfo::AppUnregister, Parse({L"/unregserver"}).command);
}

TEST(CommandLine, ParseCommandLineSkipsTheProgramName) {
    CWinApp app(L"CommandLineTest");
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    // The test runner passes only flags of its own, which name no shell command.
    EXPECT_EQ(CCommandLineInfo::FileNew, info.m_nShellCommand);
    EXPECT_TRUE(info.m_strFileName.IsEmpty() || info.m_strFileName.Find(L"afx_tests") < 0);
}

TEST(AppHelpers, FormatStringsReplaceNumberedInserts) {
    CString out;
    LPCTSTR inserts[] = {L"one", L"two"};
    // Inserts can be repeated and come in any order. %3 lies beyond the two given and becomes
    // nothing, which leaves two blanks, and a lone % at the end stays.
    AfxFormatStrings(out, L"%2 before %1, %1 again; %3 missing; 100%", inserts, 2);
    EXPECT_EQ(CString(L"two before one, one again;  missing; 100%"), out);
    AfxFormatString1(out, 100, L"x");  // "host string 100": no insert
    EXPECT_EQ(CString(L"host string 100"), out);
}

TEST(AppHelpers, ExtractSubStringSplitsAtTheSeparator) {
    CString part;
    // Indexes count from 0, and an empty text still has one empty field. Since part is reused,
    // index 3 also proves that a failed call clears the "ccc" left by the row before.
    struct Case { const wchar_t* full; int index; wchar_t sep; BOOL found; const wchar_t* text; } cases[] = {
        {L"a\nbb\nccc", 0, L'\n', TRUE, L"a"},
        {L"a\nbb\nccc", 2, L'\n', TRUE, L"ccc"},
        {L"a\nbb\nccc", 3, L'\n', FALSE, L""},
        {L"x,,z", 1, L',', TRUE, L""},
        {L"", 0, L',', TRUE, L""},
        {L"a,b", -1, L',', FALSE, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, AfxExtractSubString(part, c.full, c.index, c.sep)) << c.full << " " << c.index;
        EXPECT_EQ(CString(c.text), part) << c.full << " " << c.index;
    }
}

TEST(AppHelpers, RichEditAndOleStart) {
    ASSERT_TRUE(AfxInitRichEdit2());
    // Only the lookup's success counts; it shows that the window class has been registered.
    WNDCLASSW wc;
    EXPECT_TRUE(GetClassInfoW(NULL, RICHEDIT_CLASSW, &wc));
    EXPECT_TRUE(AfxOleInit());
    // Balances the OLE start that AfxOleInit made on this thread.
    OleUninitialize();
}

}  // namespace
