// Diagnostics of the base layer: the assertion handler and the trace output.
#define __USE_MINGW_ANSI_STDIO 0
#include "afxwin.h"
#include <stdio.h>

namespace {

void TraceAssertion(const char* file, int line, const char* expression) {
    char text[1024];
    // Null arguments are replaced because they would reach %s. Longer text is cut to the buffer.
    snprintf(text, sizeof text, "%s(%d): ASSERT(%s) failed\n", file ? file : "?", line, expression ? expression : "");
    ::OutputDebugStringA(text);
}

// Holds a handler at all times: AfxSetAssertHandler turns null into the default.
AFX_ASSERT_HANDLER g_assertHandler = TraceAssertion;

}  // namespace

// Returns the former handler so that a caller can put it back; null restores TraceAssertion.
AFX_ASSERT_HANDLER AFXAPI AfxSetAssertHandler(AFX_ASSERT_HANDLER handler) {
    AFX_ASSERT_HANDLER previous = g_assertHandler;
    g_assertHandler = handler ? handler : TraceAssertion;
    return previous;
}

void AFXAPI AfxAssertFailedLine(const char* file, int line, const char* expression) {
    // Needs no null test because of that rule. If the handler returns, so does this call.
    g_assertHandler(file, line, expression);
}

namespace {

void TraceV(const wchar_t* format, va_list args) {
    if (!format) return;
    CString text;
    text.FormatV(format, args);
    ::OutputDebugStringW(text);
}

// With the C runtime's formatting, as CString's: %s is an 8-bit string here.
void TraceV(const char* format, va_list args) {
    if (!format) return;
    char text[1024];
    int n = _vsnprintf(text, sizeof text - 1, format, args);
    // On truncation _vsnprintf returns a negative count and writes no terminator, so the zero goes
    // into the last byte, index 1023.
    text[n < 0 ? sizeof text - 1 : n] = 0;
    ::OutputDebugStringA(text);
}

}  // namespace

void AFX_CDECL AfxTrace(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    TraceV(format, args);
    va_end(args);
}

void AFX_CDECL AfxTrace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    TraceV(format, args);
    va_end(args);
}

// The category and level are ignored, so nothing is filtered by them.
void AFX_CDECL AfxTrace(AfxTraceCategory, UINT, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    TraceV(format, args);
    va_end(args);
}

void AFX_CDECL AfxTrace(AfxTraceCategory, UINT, const char* format, ...) {
    va_list args;
    va_start(args, format);
    TraceV(format, args);
    va_end(args);
}
