// One finding of the checkers for skin authors and translators, printed as a
// "file:line: error|warning|note: text" line in UTF-8.
#pragma once

#include <Orvale.h>

struct CheckFinding {
    CString file;
    int line = 0;
    bool error = false;
    CString text;
    bool note = false;  // what the library does, not a fault
    CString Format() const;
};

// Writes the text and a line feed to the standard output as UTF-8 (whole lines:
// the runtime's text mode would cut a line at a character the locale lacks).
void PrintUtf8Line(const CString& text);
