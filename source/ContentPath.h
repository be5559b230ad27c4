// Names that outside content (skin.ini values, language files, registry values)
// gives to files, and the paths built from them, which must stay inside their folder.
#pragma once

#include <afxwin.h>

class ContentPath {
public:
    // A plain file name: at most 128 characters; no separator, ":", "..", wildcard,
    // NUL or control character; no trailing blank or dot; and no device name, with
    // or without an extension (con, NUL.txt, "com1 ").
    static bool IsPlainName(const CString& name);
    // A language code: 1 to 16 letters, digits, "-" or "_".
    static bool IsLangCode(const CString& code);
    // path = folder + "\" + name when name is a relative path of plain names, which
    // therefore stays inside the folder; false (path untouched) otherwise.
    static bool Join(const CString& folder, const CString& name, CString& path);
};
