// Automation support of the base layer: the automation date and span
// (COleDateTime, COleDateTimeSpan); the window classes are declared in afxwin.h.
#pragma once

#include "afxwin.h"
#include "atlcomtime.h"

// Archive forms: the status as a LONG, then the value as a double.
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, COleDateTime dateSrc);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc);
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, COleDateTimeSpan dateSpanSrc);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc);
