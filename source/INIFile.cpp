// The in-memory INI reader.
#include "INIFile.h"
#include "GlobalHelper.h"
#include "FileBytes.h"
#include <locale.h>
#include <stdlib.h>
#include <vector>

namespace {

// Turns an INI file into an in-memory map of sections, keys and values and answers lookups from
// it. Load decodes the bytes to wide text, walks it line by line and stores section and key names
// in upper case; Find upper-cases the names it is asked for, which makes lookups ignore case. Both
// ways of upper-casing must agree, or stored names can no longer be found. The two
// GetPrivateProfile methods go through Find and report the lookup to the recorder when one is set.
std::wstring UpperCase(const wchar_t* text) {
    CString s(text ? text : L"");
    s.MakeUpper();
    return std::wstring(s.GetString(), s.GetLength());
}

bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

std::wstring Trimmed(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Reads the whole file; false only when it cannot be opened (an unreadable or
// oversized file loads as empty).
bool ReadAll(const wchar_t* path, std::string& bytes) {
    // The limit keeps the byte count within an int, which the casts in DecodeNarrow rely on.
    return ReadWholeFile(path, bytes, 0x7FFFFFFE) != FileRead::NotOpened;
}

// 8-bit text as the runtime's text mode reads it: the current locale's code page.
std::wstring DecodeNarrow(const std::string& bytes) {
    std::wstring text;
    if (bytes.empty()) return text;
    UINT cp = ___lc_codepage_func();
    if (cp == 0) cp = 28591;  // the "C" locale maps bytes one to one
    int n = MultiByteToWideChar(cp, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    // A code page the system cannot convert gives 0 here; the ANSI code page is tried before the
    // text is left empty.
    if (n <= 0) {
        cp = CP_ACP;
        n = MultiByteToWideChar(cp, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    }
    if (n > 0) {
        text.resize(n);
        MultiByteToWideChar(cp, 0, bytes.data(), (int)bytes.size(), &text[0], n);
    }
    return text;
}

// UTF-16 little-endian behind two bytes that are skipped unread; a dangling last
// byte is ignored.
std::wstring DecodeUtf16(const std::string& bytes) {
    std::wstring text;
    if (bytes.size() < 4) return text;
    // Seven bytes give (7 - 2) / 2 = 2 units.
    size_t units = (bytes.size() - 2) / 2;
    text.resize(units);
    memcpy(&text[0], bytes.data() + 2, units * 2);
    return text;
}

}  // namespace

CINIFile::CINIFile() : m_sections(new SectionMap), m_recorder(NULL), m_recorderContext(NULL) {}

// The copy gets its own map but no recorder, so its lookups go unreported until one is set.
CINIFile::CINIFile(const CINIFile& other)
    : m_sections(new SectionMap(*other.m_sections)), m_recorder(NULL), m_recorderContext(NULL) {}

// Replaces the entries only; the recorder of this object stays.
CINIFile& CINIFile::operator=(const CINIFile& other) {
    if (this != &other) *m_sections = *other.m_sections;
    return *this;
}

CINIFile::~CINIFile() { delete m_sections; }

void CINIFile::Cleanup() { m_sections->clear(); }

void CINIFile::SetLookupRecorder(LookupRecorder recorder, void* context) {
    m_recorder = recorder;
    m_recorderContext = context;
}

// Calls m_recorder unchecked, so callers test it first. Null names and defaults are passed as
// empty strings.
void CINIFile::Record(const wchar_t* section, const wchar_t* key, LookupKind kind, int intDefault,
                      const wchar_t* stringDefault, bool found) const {
    Lookup lookup = {section ? section : L"", key ? key : L"", kind, intDefault, stringDefault ? stringDefault : L"",
                     found};
    m_recorder(lookup, m_recorderContext);
}

// Merges the file into the entries already held: a repeated key takes the later value, and a fresh
// start needs Cleanup first. Returns 0 only for a null path or a file that cannot be opened;
// malformed lines are skipped.
int CINIFile::Load(const wchar_t* path, int isUnicode) {
    std::string bytes;
    if (!path || !ReadAll(path, bytes)) return 0;
    std::wstring text = isUnicode ? DecodeUtf16(bytes) : DecodeNarrow(bytes);
    std::wstring section;
    bool haveSection = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        start = end + 1;
        line = Trimmed(line);
        if (line.empty() || line[0] == L'#' || line[0] == L';') continue;
        size_t open = line.find(L'[');
        // Tested before the '=' below, so a line with an opening bracket is never read as a key.
        if (open != std::wstring::npos) {
            size_t close = line.find(L']');
            // The name needs at least one character: "[]" has open 0 and close 1, which is below
            // 2. The previous section then stays current.
            if (close == std::wstring::npos || close < open + 2) {
                ZU_LOG_EVENT(L"");
                continue;
            }
            section = UpperCase(line.substr(open + 1, close - open - 1).c_str());
            (*m_sections)[section];
            haveSection = true;
            continue;
        }
        size_t eq = line.find(L'=');
        if (eq == std::wstring::npos) continue;
        std::wstring key = UpperCase(Trimmed(line.substr(0, eq)).c_str());
        std::wstring value = Trimmed(line.substr(eq + 1));
        // Strips one matching pair of quotes after the trimming, so blanks inside them survive.
        // The size test leaves a lone quote as it is.
        if (value.size() > 1 && value.front() == value.back() && (value.front() == L'"' || value.front() == L'\''))
            value = value.substr(1, value.size() - 2);
        if (!haveSection || key.empty()) {
            ZU_LOG_EVENT(L"");
            continue;
        }
        (*m_sections)[section][key] = value;
    }
    return 1;
}

namespace {

// The upper-cased name, in the caller's buffer when it fits (names are short).
class UpperName {
public:
    // Null counts as an empty name. Up to 127 characters stay inline, since the terminator takes
    // the last place. The view points into this object, so it must not be used after the object is
    // gone.
    explicit UpperName(const wchar_t* text) {
        size_t n = text ? wcslen(text) : 0;
        if (n < kInline) {
            if (n) wmemcpy(m_inline, text, n);
            m_inline[n] = 0;
            _wcsupr(m_inline);
            m_view = std::wstring_view(m_inline, n);
        } else {
            m_long = UpperCase(text);
            m_view = m_long;
        }
    }
    std::wstring_view View() const { return m_view; }

private:
    static const size_t kInline = 128;
    wchar_t m_inline[kInline];
    std::wstring m_long;
    std::wstring_view m_view;
};

}  // namespace

// The temporary UpperName lives until its find call is done, which is as long as its view is
// needed. The result points into the map and dangles once the entry is erased, as by Cleanup.
const std::wstring* CINIFile::Find(const wchar_t* section, const wchar_t* key) const {
    SectionMap::const_iterator s = m_sections->find(UpperName(section).View());
    if (s == m_sections->end()) return NULL;
    KeyMap::const_iterator k = s->second.find(UpperName(key).View());
    return k == s->second.end() ? NULL : &k->second;
}

UINT CINIFile::GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int def) const {
    const std::wstring* value = Find(section, key);
    if (m_recorder) Record(section, key, IntLookup, def, NULL, value != NULL);
    if (!value || value->empty()) return (UINT)def;
    // Base 0 follows the prefix: "0x10" gives 16 and "010" gives 8. Text that does not start with
    // a number gives 0, not the default.
    return (UINT)wcstol(value->c_str(), NULL, 0);
}

DWORD CINIFile::GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* def,
                                         wchar_t* buffer, DWORD size) const {
    const std::wstring* value = Find(section, key);
    if (m_recorder) Record(section, key, StringLookup, 0, def, value != NULL);
    std::wstring result = value ? *value : std::wstring(def ? def : L"");
    // The terminator needs room too: five characters take a size of six. Otherwise the buffer is
    // left untouched.
    if (!buffer || result.size() >= size) {
        ZU_LOG_EVENT(L"");
        return 0;
    }
    memcpy(buffer, result.c_str(), (result.size() + 1) * sizeof(wchar_t));
    return (DWORD)result.size();
}
