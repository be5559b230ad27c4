// Diagnostics of the base layer: the assertion handler and the trace output.
#include "afxwin.h"
#include <stdio.h>

namespace {

void TraceAssertion(const char* file, int line, const char* expression) {
    char text[1024];
    snprintf(text, sizeof text, "%s(%d): ASSERT(%s) failed\n", file ? file : "?", line, expression ? expression : "");
    ::OutputDebugStringA(text);
}

AFX_ASSERT_HANDLER g_assertHandler = TraceAssertion;

}  // namespace

AFX_ASSERT_HANDLER AFXAPI AfxSetAssertHandler(AFX_ASSERT_HANDLER handler) {
    AFX_ASSERT_HANDLER previous = g_assertHandler;
    g_assertHandler = handler ? handler : TraceAssertion;
    return previous;
}

void AFXAPI AfxAssertFailedLine(const char* file, int line, const char* expression) {
    g_assertHandler(file, line, expression);
}

void AFX_CDECL AfxTrace(const wchar_t* format, ...) {
    if (!format) return;
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    ::OutputDebugStringW(text);
}
