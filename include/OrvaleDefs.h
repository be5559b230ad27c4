// Export macros and common definitions of Orvale71U.dll.
#pragma once

#include <afxwin.h>

// Classes, functions and data exported by the library; imported by hosts.
#define ORVALE_API AFX_EXT_CLASS
#define ORVALE_DATA AFX_EXT_DATA
