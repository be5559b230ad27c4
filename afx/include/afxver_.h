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

#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(p) ((void)0)
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif
#define UNUSED_ALWAYS(x) ((void)(x))

