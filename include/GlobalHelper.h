// GlobalHelper: the library's stateless helpers (language index, log writer,
// and later the drawing, file, path and display operations).
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API GlobalHelper {
public:
    // Index of the preference "language" in the per-language tables of _AppInfo:
    // 0 English, 1 Japanese, 2 French, 3 German, 4 Simplified Chinese, 5 Spanish.
    // A name outside the known ones gives 0 and writes a "lang err" event.
    static int GetPrefLangID();
};

// Appends one printf-style line to the library's log "<library file>.1.log" in the
// temporary folder. Output longer than 1023 characters is cut; the line is stored
// as 8-bit text of the runtime locale's code page and ends in CR LF. Once the file
// exceeds 8192 bytes it becomes "<library file>.2.log", replacing the older one.
// Safe from any thread; failures are silent.
ORVALE_API void __cdecl WriteLog(const wchar_t* format, ...);

// Writes the two-line event of a reporting site: the header
// "module(line): yyyy/mm/dd hh:mm:ss lasterror" and then the message line (null or
// empty: an empty line). The thread's last-error code is read first, so call it
// straight after the failing call; the last-error code is left as it was.
ORVALE_API void WriteLogEvent(const char* module, int line, const wchar_t* message);

// The file name of a source path (what follows its last "\" or "/"), so that the
// log names a reporting site the same way whatever folder the build ran in.
inline const char* ZuLogModuleName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

// Writes an event naming the calling source file (for example "GlobalHelper.cpp")
// and line.
#define ZU_LOG_EVENT(message) WriteLogEvent(ZuLogModuleName(__FILE__), __LINE__, (message))
