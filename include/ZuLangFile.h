// ZuLangFile: the grammar of .lang files, line by line: what a load of the language
// manager reads, for the manager itself and for tools that check language files.
#pragma once

#include "OrvaleDefs.h"
#include "ZuLangElement.h"
#include <functional>

class ORVALE_API ZuLangFile {
public:
    // One line of a file, after the escapes (\t, \n and \r) were applied.
    struct Line {
        enum Kind {
            Note,       // no "#" and no header tag: blank lines, comments
            Header,     // a header tag at the first character: tag and value
            Entry,      // an entry the load adds: type, id and text
            Malformed,  // holds "#" but adds nothing
        };
        Kind kind = Note;
        int number = 0;                    // from 1
        CString text;                      // the whole line
        const wchar_t* tag = nullptr;      // Header: one of ZuLanguage's tag texts
        CString value;                     // Header: what follows the tag, untrimmed
        LANGUAGE_STRING_TYPE type = LST_STRING;  // Entry
        DWORD id = 0;                      // Entry
        CString entryText;                 // Entry: between the quotes
    };

    // Reads the file as the manager loads it (UTF-16, the first unit, the
    // byte-order mark, skipped unexamined unless keepFirstUnit; a line ending at a
    // line feed and its text at a NUL) and calls onLine for each line in order
    // until it returns false. FALSE, calling nothing, when the file cannot be read
    // or is larger than a language file can be.
    static BOOL Read(const wchar_t* path, const std::function<bool(const Line&)>& onLine,
                     BOOL keepFirstUnit = FALSE);
    // What one line is; the escapes must already be applied (Unescape).
    static void Classify(const CString& text, Line& line);
    // \t, \n and \r become TAB, line feed and carriage return.
    static void Unescape(CString& text);
    // The reverse, as the miss report writes texts.
    static void Escape(CString& text);

    // Larger files are taken for damaged ones and not read.
    static const size_t kMaxFileBytes = 256u << 20;
};
