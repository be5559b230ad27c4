// stdafx.h : include file for standard system include files,
//  or project specific include files that are used frequently, but
//      are changed infrequently
//

#if !defined(AFX_STDAFX_H__8C2F1D43_6A7B_4E19_A3C5_0B9D7E2F4A61__INCLUDED_)
#define AFX_STDAFX_H__8C2F1D43_6A7B_4E19_A3C5_0B9D7E2F4A61__INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

#define VC_EXTRALEAN		// Exclude rarely-used stuff from Windows headers

#include <afxwin.h>         // MFC core and standard components
#include <afxext.h>         // MFC extensions
#include <afxsock.h>		// MFC socket extensions

//{{AFX_INSERT_LOCATION}}
// Microsoft Visual C++ will insert additional declarations immediately before the previous line.

#endif // !defined(AFX_STDAFX_H__8C2F1D43_6A7B_4E19_A3C5_0B9D7E2F4A61__INCLUDED_)
