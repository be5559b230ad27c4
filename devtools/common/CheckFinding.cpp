// Findings of the checkers and their output.
#include "CheckFinding.h"
#include <stdio.h>
#include <string>

// Gives the finding its one output line without a line feed; note wins over error, and with
// neither flag set the word is "warning".
CString CheckFinding::Format() const {
    CString out;
    out.Format(L"%s:%d: %s: %s", file.GetString(), line, note ? L"note" : error ? L"error" : L"warning",
               text.GetString());
    return out;
}

void PrintUtf8Line(const CString& text) {
    // The length passed leaves out the terminator, so n counts text bytes alone; empty text prints
    // a bare line feed.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), NULL, 0, NULL, NULL);
    std::string bytes((size_t)(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), &bytes[0], n, NULL, NULL);
    bytes += '\n';
    fwrite(bytes.data(), 1, bytes.size(), stdout);
}
