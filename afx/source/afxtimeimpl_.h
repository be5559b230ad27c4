// Inside the time classes: the formatting that CTime and COleDateTime share.
#pragma once

#include "afx.h"

// The C runtime's wcsftime of the broken-down time. An empty string for a null
// time, an empty format, or a format with a conversion the runtime does not know.
CString AfxFormatTm(const struct tm* ptm, LPCTSTR format);
