// The layer's diagnostics: a false ASSERT reaches the handler with its file and
// line, VERIFY always evaluates, and the wrappers assert that they have a window.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <string>

namespace {

std::string g_file;
int g_line = 0;
std::string g_expression;
void Record(const char* file, int line, const char* expression) {
    g_file = file;
    g_line = line;
    g_expression = expression;
}

}  // namespace

TEST(Diagnostics, FailedAssertReportsFileLineAndExpression) {
    AFX_ASSERT_HANDLER previous = AfxSetAssertHandler(Record);
    int evaluated = 0;
    ASSERT(1 + 1 == 2);
    EXPECT_EQ(0, g_line) << "a true condition reports nothing";
    const int line = __LINE__ + 1;
    ASSERT(evaluated == 1);
    VERIFY(++evaluated == 1);
    AfxSetAssertHandler(previous);
    EXPECT_NE(std::string::npos, g_file.find("DiagnosticsTest.cpp"));
    EXPECT_EQ(line, g_line);
    EXPECT_EQ("evaluated == 1", g_expression);
    EXPECT_EQ(1, evaluated) << "VERIFY evaluates its argument once";
    TRACE(L"trace %s %d\n", L"text", 7);  // goes to the debugger's output
}

TEST(Diagnostics, WrappersWithoutAWindowAssert) {
    CWnd none;
    CRect rect;
    EXPECT_EQ(1, CountAssertions([&] { none.Invalidate(); }));
    EXPECT_EQ(1, CountAssertions([&] { none.GetClientRect(&rect); }));
    EXPECT_EQ(1, CountAssertions([&] { none.SetWindowPos(NULL, 0, 0, 1, 1, SWP_NOZORDER); }));
    CWnd real;
    ASSERT_TRUE(real.CreateEx(0, NULL, L"real", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(0, CountAssertions([&] {
        real.Invalidate();
        real.GetClientRect(&rect);
    }));
    real.DestroyWindow();
}
