// The layer's diagnostics: a false ASSERT reaches the handler with its file and
// line, VERIFY always evaluates, and the wrappers assert that they have a window.
#include <afxwin.h>
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <string>
#include <vector>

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

namespace {

// What reaches the debugger's output: the system raises it as an exception that a
// vectored handler sees first when no debugger is attached.
std::vector<std::string> g_debugOutput;

LONG CALLBACK RecordDebugOutput(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2)
        g_debugOutput.push_back(std::string((const char*)record->ExceptionInformation[1],
                                            (size_t)record->ExceptionInformation[0]));
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

TEST(Diagnostics, TraceFormsOfEveryWizardEraReachTheDebugger) {
    PVOID handler = AddVectoredExceptionHandler(1, RecordDebugOutput);
    g_debugOutput.clear();
    TRACE(L"wide %s %d\n", L"text", 7);
    TRACE("narrow %s %d\n", "text", 8);
    TRACE(traceAppMsg, 0, "Warning: dialog creation failed.\n");
    TRACE(traceAppMsg, 0, L"category %d\n", 9);
    TRACE0("zero\n");
    TRACE1("one %d\n", 1);
    TRACE2("two %d %ls\n", 2, L"b");
    TRACE3("three %d %d %d\n", 1, 2, 3);
    RemoveVectoredExceptionHandler(handler);
    std::string all;
    for (const std::string& line : g_debugOutput) all += line.c_str();  // without a terminating zero
    EXPECT_EQ("wide text 7\nnarrow text 8\nWarning: dialog creation failed.\ncategory 9\nzero\none 1\ntwo 2 b\n"
              "three 1 2 3\n",
              all);
}
