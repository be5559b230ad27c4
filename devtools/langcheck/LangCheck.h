// The language checker: a .lang file against a reference language and, optionally,
// the host's resource script, reported as "file:line: error|warning: text" lines.
#pragma once

#include <Orvale.h>
#include "CheckFinding.h"
#include <ZuLangFile.h>
#include <string>
#include <vector>

typedef CheckFinding LangFinding;

class LangCheck {
public:
    // Checks the file against the reference (an empty reference path skips that
    // part) and the resource script (empty: none).
    void Check(const CString& file, const CString& reference, const CString& rcFile);
    // The entries of a miss report as a ready language file, UTF-16 with its mark:
    // each distinct entry once, strings, then menus, then dialogs, by identifier.
    // FALSE when the report cannot be read.
    static BOOL MissToLang(const CString& missFile, std::wstring& langText);

    const std::vector<LangFinding>& Findings() const { return m_findings; }
    int Errors() const;

    struct Entry {
        LANGUAGE_STRING_TYPE type;
        DWORD id;
        CString text;
        int line;
    };
    // The entries of a file as the library reads them, in file order; FALSE when
    // it cannot be read (reported).
    BOOL ReadEntries(const CString& file, std::vector<Entry>& entries, bool reportLines);
    // The printf conversions of a text in order ("%s", "%d", "%5.2f"...), "%%" left out.
    static std::vector<CString> Conversions(const CString& text);
    // Upper-cased access keys ("&F") of a text; "&&" is a plain ampersand.
    static std::vector<wchar_t> AccessKeys(const CString& text);
    static CString EntryName(LANGUAGE_STRING_TYPE type, DWORD id);

private:
    void Report(const CString& file, int line, bool error, const CString& text);
    void CheckEncoding(const CString& file);
    void CheckAgainstReference(const CString& file, const std::vector<Entry>& entries, const CString& reference);
    void CheckAccessKeys(const CString& file, const std::vector<Entry>& entries);
    void CheckResourceScript(const CString& file, const std::vector<Entry>& entries, const CString& rcFile);

    std::vector<LangFinding> m_findings;
};
