// The skin checker: the demo's skins check clean, each fault is a line at its place,
// and broken skins are reported, never a crash.
#include "SkinCheck.h"
#include <gtest/gtest.h>
#include "Mutator.h"
#include "TestFiles.h"
#include "TestSupport.h"

namespace {

// Converts in two calls: the first, given no buffer, only measures the UTF-8 length, and the
// second fills a string of exactly that size. The text's length is passed explicitly, so no
// terminator is counted or written; an empty text gives a length of 0 and skips the second call.
std::string Narrow(const CString& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), NULL, 0, NULL, NULL);
    std::string bytes((size_t)(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), &bytes[0], n, NULL, NULL);
    return bytes;
}

// Parses the reference document once, on the first call, and shares it between the tests. The
// expectation stands outside the static initialisers, so each later call reports a failed parse
// too, not just the one that did the parsing.
const SkinReference& Reference() {
    static SkinReference reference;
    static bool parsed = reference.Parse(ReadFileBytes(CString(ORVALE_DOCS) + L"\\skin-reference.md")) != FALSE;
    EXPECT_TRUE(parsed);
    return reference;
}

// The tests compare only the picture's size, so every pixel has the same colour.
std::string Bmp(int width, int height) {
    return Bmp24File(width, height, [](int, int) { return RGB(10, 20, 30); });
}

class SkinCheckFixture : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from the function it stands in, so this helper must stay void; after a
    // failed write the calling test still goes on.
    void Write(const wchar_t* name, const std::string& bytes) {
        ASSERT_TRUE(WriteFileBytes(m_dir.File(CString(L"Skin\\") + name), bytes));
    }
    // The findings that are not notes, as "line: error|warning: text".
    std::vector<CString> Faults(const std::vector<CString>& buttons = {}) {
        // A new checker for each call, so a test can change the folder and ask again without
        // findings from the first pass.
        SkinCheck check(Reference());
        check.Check(m_dir.Path() + L"\\Skin", buttons);
        std::vector<CString> faults;
        for (const CheckFinding& f : check.Findings()) {
            if (f.note) continue;
            CString line;
            line.Format(L"%d: %s: %s", f.line, f.error ? L"error" : L"warning", f.text.GetString());
            faults.push_back(line);
        }
        // The checker's own error count, kept for the test to compare; the returned list holds
        // warnings as well. Each call overwrites it.
        m_errors = check.Errors();
        return faults;
    }
    ScratchDir m_dir;
    int m_errors = 0;
};

::testing::AssertionResult HasFault(const std::vector<CString>& faults, const CString& prefix, const CString& part) {
    // One finding must satisfy both conditions. The prefix is compared from the first character,
    // so "3: warning" does not match a finding that starts with "13: warning".
    for (const CString& f : faults)
        if (f.Left(prefix.GetLength()) == prefix && f.Find(part) >= 0) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "no \"" << Narrow(prefix) << "... " << Narrow(part) << "\" among:";
    for (const CString& f : faults) failure << "\n  " << Narrow(f);
    return failure;
}

}  // namespace

TEST_F(SkinCheckFixture, TheDemoSkinsCheckClean) {
    for (const wchar_t* skin : {L"Default", L"Ember", L"Ocean"}) {
        SkinCheck check(Reference());
        check.Check(CString(ORVALE_DEMO_DATA) + L"\\Skin\\" + skin, {L"button.bmp"});
        for (const CheckFinding& f : check.Findings()) EXPECT_TRUE(f.note) << Narrow(f.Format());
        // The lower bound keeps a checker that reads nothing, and so finds no fault, from passing
        // as clean.
        EXPECT_GT(check.Findings().size(), 40u) << "every key read is listed with its value";
    }
}

TEST_F(SkinCheckFixture, EachFaultIsReportedAtItsLine) {
    // The trailing numbers are the line numbers the expectations below use; a line inserted here
    // shifts all that follow it.
    Write(L"skin.ini",
          "[Main]\r\n"                        // 1
          "Name=Broken\r\n"                   // 2
          "BgColour=0x00FF00\r\n"             // 3: a typo
          "BgMode=zero\r\n"                   // 4
          "LeftMargin=12px\r\n"               // 5
          "Background=missing.bmp\r\n"        // 6
          "StatusBarBg=..\\outside.bmp\r\n"   // 7
          "[CommonDlg]\r\n"                   // 8
          "Background=garbage.bmp\r\n"        // 9
          "RegionLT=corner.gif\r\n"           // 10: not a 24-bit .bmp
          "[Caption]\r\n"                     // 11
          "TitleBarImage=title.bmp\r\n"       // 12
          "BgHSplitter=30\r\n"                // 13: the picture is 20 high
          "BgVSplitter=-90\r\n"               // 14: and 80 wide
          "TextOffset=4\r\n"                  // 15
          "TextOffset=\r\n"                   // 16
          "[Extras]\r\n"                      // 17
          "FontSize=99999999999\r\n");        // 18
    Write(L"garbage.bmp", "BM not a bitmap");
    Write(L"title.bmp", Bmp(80, 20));
    Write(L"corner.gif", ReadFileBytes(CString(ORVALE_DEMO_DATA) + L"\\Skin\\Default\\preview.gif"));
    // No key above names this picture or button.bmp. 70 is not divisible by 4, though 54 is by 3;
    // for the button, 30 is not divisible by 4.
    Write(L"SysMenu.bmp", Bmp(70, 54));
    Write(L"button.bmp", Bmp(40, 30));
    std::vector<CString> faults = Faults({L"button.bmp"});
    EXPECT_TRUE(HasFault(faults, L"3: warning", L"unknown key BgColour"));
    EXPECT_TRUE(HasFault(faults, L"4: error", L"\"zero\" is not a number"));
    EXPECT_TRUE(HasFault(faults, L"5: error", L"\"12px\" is not a number"));
    EXPECT_TRUE(HasFault(faults, L"6: error", L"missing.bmp is missing"));
    EXPECT_TRUE(HasFault(faults, L"7: error", L"leads out of the skin folder"));
    EXPECT_TRUE(HasFault(faults, L"0: error", L"cannot be decoded"));
    EXPECT_TRUE(HasFault(faults, L"13: warning", L"BgHSplitter=30 is larger than title.bmp (20 pixels high)"));
    // The file says -90 and the message 90: the splitter is compared by its magnitude.
    EXPECT_TRUE(HasFault(faults, L"14: warning", L"BgVSplitter=90 is larger than title.bmp (80 pixels wide)"));
    EXPECT_TRUE(HasFault(faults, L"16: warning", L"given again (first on line 15)"));
    EXPECT_TRUE(HasFault(faults, L"16: warning", L"is empty: the library uses its default 0"));
    EXPECT_TRUE(HasFault(faults, L"17: warning", L"[Extras] is not a section the library names"));
    EXPECT_TRUE(HasFault(faults, L"18: error", L"out of the 32-bit range"));
    EXPECT_TRUE(HasFault(faults, L"0: warning", L"70x54 does not split into 4 x 3 frames"));
    EXPECT_TRUE(HasFault(faults, L"0: warning", L"40x30 does not split into 1 x 4 frames"));
    EXPECT_TRUE(HasFault(faults, L"10: error", L"corner.gif is no 24-bit .bmp"));
    EXPECT_EQ(7, m_errors);
}

TEST_F(SkinCheckFixture, AFolderWithoutSkinIniOrNameIsAnError) {
    std::vector<CString> faults = Faults();
    // An unreadable skin.ini must give this one fault alone, without a further complaint about the
    // name.
    ASSERT_EQ(1u, faults.size());
    EXPECT_TRUE(HasFault(faults, L"0: error", L"cannot be read"));
    Write(L"skin.ini", "[Caption]\r\nTextOffset=1\r\n");
    EXPECT_TRUE(HasFault(Faults(), L"0: error", L"[Main] Name is missing"));
}

TEST_F(SkinCheckFixture, MutatedSkinsAreReportedNeverFatal) {
    const CString demo = CString(ORVALE_DEMO_DATA) + L"\\Skin\\Default\\";
    const std::string ini = ReadFileBytes(demo + L"skin.ini");
    const std::string background = ReadFileBytes(demo + L"background.bmp");
    const std::string sysMenu = ReadFileBytes(demo + L"SysMenu.bmp");
    ASSERT_FALSE(ini.empty());
    // A fixed seed gives the same 60 rounds on each run, so a failure can be repeated.
    Mutator mutator(14);
    for (int i = 0; i < 60; ++i) {
        std::string text = mutator.Mutate(ini);
        Write(L"skin.ini", text);
        Write(L"background.bmp", mutator.Mutate(background));
        Write(L"SysMenu.bmp", mutator.Mutate(sysMenu));
        SkinCheck check(Reference());
        check.Check(m_dir.Path() + L"\\Skin", {});
        int lines = (int)std::count(text.begin(), text.end(), '\n') + 1;
        for (const CheckFinding& f : check.Findings()) {
            EXPECT_GE(f.line, 0);
            EXPECT_LE(f.line, lines) << Narrow(f.Format());
        }
        // The next round writes other bytes under the same file names, so the skin manager's
        // bitmaps are released between rounds.
        g_skinMgr.ReleaseSkinBitmaps();
    }
}
