// CINIFile: an INI file read into memory once, answering integer and string
// lookups by section and key with case-insensitive names (used for skin.ini).
#pragma once

#include "OrvaleDefs.h"
#include <map>
#include <string>
#include <string_view>

class ORVALE_API CINIFile {
public:
    // One lookup as a recorder sees it: the names as the caller passed them, the
    // kind of lookup and its default (intDefault for Int, stringDefault for String),
    // and whether the key is in the file.
    enum LookupKind { IntLookup, StringLookup };
    struct Lookup {
        const wchar_t* section;
        const wchar_t* key;
        LookupKind kind;
        int intDefault;
        const wchar_t* stringDefault;  // never null for a String lookup
        bool found;
    };
    // Called on every Int and String lookup, after the value was found; context is
    // passed back unchanged. Tools set one to learn which keys the library reads.
    typedef void (*LookupRecorder)(const Lookup& lookup, void* context);

    CINIFile();
    CINIFile(const CINIFile& other);
    CINIFile& operator=(const CINIFile& other);
    ~CINIFile();

    // Merges the file's lines into the content (call Cleanup first for a fresh
    // load). isUnicode: UTF-16 little-endian behind a two-byte mark that is skipped
    // unread; otherwise 8-bit text in the current locale's code page. Returns
    // non-zero when the file could be opened, whatever its lines hold.
    int Load(const wchar_t* path, int isUnicode);
    void Cleanup();

    // Replaces the recorder (NULL: none, the default). The recorder belongs to this
    // object: copies and assignments keep their own.
    void SetLookupRecorder(LookupRecorder recorder, void* context);

    // The value converted like wcstol in base 0 (hex, octal, decimal), as its
    // 32-bit pattern; the default when the key is missing or its value empty.
    UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int def) const;
    // Copies the value (or the default) with its terminator and returns its
    // length; 0 with the buffer untouched when it does not fit in size characters.
    DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* def,
                                   wchar_t* buffer, DWORD size) const;

private:
    // Ordered by code units of the upper-cased names; std::less<> lets lookups use a
    // view of an upper-cased buffer without building a string.
    typedef std::map<std::wstring, std::wstring, std::less<>> KeyMap;
    typedef std::map<std::wstring, KeyMap, std::less<>> SectionMap;

    void ParseLine(std::wstring line, std::wstring& section);
    const std::wstring* Find(const wchar_t* section, const wchar_t* key) const;

    void Record(const wchar_t* section, const wchar_t* key, LookupKind kind, int intDefault,
                const wchar_t* stringDefault, bool found) const;

    SectionMap* m_sections;
    LookupRecorder m_recorder;  // NULL unless a tool records lookups
    void* m_recorderContext;    // borrowed, the recorder's own
};
