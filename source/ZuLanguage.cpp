// The language manager: .lang files, lookups by identifier and the miss report.
#include "ZuLanguage.h"
#include "ZuAppPref.h"
#include <algorithm>
#include <locale.h>
#include <stdlib.h>
#include <string>
#include <wctype.h>

const wchar_t ZuLanguage::LANGNAME[] = L"LANGNAME=";
const wchar_t ZuLanguage::CHARSETTAG[] = L"CHARSET=";
const wchar_t ZuLanguage::CODEPAGETAG[] = L"CODEPAGE=";
const wchar_t ZuLanguage::LANGTAG[] = L"LANGUAGE=";
const wchar_t ZuLanguage::SUBLANGTAG[] = L"SUBLANG=";
const wchar_t ZuLanguage::REVISIONTAG[] = L"REVISION=";
const wchar_t ZuLanguage::LANGCODETAG[] = L"LANGCODE=";
const wchar_t ZuLanguage::DEFAULT_LANG_SELECTION[] = L"english";
const wchar_t ZuLanguage::m_strLangFileExt[] = L".lang";

BOOL(WINAPI* ZuLanguage::s_pfnSetThreadLocale)(LCID) = SetThreadLocale;

namespace {

// Larger files are taken for damaged ones and treated as unreadable.
const size_t kMaxLanguageFileBytes = 256u << 20;

const wchar_t kFallbackLanguage[] = L"English";
const wchar_t kMissFileName[] = L"\\lang_miss.txt";
const DWORD kLocaleStringID = 0x63;

// The manager whose load has just finished, for the default loaded hook, which
// takes no arguments.
ZuLanguage* s_pLoadedLanguage = NULL;

struct LangTableRow {
    const wchar_t* region;
    DWORD langID;
    DWORD codePage;
    const wchar_t* charset;
    const wchar_t* country;
    const wchar_t* abbr;
};

const LangTableRow kLangTable[] = {
    {L"us", 1033, 1252, L"windows-1252", L"", L"enu"},
    {L"hongkong", 1028, 950, L"big5", L"hk", L"cht"},
    {L"taiwan", 1028, 950, L"big5", L"tw", L"cht"},
    {L"china", 2052, 936, L"gb2312", L"cn", L"chs"},
    {L"france", 1036, 1252, L"windows-1252", L"fr", L"fra"},
    {L"german", 1031, 1252, L"windows-1252", L"de", L"deu"},
    {L"italy", 1040, 1252, L"windows-1252", L"it", L"ita"},
    {L"japan", 1041, 932, L"shift_jis", L"jp", L"jpn"},
    {L"korea", 1042, 949, L"ks_c_5601-1987", L"kr", L"kor"},
    {L"spain", 3082, 1252, L"windows-1252", L"es", L"esn"},
    {L"russia", 1049, 1251, L"windows-1251", L"ru", L"rus"},
    {L"hungary", 1038, 1250, L"windows-1250", L"hu", L"hun"},
    {L"esthonia", 1061, 1250, L"windows-1250", L"ee", L"eti"},
    {L"greece", 1032, 1253, L"windows-1253", L"gr", L"ell"},
};

template <size_t N>
void CopyField(wchar_t (&field)[N], const wchar_t* text) {
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

// A name that could lead out of the "lang" folder is never handed to the file
// system; it is treated as a file that cannot be opened.
bool IsPlainLanguageName(const CString& name) {
    return name.FindOneOf(L"\\/:") < 0 && name.Find(L"..") < 0;
}

bool IsExistingFile(const CString& path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The whole file as 16-bit units; a dangling odd byte is dropped.
bool ReadFileUnits(const CString& path, std::vector<wchar_t>& units) {
    units.clear();
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              (ULONGLONG)size.QuadPart <= kMaxLanguageFileBytes;
    if (ok) {
        try {
            size_t bytes = (size_t)size.QuadPart;
            units.resize((bytes + 1) / 2);
            char* buffer = reinterpret_cast<char*>(units.data());
            size_t total = 0;
            DWORD got = 0;
            while (total < bytes && ReadFile(file, buffer + total, (DWORD)(bytes - total), &got, NULL) && got)
                total += got;
            units.resize(total / 2);
        } catch (const std::bad_alloc&) {
            units.clear();
            ok = false;
        }
    }
    CloseHandle(file);
    return ok;
}

// Calls onLine(text, length) for each line of the units; a line ends at a line
// feed (removed) and its text at the first NUL unit. Stops when onLine returns false.
template <class OnLine>
void ForEachLine(const wchar_t* p, const wchar_t* end, OnLine onLine) {
    while (p < end) {
        const wchar_t* lf = wmemchr(p, L'\n', end - p);
        const wchar_t* stop = lf ? lf : end;
        const wchar_t* nul = wmemchr(p, L'\0', stop - p);
        if (!onLine(p, (size_t)((nul ? nul : stop) - p))) return;
        p = lf ? lf + 1 : end;
    }
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Reads the identifier the way "%x" does: blanks skipped, an optional sign and
// "0x" prefix, digits up to the first other character. False without any digit.
bool ParseHexID(const wchar_t* p, const wchar_t* end, DWORD& value) {
    while (p < end && iswspace(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == L'+' || *p == L'-')) negative = *p++ == L'-';
    bool digits = false;
    if (end - p >= 2 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        digits = true;
        p += 2;
    }
    DWORD v = 0;
    for (int d; p < end && (d = HexDigit(*p)) >= 0; ++p) {
        v = v * 16 + (DWORD)d;
        digits = true;
    }
    value = negative ? (DWORD)(0u - v) : v;
    return digits;
}

bool StartsWith(const wchar_t* s, const wchar_t* tag, size_t& tagLength) {
    tagLength = wcslen(tag);
    return wcsncmp(s, tag, tagLength) == 0;
}

// Formats text with arg as its single "%s", when the text holds nothing but that
// one conversion and "%%" pairs; FALSE (text untouched) for anything else, so a
// translated text never reaches a printf-style formatter.
bool FormatSingleString(CString& text, const CString& arg) {
    std::wstring out;
    int conversions = 0;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        wchar_t c = text[i];
        if (c != L'%') {
            out += c;
            continue;
        }
        wchar_t next = i + 1 < n ? text[i + 1] : L'\0';
        if (next == L'%') {
            out += L'%';
        } else if (next == L's' && ++conversions == 1) {
            out += arg.GetString();
        } else {
            return false;
        }
        ++i;
    }
    text = CString(out);
    return true;
}

// The product name goes into the menu texts that name the product (about,
// help topics and the like).
void DefaultOnLanguageLoaded() {
    ZuLanguage* lang = s_pLoadedLanguage ? s_pLoadedLanguage : &g_language;
    static const UINT kProductMenuIDs[] = {0x2713, 0x8003, 0x8006};
    for (UINT id : kProductMenuIDs) {
        if (CString* text = lang->GetString(id, LST_MENU)) FormatSingleString(*text, g_pref.GetProductName());
    }
}

// The code page of the runtime's current character type ("German_Germany.1252");
// the ANSI code page when the locale names none (the "C" locale).
UINT RuntimeCodePage() {
    const wchar_t* name = _wsetlocale(LC_CTYPE, NULL);
    const wchar_t* dot = name ? wcsrchr(name, L'.') : NULL;
    if (!dot) return CP_ACP;
    if (_wcsicmp(dot + 1, L"OCP") == 0) return CP_OEMCP;
    wchar_t* end = NULL;
    unsigned long cp = wcstoul(dot + 1, &end, 10);
    if (end == dot + 1 || *end || !IsValidCodePage((UINT)cp)) return CP_ACP;
    return (UINT)cp;
}

// Characters the code page lacks become "?" rather than a look-alike, so the
// report shows what is missing.
std::string ToCodePage(const CString& text, UINT codePage) {
    std::string out;
    DWORD flags = codePage == CP_UTF8 || codePage == CP_UTF7 ? 0 : WC_NO_BEST_FIT_CHARS;
    int n = WideCharToMultiByte(codePage, flags, text, text.GetLength(), NULL, 0, NULL, NULL);
    if (n <= 0) {
        flags = 0;
        n = WideCharToMultiByte(codePage, flags, text, text.GetLength(), NULL, 0, NULL, NULL);
    }
    if (n <= 0) return out;
    out.resize(n);
    WideCharToMultiByte(codePage, flags, text, text.GetLength(), &out[0], n, NULL, NULL);
    return out;
}

// True when a non-empty line of the report occurs within the new line. An empty
// line occurs within every line and so proves nothing.
bool ReportHolds(const std::string& report, const std::string& line) {
    size_t p = 0;
    while (p < report.size()) {
        size_t lf = report.find('\n', p);
        size_t e = lf == std::string::npos ? report.size() : lf;
        size_t len = e - p;
        if (len && report[e - 1] == '\r') --len;
        if (len && line.find(report.data() + p, 0, len) != std::string::npos) return true;
        p = e + 1;
    }
    return false;
}

bool InRanges(const std::vector<std::pair<int, int> >& ranges, int id) {
    for (const auto& r : ranges)
        if (r.first <= id && id <= r.second) return true;
    return false;
}

}  // namespace

ZuLangElement::ZuLangElement() : m_dwID(0) {}
ZuLangElement::ZuLangElement(DWORD id, const CString& text) : m_dwID(id), m_strText(text) {}
ZuLangElement::ZuLangElement(const ZuLangElement& other) : m_dwID(other.m_dwID), m_strText(other.m_strText) {}
ZuLangElement& ZuLangElement::operator=(const ZuLangElement& other) {
    m_dwID = other.m_dwID;
    m_strText = other.m_strText;
    return *this;
}
ZuLangElement::ZuLangElement(ZuLangElement&& other) noexcept
    : m_dwID(other.m_dwID), m_strText(std::move(other.m_strText)) {}
ZuLangElement& ZuLangElement::operator=(ZuLangElement&& other) noexcept {
    m_dwID = other.m_dwID;
    m_strText = std::move(other.m_strText);
    return *this;
}
ZuLangElement::~ZuLangElement() {}

ZuLanguage::ZuLanguage()
    : m_strCurLanguage(DEFAULT_LANG_SELECTION),
      m_dwCodePage(1252),
      m_dwSubLanguage(1),
      m_dwLanguage(9),
      m_nHelpContentID(0),
      m_nHelpAboutID(0),
      m_dwCharSet(1),
      m_pfnOnLanguageLoaded(DefaultOnLanguageLoaded) {}

ZuLanguage::~ZuLanguage() {}

void ZuLanguage::Init(const CString& appDir, const CString& language) {
    m_strAppDir = appDir;
    m_vecLanguages.clear();
    SearchLanguageFiles();
    SetLanguage(language);
}

BOOL ZuLanguage::SetLanguage(const CString& language) {
    LoadLanguage(language, true);
    return TRUE;
}

void ZuLanguage::LoadLanguage(const CString& language, bool fallBackToEnglish) {
    ClearTables();
    m_strCurLanguage = DEFAULT_LANG_SELECTION;
    m_dwCharSet = 1;
    for (const CString& listed : m_vecLanguages) {
        if (listed.CompareNoCase(language) == 0) {
            m_strCurLanguage = language;
            break;
        }
    }
    if (ParseLanguageFile(language) || !fallBackToEnglish) return;
    // One attempt only: a missing English file must not lead back here.
    LoadLanguage(kFallbackLanguage, false);
    // So that the next start does not ask for the missing language again; a file
    // that is there but was not read (too large) keeps the user's choice.
    if (!IsPlainLanguageName(language) || !IsExistingFile(LanguageFilePath(language)))
        g_pref.PutString(L"language", m_strCurLanguage);
}

void ZuLanguage::ClearTables() {
    m_vecMenu.clear();
    m_vecString.clear();
    m_vecDialog.clear();
    m_indexMenu.clear();
    m_indexString.clear();
    m_indexDialog.clear();
}

CString ZuLanguage::LanguageFilePath(const CString& language) const {
    return m_strAppDir + L"\\lang\\" + language + m_strLangFileExt;
}

void ZuLanguage::SearchLanguageFiles() {
    CString pattern;
    pattern.Format(L"%s\\lang\\*%s", m_strAppDir.GetString(), m_strLangFileExt);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(pattern, &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // A folder named like a language file is no language.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            CString name(found.cFileName);
            m_vecLanguages.push_back(name.Left(name.GetLength() - 5));
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    std::sort(m_vecLanguages.begin(), m_vecLanguages.end());
}

BOOL ZuLanguage::ParseLanguageFile(const CString& language) {
    std::vector<wchar_t> units;
    if (!IsPlainLanguageName(language) || !ReadFileUnits(LanguageFilePath(language), units)) return FALSE;
    CString line;
    if (units.size() > 1) {
        // The first unit is the byte-order mark, skipped unexamined.
        ForEachLine(units.data() + 1, units.data() + units.size(), [&](const wchar_t* text, size_t length) {
            line.Empty();
            line.Append(text, (int)length);
            TranslateTab(line);
            ParseLine(line);
            return true;
        });
    }
    units.clear();

    _wsetlocale(LC_ALL, GetString(kLocaleStringID));
    // The sub-language goes into the high half-word (the sort field).
    s_pfnSetThreadLocale(MAKELONG(m_dwLanguage, m_dwSubLanguage));
    // Numbers are always written and read with a full stop, whatever the language.
    setlocale(LC_NUMERIC, "English");

    if (m_pfnOnLanguageLoaded) {
        ZuLanguage* previous = s_pLoadedLanguage;
        s_pLoadedLanguage = this;
        m_pfnOnLanguageLoaded();
        s_pLoadedLanguage = previous;
    }
    return TRUE;
}

void ZuLanguage::ParseLine(const CString& line) {
    const wchar_t* s = line.GetString();
    const size_t n = (size_t)line.GetLength();
    const wchar_t* hash = wmemchr(s, L'#', n);
    if (!hash) {
        size_t tag = 0;
        if (StartsWith(s, CODEPAGETAG, tag)) m_dwCodePage = (DWORD)_wtoi(s + tag);
        else if (StartsWith(s, LANGTAG, tag)) m_dwLanguage = (DWORD)_wtoi(s + tag);
        else if (StartsWith(s, SUBLANGTAG, tag)) m_dwSubLanguage = (DWORD)_wtoi(s + tag);
        else if (StartsWith(s, LANGCODETAG, tag)) m_strLangCode = CString(s + tag).Trim();
        else if (StartsWith(s, REVISIONTAG, tag)) {}  // read only by GetRevisionLevel
        else if (StartsWith(s, CHARSETTAG, tag)) m_dwCharSet = (DWORD)_wtoi(s + tag);
        else if (StartsWith(s, LANGNAME, tag)) m_strLanguageName = CString(s + tag).Trim();
        return;
    }

    const size_t open = (size_t)(hash - s);
    size_t start = open + 1;
    LANGUAGE_STRING_TYPE kind = LST_STRING;
    if (start < n && s[start] == L'M' && !wmemchr(s, L'M', open)) {
        kind = LST_MENU;
        ++start;
    } else if (start < n && s[start] == L'D' && !wmemchr(s, L'D', open)) {
        kind = LST_DIALOG;
        ++start;
    }
    const wchar_t* close = start < n ? wmemchr(s + start, L'#', n - start) : NULL;
    if (!close || close - s < 3) return;
    DWORD id = 0;
    if (!ParseHexID(s + start, close, id)) return;

    const wchar_t* quote = wmemchr(s, L'"', n);
    if (!quote) return;
    const wchar_t* endQuote = wmemchr(quote + 1, L'"', n - (size_t)(quote + 1 - s));
    if (!endQuote || endQuote - s < 3) return;
    AddEntry(kind, id, quote + 1, (size_t)(endQuote - quote - 1));
}

void ZuLanguage::AddEntry(LANGUAGE_STRING_TYPE kind, DWORD id, const wchar_t* text, size_t length) {
    EntryTable& table = kind == LST_MENU ? m_vecMenu : kind == LST_DIALOG ? m_vecDialog : m_vecString;
    EntryIndex& index = kind == LST_MENU ? m_indexMenu : kind == LST_DIALOG ? m_indexDialog : m_indexString;
    // Duplicates stay in the table; the index keeps pointing at the first.
    index.emplace(id, table.size());
    table.emplace_back();
    table.back().m_dwID = id;
    table.back().m_strText = CString(text, (int)length);
}

const ZuLangElement* ZuLanguage::FindEntry(LANGUAGE_STRING_TYPE kind, DWORD id) const {
    const EntryTable* table;
    const EntryIndex* index;
    switch (kind) {
    case LST_STRING: table = &m_vecString; index = &m_indexString; break;
    case LST_MENU: table = &m_vecMenu; index = &m_indexMenu; break;
    case LST_DIALOG: table = &m_vecDialog; index = &m_indexDialog; break;
    default: return NULL;
    }
    ptrdiff_t position = index->find(id);
    return position < 0 ? NULL : &(*table)[(size_t)position];
}

ZuLangElement* ZuLanguage::FindEntry(LANGUAGE_STRING_TYPE kind, DWORD id) {
    return const_cast<ZuLangElement*>(static_cast<const ZuLanguage*>(this)->FindEntry(kind, id));
}

void ZuLanguage::EntryIndex::clear() {
    m_slots.clear();
    m_count = 0;
}

size_t ZuLanguage::EntryIndex::SlotOf(DWORD id) const {
    // Fibonacci hashing spreads the near-sequential identifiers of a file.
    return (size_t)((id * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
}

void ZuLanguage::EntryIndex::emplace(DWORD id, size_t position) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    for (size_t i = SlotOf(id);; i = (i + 1) & (m_slots.size() - 1)) {
        Slot& slot = m_slots[i];
        if (!slot.position) {
            slot.id = id;
            slot.position = (DWORD)position + 1;
            ++m_count;
            return;
        }
        if (slot.id == id) return;
    }
}

ptrdiff_t ZuLanguage::EntryIndex::find(DWORD id) const {
    if (m_slots.empty()) return -1;
    for (size_t i = SlotOf(id);; i = (i + 1) & (m_slots.size() - 1)) {
        const Slot& slot = m_slots[i];
        if (!slot.position) return -1;
        if (slot.id == id) return (ptrdiff_t)slot.position - 1;
    }
}

void ZuLanguage::EntryIndex::Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0});
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.position) emplace(slot.id, slot.position - 1);
}

void ZuLanguage::TranslateTab(CString& text) {
    if (text.Find(L'\\') < 0) return;
    const int n = text.GetLength();
    wchar_t* s = text.GetBuffer();
    int out = 0;
    for (int i = 0; i < n; ++i) {
        wchar_t c = s[i];
        if (c == L'\\' && i + 1 < n) {
            wchar_t next = s[i + 1];
            wchar_t escaped = next == L't' ? L'\t' : next == L'n' ? L'\n' : next == L'r' ? L'\r' : 0;
            if (escaped) {
                c = escaped;
                ++i;
            }
        }
        s[out++] = c;
    }
    text.ReleaseBuffer(out);
}

void ZuLanguage::EncodeTab(CString& text) const {
    text.Replace(L"\t", L"\\t");
    text.Replace(L"\n", L"\\n");
    text.Replace(L"\r", L"\\r");
}

CString ZuLanguage::GetLanguage() const { return m_strCurLanguage; }
CString ZuLanguage::GetLanguageName() const { return m_strLanguageName; }
CString ZuLanguage::GetLangCode() const { return m_strLangCode; }
DWORD ZuLanguage::GetCodePage() const { return m_dwCodePage; }
DWORD ZuLanguage::GetCharSet() { return m_dwCharSet; }
DWORD ZuLanguage::GetNumLanguageStrings() const { return (DWORD)m_vecLanguages.size(); }

CString ZuLanguage::GetLanguageString(DWORD index) const {
    return index < m_vecLanguages.size() ? m_vecLanguages[index] : CString();
}

CString ZuLanguage::GetString(DWORD id) const {
    const ZuLangElement* entry = FindEntry(LST_STRING, id);
    if (entry && !entry->m_strText.IsEmpty()) return entry->m_strText;
    CString text;
    text.LoadString(id);
    ReportMissingID((int)id, text, LST_STRING);
    return text;
}

CString ZuLanguage::GetSubMenuItem(DWORD id) {
    const ZuLangElement* entry = FindEntry(LST_MENU, id);
    return entry ? entry->m_strText : CString();
}

CString ZuLanguage::GetDialogString(DWORD id) {
    const ZuLangElement* entry = FindEntry(LST_DIALOG, id);
    return entry ? entry->m_strText : CString();
}

CString ZuLanguage::GetMainMenuItem(DWORD menuId, DWORD piece) {
    CString s = GetSubMenuItem(menuId);
    int p = 0;
    for (DWORD i = 0; i < piece; ++i) {
        p = s.Find(L'#', p + 1);
        if (p < 0) return s;
    }
    int e = s.Find(L'#', p + 1);
    if (e < 0) e = s.GetLength();
    return e - p > 2 ? s.Mid(p + 1, e - p - 1) : s;
}

CString* ZuLanguage::GetString(UINT id, LANGUAGE_STRING_TYPE kind) {
    ZuLangElement* entry = FindEntry(kind, id);
    return entry ? &entry->m_strText : NULL;
}

BOOL ZuLanguage::SetLanguageString(UINT id, const wchar_t* text, LANGUAGE_STRING_TYPE kind) {
    ZuLangElement* entry = FindEntry(kind, id);
    if (!entry) return FALSE;
    entry->m_strText = text;
    return TRUE;
}

void ZuLanguage::SetFuncOnLanguageLoaded(void (*onLoaded)(void)) { m_pfnOnLanguageLoaded = onLoaded; }
void ZuLanguage::SetHelpContentID(UINT id) { m_nHelpContentID = id; }
void ZuLanguage::SetHelpAboutID(UINT id) { m_nHelpAboutID = id; }

void ZuLanguage::SetMissingIgnore(LANGUAGE_STRING_TYPE kind, UINT low, UINT high) {
    std::pair<int, int> range((int)low, (int)high);
    switch (kind) {
    case LST_MENU: m_vecIgnoreMenu.push_back(range); break;
    case LST_STRING: m_vecIgnoreString.push_back(range); break;
    case LST_DIALOG: m_vecIgnoreDialog.push_back(range); break;
    default: break;
    }
}

void ZuLanguage::ReportMissingID(int id, const CString& text, LANGUAGE_STRING_TYPE kind) const {
    CString line;
    const IgnoreRanges* ignore;
    switch (kind) {
    case LST_STRING: line.Format(L"#%04X# \"%s\"", id, text.GetString()); ignore = &m_vecIgnoreString; break;
    case LST_MENU: line.Format(L"#M%04X# \"%s\"", id, text.GetString()); ignore = &m_vecIgnoreMenu; break;
    case LST_DIALOG: line.Format(L"#D%08X# \"%s\"", id, text.GetString()); ignore = &m_vecIgnoreDialog; break;
    default: return;
    }
    if (InRanges(*ignore, id)) return;
    EncodeTab(line);
    // Whole lines are converted here: the runtime's text mode would drop the
    // rest of a line at its first character that the code page lacks.
    const std::string bytes = ToCodePage(line, RuntimeCodePage());

    CString path = g_pref.GetAppDir() + kMissFileName;
    HANDLE file = CreateFileW(path, GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    std::string report;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, NULL) && got) report.append(buffer, got);
    if (!ReportHolds(report, bytes)) {
        // A last line left without its line end (an edit by hand) is not joined.
        std::string out = !report.empty() && report.back() != '\n' ? "\r\n" : "";
        out += bytes;
        out += "\r\n";
        DWORD put = 0;
        WriteFile(file, out.data(), (DWORD)out.size(), &put, NULL);
    }
    CloseHandle(file);
}

CString ZuLanguage::GetRevisionLevel(const CString& language) {
    CString revision(L"0.0");
    std::vector<wchar_t> units;
    if (!IsPlainLanguageName(language) || !ReadFileUnits(LanguageFilePath(language), units)) return revision;
    CString line;
    ForEachLine(units.data(), units.data() + units.size(), [&](const wchar_t* text, size_t length) {
        line.Empty();
        line.Append(text, (int)length);
        TranslateTab(line);
        if (line.Find(REVISIONTAG) != 0) return true;
        int marker = line.Find(L",v ");
        int blank = marker < 0 ? -1 : line.Find(L' ', marker + 4);
        if (blank >= 0) revision = line.Mid(marker + 3, blank - marker - 3).Trim();
        return false;
    });
    return revision;
}

CString ZuLanguage::GetLangFilename(ZuLanguage& lang, const wchar_t* fileName, BOOL mustExist) {
    CString name(fileName);
    CString code = lang.GetLangCode();
    if (code.IsEmpty()) return name;
    int dot = name.ReverseFind(L'.');
    CString localised = dot >= 0 ? name.Left(dot) + L"_" + code + name.Mid(dot) : name + L"_" + code;
    if (mustExist) {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW(localised, &found);
        if (find == INVALID_HANDLE_VALUE) return name;
        FindClose(find);
    }
    return localised;
}

CString ZuLanguage::MakeLangString(ZuLanguage& lang, const wchar_t* text) {
    return CString(text) + L"_" + lang.GetLangCode();
}

BOOL ZuLanguage::GetLangTable(const wchar_t* region, tag_LangTable& row) {
    const LangTableRow* match = NULL;
    for (const LangTableRow& r : kLangTable) {
        if (region && _wcsicmp(region, r.region) == 0) {
            match = &r;
            break;
        }
    }
    const LangTableRow& source = match ? *match : kLangTable[0];
    CopyField(row.szRegion, source.region);
    row.dwLangID = source.langID;
    row.dwCodePage = source.codePage;
    CopyField(row.szCharset, source.charset);
    CopyField(row.szCountry, source.country);
    CopyField(row.szAbbr, source.abbr);
    return match != NULL;
}

CString ZuLanguage::AsciiToUnicode(const CStringA& text) {
    std::vector<wchar_t> buffer(text.GetLength() + 1, 0);
    int n = MultiByteToWideChar(m_dwCodePage, 0, text, -1, buffer.data(), (int)buffer.size());
    return n > 0 ? CString(buffer.data()) : CString();
}
