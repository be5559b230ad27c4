// ZuLanguage: the texts of the current user-interface language, read from a .lang
// file in the "lang" folder and looked up by identifier, with the miss report.
#pragma once

#include "OrvaleDefs.h"
#include "ZuLangElement.h"
#include "ZuLangFile.h"
#include <utility>
#include <vector>

// A .lang file is UTF-16 little-endian text; its first two bytes (the byte-order
// mark) are skipped unexamined. Lines end at a line feed; \t, \n and \r in a line
// become TAB, line feed and carriage return. A line with "#" is an entry:
//     #0063# "German_Germany.1252"      string 0x63
//     #M8003# "&About %s..."            menu entry 0x8003
//     #D006501F4# "Open"                dialog 0x65, control 0x1F4
// A line without "#" that starts with a tag below is a header; others are notes.
// A NUL unit ends the text of its line: what follows it up to the line feed is
// ignored. A malformed line adds nothing and the rest of the file is still read.
class ORVALE_API ZuLanguage : public CObject {
public:
    ZuLanguage();
    virtual ~ZuLanguage();

    // Remembers the application folder, lists the .lang files of its "lang"
    // folder (sorted by UTF-16 code units) and selects the language.
    void Init(const CString& appDir, const CString& language);
    // Empties the tables and loads "<appDir>\lang\<name>.lang". The current
    // language becomes the name when it is listed (case-insensitive), else
    // "english". A file that cannot be read (or a name holding "\", "/", ":" or
    // "..") makes it load "English" instead, once, and store the resulting
    // current language in the preference "language". Always TRUE.
    BOOL SetLanguage(const CString& language);
    CString GetLanguage() const;
    // Header values of the loaded file. Code page, language, sub-language, code
    // and display name keep the previous file's values unless the new file sets them.
    CString GetLanguageName() const;
    CString GetLangCode() const;
    DWORD GetCodePage() const;
    DWORD GetCharSet();

    // The language list found by Init; a position past the end gives "".
    DWORD GetNumLanguageStrings() const;
    CString GetLanguageString(DWORD index) const;

    // The first string entry with the identifier. A missing or empty entry gives
    // the host's string resource (empty when it has none) and reports the miss.
    CString GetString(DWORD id) const;
    // The first menu / dialog entry with the identifier, or empty; no report.
    CString GetSubMenuItem(DWORD id);
    CString GetDialogString(DWORD id);
    // Piece n (from 0) of the menu entry written "#File#Edit#View#"; a piece of
    // fewer than two characters, a missing entry or a piece past the end gives
    // the whole entry text.
    CString GetMainMenuItem(DWORD menuId, DWORD piece);

    // The stored text of the first entry with the identifier in the kind's table,
    // changeable in place; NULL when none or the kind is unknown. Valid until the
    // next SetLanguage.
    virtual CString* GetString(UINT id, LANGUAGE_STRING_TYPE kind);
    // Replaces the text of the first entry with the identifier; FALSE, adding
    // nothing, when there is none or the kind is unknown.
    BOOL SetLanguageString(UINT id, const wchar_t* text, LANGUAGE_STRING_TYPE kind);
    // Called after every file that was read; NULL for none. The default formats
    // the menu entries 0x2713, 0x8003 and 0x8006 with the product name when they
    // hold exactly one "%s" (and "%%" pairs), and leaves any other text unchanged.
    virtual void SetFuncOnLanguageLoaded(void (*onLoaded)(void));

    void SetHelpContentID(UINT id);
    void SetHelpAboutID(UINT id);

    // Identifiers from low to high (inclusive, signed) of the kind are never
    // written to the miss file. Ranges are only added; an unknown kind is ignored.
    void SetMissingIgnore(LANGUAGE_STRING_TYPE kind, UINT low, UINT high);

    // The number after ",v " on the named file's first line that begins with
    // "REVISION=" (the first line still holds the byte-order mark); else "0.0".
    CString GetRevisionLevel(const CString& language);

    // "dir\TitleBar.bmp" -> "dir\TitleBar_de.bmp" with the language code "de";
    // without "." the code is appended. An empty code, or with mustExist nothing
    // found under the result, gives the name unchanged.
    static CString GetLangFilename(ZuLanguage& lang, const wchar_t* fileName, BOOL mustExist);
    // text + "_" + the language code (ends in "_" when the code is empty).
    static CString MakeLangString(ZuLanguage& lang, const wchar_t* text);
    // Fills the row of the region word (case-insensitive) from the built-in table;
    // an unknown word gives the "us" row and FALSE.
    static BOOL GetLangTable(const wchar_t* region, tag_LangTable& row);
    // 8-bit text in the language's code page to wide text.
    CString AsciiToUnicode(const CStringA& text);

    // Translates the dialog's caption (dialog entry D x 65536, D the low 16 bits of
    // the template identifier) and its controls: identifiers 1-99 from the plain
    // strings, 100-32767 from the dialog entries D x 65536 + id; edits, list
    // controls and spin buttons, and identifiers below 1, keep their texts. A combo
    // box takes its list from the text's lines. Misses are reported as dialog
    // entries with the text the control shows. Returns TRUE.
    int InitDialogStrings(CDialog* dialog, long templateId);
    // Translates a menu and its submenus: top-level items by position from the menu
    // entry of menuId ("#name#name#..."), commands by identifier, nested popups by
    // menuId x 65536 + n in the order met. Items keep their identifiers, submenus,
    // enabled states and check marks. The help-content and help-about commands get
    // the product name. Called with topLevel TRUE for a whole menu. Returns TRUE.
    int TranslateMenu(CMenu* menu, int menuId, int topLevel);

    static const wchar_t LANGNAME[];                // "LANGNAME="
    static const wchar_t CHARSETTAG[];              // "CHARSET="
    static const wchar_t CODEPAGETAG[];             // "CODEPAGE="
    static const wchar_t LANGTAG[];                 // "LANGUAGE="
    static const wchar_t SUBLANGTAG[];              // "SUBLANG="
    static const wchar_t REVISIONTAG[];             // "REVISION="
    static const wchar_t LANGCODETAG[];             // "LANGCODE="
    static const wchar_t DEFAULT_LANG_SELECTION[];  // "english"
    static const wchar_t m_strLangFileExt[];        // ".lang"

    // Seam: sets the thread locale after a load (SetThreadLocale; its result is
    // ignored, it fails under Wine).
    static BOOL(WINAPI* s_pfnSetThreadLocale)(LCID locale);

protected:
    // Appends "#%04X# \"text\"" (string), "#M%04X# ..." (menu) or "#D%08X# ..."
    // (dialog) to lang_miss.txt in the application folder, with TAB, LF and CR
    // escaped, in the runtime locale's code page and ending in CR LF; nothing when
    // the identifier is ignored or a line of the file already occurs within it.
    void ReportMissingID(int id, const CString& text, LANGUAGE_STRING_TYPE kind) const;

private:
    typedef std::vector<ZuLangElement> EntryTable;
    // Identifier -> position of the first entry with it, by open addressing in one
    // array, so that a lookup stays a probe or two however large the table grows.
    class EntryIndex {
    public:
        void clear();
        // An identifier already present keeps its position: the first entry wins.
        void emplace(DWORD id, size_t position);
        // The position, or -1 when the identifier is absent.
        ptrdiff_t find(DWORD id) const;

    private:
        struct Slot {
            DWORD id;
            DWORD position;  // position + 1; 0 marks an empty slot
        };
        size_t SlotOf(DWORD id) const;
        void Grow();
        std::vector<Slot> m_slots;
        size_t m_count = 0;
    };
    typedef std::vector<std::pair<int, int> > IgnoreRanges;

    void TranslateTab(CString& text);
    void EncodeTab(CString& text) const;
    void SearchLanguageFiles();
    BOOL ParseLanguageFile(const CString& language);

    void LoadLanguage(const CString& language, bool fallBackToEnglish);
    void ClearTables();
    void ParseLine(const ZuLangFile::Line& line);
    void AddEntry(LANGUAGE_STRING_TYPE kind, DWORD id, const CString& text);
    const ZuLangElement* FindEntry(LANGUAGE_STRING_TYPE kind, DWORD id) const;
    ZuLangElement* FindEntry(LANGUAGE_STRING_TYPE kind, DWORD id);
    CString LanguageFilePath(const CString& language) const;

    CString m_strCurLanguage;
    std::vector<CString> m_vecLanguages;
    EntryTable m_vecMenu;
    EntryTable m_vecString;
    EntryTable m_vecDialog;
    IgnoreRanges m_vecIgnoreMenu;
    IgnoreRanges m_vecIgnoreString;
    IgnoreRanges m_vecIgnoreDialog;
    CString m_strAppDir;
    DWORD m_dwCodePage;
    DWORD m_dwSubLanguage;
    DWORD m_dwLanguage;
    CString m_strLangCode;
    UINT m_nHelpContentID;
    UINT m_nHelpAboutID;
    CString m_strLanguageName;
    DWORD m_dwCharSet;
    void (*m_pfnOnLanguageLoaded)(void);
    // Lookups are by hash so that they stay flat as a language grows.
    EntryIndex m_indexMenu;
    EntryIndex m_indexString;
    EntryIndex m_indexDialog;
};

extern ORVALE_DATA ZuLanguage g_language;
extern ORVALE_DATA ZuLanguage* g_pLanguage;
