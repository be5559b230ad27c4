// Text conversions between code pages and UTF-16 (classes and stack macros), and the
// wait cursor counted through the application.
#include <afxwin.h>
#include <afxconv.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TestSupport.h"

namespace {

const char kUtf8[] = "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC";  // "grüß €"
const wchar_t kWide[] = L"gr\u00FC\u00DF \u20AC";

std::wstring Long(wchar_t c, size_t n) { return std::wstring(n, c); }

}  // namespace

TEST(TextConversion, ClassesConvertInBothDirectionsInAnyCodePage) {
    EXPECT_STREQ(kWide, CA2W(kUtf8, CP_UTF8));
    EXPECT_STREQ(kUtf8, CW2A(kWide, CP_UTF8));
    EXPECT_STREQ(L"plain", CA2W("plain"));
    EXPECT_STREQ("plain", CT2A(CString(L"plain")));
    EXPECT_STREQ(L"plain", CA2T("plain"));
    // 1252 has the umlauts and the euro sign, each one byte.
    EXPECT_STREQ("gr\xFC\xDF \x80", CW2A(kWide, 1252));
    EXPECT_STREQ(kWide, CA2W("gr\xFC\xDF \x80", 1252));
    EXPECT_EQ(nullptr, (LPWSTR)CA2W(nullptr));
    EXPECT_EQ(nullptr, (LPSTR)CW2A(nullptr));
    EXPECT_STREQ(L"", CA2W(""));
}

TEST(TextConversion, TextsLongerThanTheInlineBufferGoToTheHeap) {
    // 1,000 euro signs are 3,000 bytes of UTF-8: far past the 128 held inline.
    std::wstring wide = Long(L'\u20AC', 1000);
    CW2A utf8(wide.c_str(), CP_UTF8);
    EXPECT_EQ(3000u, strlen(utf8));
    EXPECT_NE(utf8.m_szBuffer, utf8.m_psz);
    CA2W back(utf8, CP_UTF8);
    EXPECT_EQ(wide, std::wstring(back));
    CW2A shortText(L"abc");
    EXPECT_EQ(shortText.m_szBuffer, shortText.m_psz);
}

TEST(TextConversion, SameCharacterTypeIsCopiedOrPassedThrough) {
    wchar_t text[] = L"own copy";
    CT2W copy(text);
    EXPECT_NE(text, (LPWSTR)copy);
    EXPECT_STREQ(text, copy);
    CT2CW pass(text);
    EXPECT_EQ(text, (LPCWSTR)pass);
    EXPECT_EQ(Long(L'x', 500), std::wstring(CW2T(Long(L'x', 500).c_str())));
}

TEST(TextConversion, StackMacrosSizeForTheWholeText) {
    USES_CONVERSION;
    EXPECT_STREQ(L"abc", A2W("abc"));
    EXPECT_STREQ("abc", W2A(L"abc"));
    EXPECT_STREQ("abc", T2A(const_cast<LPTSTR>(L"abc")));
    EXPECT_STREQ(L"abc", A2CT("abc"));
    EXPECT_EQ(nullptr, A2W(nullptr));
    EXPECT_EQ(nullptr, W2A(nullptr));
    // Three bytes per character in UTF-8: a buffer sized by characters would overflow.
    std::wstring wide = Long(L'\u20AC', 300);
    LPSTR utf8 = W2A_CP(wide.c_str(), CP_UTF8);
    EXPECT_EQ(900u, strlen(utf8));
    EXPECT_EQ(wide, std::wstring(A2W_CP(utf8, CP_UTF8)));
    BSTR b = A2BSTR("bstr");
    EXPECT_EQ(4u, SysStringLen(b));
    EXPECT_STREQ(L"bstr", b);
    SysFreeString(b);
}

namespace {

HCURSOR Arrow() { return LoadCursorW(NULL, IDC_ARROW); }
HCURSOR Hourglass() { return LoadCursorW(NULL, IDC_WAIT); }

class CountingApp : public CWinApp {
public:
    std::vector<int> codes;
    void DoWaitCursor(int nCode) override {
        codes.push_back(nCode);
        CWinApp::DoWaitCursor(nCode);
    }
};

}  // namespace

// The cursor read here is this thread's own (SetCursor/GetCursor), not the display's.
TEST(WaitCursor, NestedRequestsShowTheHourglassUntilTheLastEnds) {
    SetCursor(Arrow());
    CCmdTarget target;
    target.BeginWaitCursor();
    EXPECT_EQ(Hourglass(), GetCursor());
    {
        CWaitCursor inner;
        EXPECT_EQ(Hourglass(), GetCursor());
        SetCursor(Arrow());  // a message box, say, took the cursor
        inner.Restore();
        EXPECT_EQ(Hourglass(), GetCursor());
    }
    EXPECT_EQ(Hourglass(), GetCursor());
    target.EndWaitCursor();
    EXPECT_EQ(Arrow(), GetCursor());
    // An end too many neither counts below zero nor keeps the next hourglass away.
    target.EndWaitCursor();
    target.BeginWaitCursor();
    EXPECT_EQ(Hourglass(), GetCursor());
    target.EndWaitCursor();
    EXPECT_EQ(Arrow(), GetCursor());
    EXPECT_EQ(0, AfxGetModuleState()->m_nWaitCursorCount);
}

TEST(WaitCursor, GoesThroughTheApplicationsDoWaitCursor) {
    CountingApp app;
    SetCursor(Arrow());
    {
        CWaitCursor wait;
        wait.Restore();
    }
    EXPECT_EQ((std::vector<int>{1, 0, -1}), app.codes);
    EXPECT_EQ(Arrow(), GetCursor());
    EXPECT_TRUE(ThrowsLayerException<CInvalidArgException>([&] { app.DoWaitCursor(2); }));
}
