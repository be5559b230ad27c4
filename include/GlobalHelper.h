// GlobalHelper: the library's stateless helpers (language index, log writer,
// and later the drawing, file, path and display operations).
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API GlobalHelper {
public:
    // Index of the preference "language" in the per-language tables of _AppInfo.
    static int GetPrefLangID();
};

// Appends one printf-style line to the library's log in the temporary folder.
ORVALE_API void __cdecl WriteLog(const wchar_t* format, ...);
