// Common definitions of the MFC-compatible base layer: Windows headers, the export
// macros of the layer's DLL and of extension libraries, and a few basic types.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WINVER
#define WINVER 0x0601
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
// NOMINMAX stays the host's choice: MFC code uses min and max, which this compiler's
// Windows headers define only for C. Unless the host defines NOMINMAX before its first
// include, they are the functions below (the larger or smaller of two values of any
// arithmetic types, in their common type). Read here, before any header: the C++
// runtime's own headers define NOMINMAX for themselves.
#if !defined(NOMINMAX)
#define AFX_PROVIDE_MINMAX
#endif

#include <windows.h>
#include <tchar.h>
#include <stddef.h>
#include <stdarg.h>

#if defined(__cplusplus) && defined(AFX_PROVIDE_MINMAX) && !defined(min) && !defined(max)
#include <type_traits>
template <class A, class B>
constexpr typename std::common_type<A, B>::type max(const A& a, const B& b) {
    return a > b ? a : b;
}
template <class A, class B>
constexpr typename std::common_type<A, B>::type min(const A& a, const B& b) {
    return a < b ? a : b;
}
#endif

// Classes and functions of the base layer's own DLL.
#ifdef ORVALE_AFX_BUILD
#define AFX_CORE_API __declspec(dllexport)
#else
#define AFX_CORE_API __declspec(dllimport)
#endif

// Extension libraries built on the layer export their classes with AFX_EXT_CLASS:
// define _AFXEXT while building the library, leave it undefined in its hosts.
#ifdef _AFXEXT
#define AFX_EXT_CLASS __declspec(dllexport)
#define AFX_EXT_API __declspec(dllexport)
#define AFX_EXT_DATA __declspec(dllexport)
#else
#define AFX_EXT_CLASS __declspec(dllimport)
#define AFX_EXT_API __declspec(dllimport)
#define AFX_EXT_DATA __declspec(dllimport)
#endif

#define AFXAPI __stdcall
#define AFX_CDECL __cdecl
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_STATIC_DATA static

// Diagnostics. With AFX_DIAGNOSTICS (the test build: see ORVALE_DIAGNOSTICS in the
// top CMakeLists) ASSERT reports a false condition with its file and line to the
// assertion handler, VERIFY does the same while always evaluating its argument, and
// TRACE writes to the debugger's output. Without it ASSERT and TRACE compile to
// nothing and VERIFY only evaluates.
typedef void (*AFX_ASSERT_HANDLER)(const char* file, int line, const char* expression);
// The default handler traces the failure and lets the program go on; the test
// harness installs one that fails the running test. Returns the previous handler.
AFX_CORE_API AFX_ASSERT_HANDLER AFXAPI AfxSetAssertHandler(AFX_ASSERT_HANDLER handler);
AFX_CORE_API void AFXAPI AfxAssertFailedLine(const char* file, int line, const char* expression);
AFX_CORE_API void AFX_CDECL AfxTrace(const wchar_t* format, ...);
AFX_CORE_API void AFX_CDECL AfxTrace(const char* format, ...);
// The categories of the TRACE(category, level, format, ...) form that newer wizards
// write; every category and level is traced.
enum AfxTraceCategory { traceAppMsg, traceWinMsg, traceCmdRouting, traceOle, traceDatabase, traceInternet,
                        traceDumpContext, traceMemory, traceHtml, traceSocket };
AFX_CORE_API void AFX_CDECL AfxTrace(AfxTraceCategory category, UINT level, const wchar_t* format, ...);
AFX_CORE_API void AFX_CDECL AfxTrace(AfxTraceCategory category, UINT level, const char* format, ...);

#ifndef ASSERT
#if defined(_DEBUG) || defined(AFX_DIAGNOSTICS)
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#endif
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(p) ((void)0)
#endif
#define UNUSED_ALWAYS(x) ((void)(x))
// The older forms, with a string literal for sz.
#define TRACE0(sz) TRACE(L"%ls", L"" sz)
#define TRACE1(sz, p1) TRACE(L"" sz, p1)
#define TRACE2(sz, p1, p2) TRACE(L"" sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(L"" sz, p1, p2, p3)

