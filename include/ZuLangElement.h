// ZuLangElement: one translated text of a language file, keyed by identifier; with
// the three kinds of entry and the built-in region table row.
#pragma once

#include "OrvaleDefs.h"

// The kind of a language entry: "#id#", "#Mid#" or "#Did#" in a .lang file.
enum LANGUAGE_STRING_TYPE {
    LST_STRING = 0,  // a string-table identifier of the host
    LST_MENU = 1,    // a menu command, a menu resource or a nested popup title
    LST_DIALOG = 2   // dialog template identifier * 65536 + control identifier
};

class ORVALE_API ZuLangElement {
public:
    ZuLangElement();
    ZuLangElement(DWORD id, const CString& text);
    ZuLangElement(const ZuLangElement& other);
    ZuLangElement& operator=(const ZuLangElement& other);
    ZuLangElement(ZuLangElement&& other) noexcept;
    ZuLangElement& operator=(ZuLangElement&& other) noexcept;
    ~ZuLangElement();

    DWORD m_dwID;
    CString m_strText;
};

// One row of the built-in region table, filled by ZuLanguage::GetLangTable.
struct tag_LangTable {
    wchar_t szRegion[256];   // the region word looked up ("japan")
    DWORD dwLangID;          // Windows language identifier (1041)
    DWORD dwCodePage;        // ANSI code page (932)
    wchar_t szCharset[256];  // character-set name for text encodings ("shift_jis")
    wchar_t szCountry[256];  // two-letter country code ("jp")
    wchar_t szAbbr[8];       // three-letter language abbreviation ("jpn")
};
