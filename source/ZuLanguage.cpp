// The language manager: .lang files, lookups by identifier and the miss report.
#include "ZuLanguage.h"
#include "ZuAppPref.h"
#include "ZuLangFile.h"
#include "ContentPath.h"
#include <algorithm>
#include <locale.h>
#include <stdlib.h>
#include <string>
#include <wctype.h>

// Loads one .lang file at a time into three tables (strings, menus, dialogs) and answers lookups
// by identifier. Init stores the folder, lists the language files and calls SetLanguage, so it has
// to come first: paths and the list depend on it. LoadLanguage empties the tables, and
// ParseLanguageFile sends each line through ParseLine, which sets a header field or calls
// AddEntry; then the locale is set and the loaded hook runs. Lookups go through FindEntry, where a
// hash index gives the position in the table. A missing string comes from the resources and is
// noted by ReportMissingID.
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

const wchar_t kFallbackLanguage[] = L"English";
const wchar_t kMissFileName[] = L"\\lang_miss.txt";
// The text of this string names the locale that ParseLanguageFile passes to _wsetlocale once the
// file is read.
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

// GetLangTable falls back to the first row for an unknown region, so that row must stay first.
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
    // wcsncpy writes no terminator when the text fills the space, so the last element is set by
    // hand.
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

// The code goes into file names, so anything but a short code is taken as none.
CString LangCodeOrNone(const CString& code) { return ContentPath::IsLangCode(code) ? code : CString(); }

// A name that is no plain file name (one that could lead out of the "lang" folder,
// name a device or lose its extension) never reaches the file system; it acts as a
// file that cannot be opened.
bool IsPlainLanguageFileName(const CString& language) { return ContentPath::IsPlainName(language); }

bool IsExistingFile(const CString& path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Formats text with arg as its single "%s", when the text holds nothing but that
// one conversion and "%%" pairs; FALSE (text untouched) for anything else, so a
// translated text never reaches a printf-style formatter.
bool FormatSingleString(CString& text, const CString& arg) {
    // Built aside, so text changes only on success. About %s with X gives About X, and 100%% gives
    // 100%. A %d, a second %s or a lone % at the end gives false. A text with no conversion also
    // counts as a success.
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
        // GetString with a kind returns the table's own text, so the formatting changes the entry
        // itself.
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
    // Some code pages refuse the flag and the call fails; the second try goes without it. An empty
    // text yields 0 both times and comes back empty.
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
        // The line end is not compared, since the new line arrives without one.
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
// noexcept lets a growing vector move its entries instead of copying each text.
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
    // Cleared so that a second Init does not list each file twice. The list must be filled before
    // SetLanguage, which looks the language up in it.
    m_vecLanguages.clear();
    SearchLanguageFiles();
    SetLanguage(language);
}

BOOL ZuLanguage::SetLanguage(const CString& language) {
    // A missing file does not show in the return value; GetLanguage tells which language is in
    // use.
    LoadLanguage(language, true);
    return TRUE;
}

// For a language whose file cannot be read it loads English instead, and it stores the resulting
// name as the preference if the file is missing. Clearing the tables first makes pointers from
// GetString(id, kind) invalid. m_strCurLanguage takes the requested name when the folder list
// holds it in any letter case, and otherwise stays at the default.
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
    if (!IsPlainLanguageFileName(language) || !IsExistingFile(LanguageFilePath(language)))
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
            // Cuts off .lang, which is five characters.
            name = name.Left(name.GetLength() - 5);
            if (IsPlainLanguageFileName(name)) m_vecLanguages.push_back(name);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    // GetLanguageString's index counts in this order, which would otherwise depend on the file
    // system.
    std::sort(m_vecLanguages.begin(), m_vecLanguages.end());
}

BOOL ZuLanguage::ParseLanguageFile(const CString& language) {
    if (!IsPlainLanguageFileName(language)) return FALSE;
    BOOL read = ZuLangFile::Read(LanguageFilePath(language), [this](const ZuLangFile::Line& line) {
        ParseLine(line);
        return true;
    });
    if (!read) return FALSE;

    // LC_ALL goes first because it also sets LC_NUMERIC, which is then set to English further
    // down. GetString works here because the entries are already in; if the string is absent, it
    // reports the miss and returns the resource text.
    _wsetlocale(LC_ALL, GetString(kLocaleStringID));
    // The sub-language goes into the high half-word (the sort field).
    s_pfnSetThreadLocale(MAKELONG(m_dwLanguage, m_dwSubLanguage));
    // Numbers are always written and read with a full stop, whatever the language.
    setlocale(LC_NUMERIC, "English");

    if (m_pfnOnLanguageLoaded) {
        // Saved and restored, so that a hook which loads another language leaves the outer load's
        // manager in place.
        ZuLanguage* previous = s_pLoadedLanguage;
        s_pLoadedLanguage = this;
        m_pfnOnLanguageLoaded();
        s_pLoadedLanguage = previous;
    }
    return TRUE;
}

void ZuLanguage::ParseLine(const ZuLangFile::Line& line) {
    if (line.kind == ZuLangFile::Line::Entry) {
        AddEntry(line.type, line.id, line.entryText);
        return;
    }
    if (line.kind != ZuLangFile::Line::Header) return;
    const CString& value = line.value;
    // The tags are compared as pointers: ZuLangFile stores the address of the very same arrays.
    // _wtoi gives 0 for a value that does not start with a number.
    if (line.tag == CODEPAGETAG) m_dwCodePage = (DWORD)_wtoi(value);
    else if (line.tag == LANGTAG) m_dwLanguage = (DWORD)_wtoi(value);
    else if (line.tag == SUBLANGTAG) m_dwSubLanguage = (DWORD)_wtoi(value);
    else if (line.tag == LANGCODETAG) m_strLangCode = LangCodeOrNone(CString(value).Trim());
    else if (line.tag == CHARSETTAG) m_dwCharSet = (DWORD)_wtoi(value);
    else if (line.tag == LANGNAME) m_strLanguageName = CString(value).Trim();
    // REVISIONTAG: read only by GetRevisionLevel.
}

void ZuLanguage::AddEntry(LANGUAGE_STRING_TYPE kind, DWORD id, const CString& text) {
    EntryTable& table = kind == LST_MENU ? m_vecMenu : kind == LST_DIALOG ? m_vecDialog : m_vecString;
    EntryIndex& index = kind == LST_MENU ? m_indexMenu : kind == LST_DIALOG ? m_indexDialog : m_indexString;
    // Duplicates stay in the table; the index keeps pointing at the first.
    index.emplace(id, table.size());
    table.emplace_back();
    table.back().m_dwID = id;
    table.back().m_strText = text;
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
    // The pointer goes into a vector, so adding an entry or loading a language can make it
    // invalid.
    return position < 0 ? NULL : &(*table)[(size_t)position];
}

ZuLangElement* ZuLanguage::FindEntry(LANGUAGE_STRING_TYPE kind, DWORD id) {
    return const_cast<ZuLangElement*>(static_cast<const ZuLanguage*>(this)->FindEntry(kind, id));
}

void ZuLanguage::EntryIndex::clear() {
    m_slots.clear();
    m_count = 0;
}

// The mask works because the slot count is a power of two: 64 at first, then doubled by Grow. With
// 64 slots, identifier 1 hashes to 0x9E3779B9 and lands in slot 57, identifier 2 to 0x3C6EF372 and
// lands in slot 50.
size_t ZuLanguage::EntryIndex::SlotOf(DWORD id) const {
    // Fibonacci hashing spreads the near-sequential identifiers of a file.
    return (size_t)((id * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
}

void ZuLanguage::EntryIndex::emplace(DWORD id, size_t position) {
    // At most half the slots are ever in use, so the probing loops here and in find always meet a
    // free slot or the identifier and end. With 64 slots the 33rd identifier gives 66 > 64 and
    // doubles them; with none, the first call makes 64.
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    for (size_t i = SlotOf(id);; i = (i + 1) & (m_slots.size() - 1)) {
        Slot& slot = m_slots[i];
        if (!slot.position) {
            slot.id = id;
            // The position is stored plus one, so that 0 can mark a free slot; the first table
            // entry is stored as 1.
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
        // Single entries are never removed, so a free slot ends the run of possible places for the
        // identifier.
        if (!slot.position) return -1;
        if (slot.id == id) return (ptrdiff_t)slot.position - 1;
    }
}

void ZuLanguage::EntryIndex::Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0});
    // emplace counts the entries again. They fill at most a quarter of the new slots, so no
    // further Grow starts from inside this loop.
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.position) emplace(slot.id, slot.position - 1);
}

void ZuLanguage::TranslateTab(CString& text) { ZuLangFile::Unescape(text); }

void ZuLanguage::EncodeTab(CString& text) const { ZuLangFile::Escape(text); }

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
    // An entry with empty text counts as missing, like no entry at all: the text then comes from
    // the program's resources and is reported.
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

// Picks one piece of a text such as #File#Edit#View, counting from 0. Piece 1 starts after the #
// at position 5 and ends before the one at 10, which gives Edit; piece 2 runs to the end. Piece 0
// takes position 0 as its #, so the text must begin with one. A number past the last piece, or a
// piece shorter than two characters, returns the whole text.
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
    // Ranges add up over calls and survive a change of language, since ClearTables leaves them
    // alone.
    std::pair<int, int> range((int)low, (int)high);
    switch (kind) {
    case LST_MENU: m_vecIgnoreMenu.push_back(range); break;
    case LST_STRING: m_vecIgnoreString.push_back(range); break;
    case LST_DIALOG: m_vecIgnoreDialog.push_back(range); break;
    default: break;
    }
}

// Writes the miss in the form of a .lang entry: string 0x63 with the text abc becomes #0063#
// "abc". An identifier in an ignored range, or a report file that cannot be opened, ends the call
// with nothing written.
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
    // Append access without general write access puts the write at the end of the file, wherever
    // reading left off; OPEN_ALWAYS creates the file on the first miss.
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
    if (!IsPlainLanguageFileName(language)) return revision;
    // Read without skipping the byte-order mark: the first line still holds it.
    ZuLangFile::Read(
        LanguageFilePath(language),
        [&](const ZuLangFile::Line& line) {
            // The first line that starts with REVISION= decides, and returning false stops the
            // reading. From REVISION=x.lang,v 1.7 abc the part between ,v and the next blank is
            // taken, which is 1.7; without the marker or the blank the result stays 0.0.
            if (line.text.Find(REVISIONTAG) != 0) return true;
            int marker = line.text.Find(L",v ");
            int blank = marker < 0 ? -1 : line.text.Find(L' ', marker + 4);
            if (blank >= 0) revision = line.text.Mid(marker + 3, blank - marker - 3).Trim();
            return false;
        },
        TRUE);
    return revision;
}

// With the code de, help.chm becomes help_de.chm and readme becomes readme_de. Without a code, or
// when mustExist is set and the file is not found, the name comes back unchanged.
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
    // The underscore is added even when the code is empty, unlike in GetLangFilename.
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
    // row is filled in either case; FALSE tells the caller that the first row stood in for a NULL
    // or unknown region.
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
    // The length -1 converts the terminator too, which is why the buffer has one unit more than
    // the text has bytes. The code page is the one a CODEPAGE= header sets, and a failed
    // conversion gives an empty string.
    int n = MultiByteToWideChar(m_dwCodePage, 0, text, -1, buffer.data(), (int)buffer.size());
    return n > 0 ? CString(buffer.data()) : CString();
}
