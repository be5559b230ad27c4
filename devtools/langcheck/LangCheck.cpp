// The language checker.
#include "LangCheck.h"
#include "FileBytes.h"
#include <algorithm>
#include <map>
#include <set>

namespace {

// Checks a language file by reading its entries once and running independent passes over them:
// encoding, duplicates, access keys, a reference language and a resource script. Each pass adds to
// m_findings through Report, and nothing here empties that list, so a second Check on the same
// object appends. Entries are matched by this pair, since the same number may occur under two
// types. Maps keyed by it sort by type, then identifier, which sets the order of the reference
// findings and of the text MissToLang builds.
typedef std::pair<int, DWORD> EntryKey;  // (type, id)

// The library's whole-file reader, with the size a language file may have.
bool ReadBytes(const CString& path, std::string& bytes) {
    // Every result but Ok becomes false, so callers can't tell why a read failed. The size limit
    // also holds for the resource scripts, headers and miss reports read through here.
    return ReadWholeFile(path, bytes, ZuLangFile::kMaxFileBytes) == FileRead::Ok;
}

// An empty code passes, as in the blank LANGCODE= line that MissToLang writes for the translator
// to fill.
bool IsShortCode(const CString& code) {
    if (code.GetLength() > 16) return false;
    for (int i = 0; i < code.GetLength(); ++i) {
        wchar_t c = code[i];
        if (!iswalnum(c) && c != L'-' && c != L'_') return false;
    }
    return true;
}

bool IsNumber(const CString& value) {
    // Trims a copy, so " 1252 " passes while an empty or blank value fails; a sign may stand only
    // in front.
    CString v(value);
    v.Trim();
    if (v.IsEmpty()) return false;
    for (int i = 0; i < v.GetLength(); ++i)
        if (!iswdigit(v[i]) && !(i == 0 && (v[i] == L'-' || v[i] == L'+'))) return false;
    return true;
}

// A resource script as text: UTF-16 with a mark, else UTF-8 (or plain 8-bit).
CString DecodeScript(const std::string& bytes) {
    // Skips the two mark bytes and halves the rest, so an odd last byte is dropped.
    if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE)
        return CString(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (int)((bytes.size() - 2) / 2));
    size_t skip = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // No strict flag is passed, so bytes that are not UTF-8 don't make the call fail; the ASCII
    // keywords and numbers of an 8-bit script still come through.
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + skip, (int)(bytes.size() - skip), NULL, 0);
    CString text;
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, bytes.data() + skip, (int)(bytes.size() - skip), text.GetBuffer(n), n);
        // The converted text has no terminator, because the source length was given; the length
        // must therefore be passed here.
        text.ReleaseBuffer(n);
    }
    return text;
}

std::vector<CString> SplitLines(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    // Runs one step past the last character so that a last line without a line feed is kept too.
    // "a\r\nb" gives "a" and "b"; empty text gives one empty line. No line is left out, so index +
    // 1 is the line number that CheckResourceScript reports.
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || text[i] == L'\n') {
            CString line = text.Mid(start, i - start);
            line.TrimRight(L"\r");
            lines.push_back(line);
            start = i + 1;
        }
    }
    return lines;
}

// The tokens of a resource-script line: words, numbers and quoted strings (kept
// with their quotes); commas and blanks separate.
std::vector<CString> Tokens(const CString& line) {
    std::vector<CString> tokens;
    int i = 0, n = line.GetLength();
    while (i < n) {
        wchar_t c = line[i];
        if (c == L' ' || c == L'\t' || c == L',') { ++i; continue; }
        // A comment is seen only where a token would start, so "//" inside quotes or in the middle
        // of a word stays part of that token.
        if (c == L'/' && i + 1 < n && line[i + 1] == L'/') break;
        int start = i;
        if (c == L'"') {
            for (++i; i < n; ++i) {
                if (line[i] == L'"') {
                    // A doubled quote is an escaped one and doesn't end the string: LTEXT "a,
                    // ""b""",100 gives three tokens, the second with its comma and all its quotes.
                    // A string that is never closed runs to the end of the line.
                    if (i + 1 < n && line[i + 1] == L'"') { ++i; continue; }
                    ++i;
                    break;
                }
            }
        } else {
            while (i < n && line[i] != L' ' && line[i] != L'\t' && line[i] != L',') ++i;
        }
        tokens.push_back(line.Mid(start, i - start));
    }
    return tokens;
}

}  // namespace

int LangCheck::Errors() const {
    return (int)std::count_if(m_findings.begin(), m_findings.end(), [](const LangFinding& f) { return f.error; });
}

void LangCheck::Report(const CString& file, int line, bool error, const CString& text) {
    // The note flag keeps its default of false, so these findings print as errors or warnings.
    m_findings.push_back({file, line, error, text});
}

// Spells an identifier as a .lang file does, so that a translator can search for it. The widths
// are minimums: control 0x64 of dialog 0x68 gives #D00680064#, and a menu identifier above 0xFFFF
// simply gets more than four digits.
CString LangCheck::EntryName(LANGUAGE_STRING_TYPE type, DWORD id) {
    CString name;
    if (type == LST_MENU) name.Format(L"#M%04X#", id);
    else if (type == LST_DIALOG) name.Format(L"#D%08X#", id);
    else name.Format(L"#%04X#", id);
    return name;
}

// Walks from each "%" over flags, width, precision and length letters to the letter that ends the
// conversion: "%5.2f of %d%%" gives "%5.2f" and "%d". A blank counts as a flag, so "100% sure"
// yields "% s". A "%" with no letter after those characters adds nothing.
std::vector<CString> LangCheck::Conversions(const CString& text) {
    std::vector<CString> found;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != L'%') continue;
        int j = i + 1;
        // Steps over both signs; otherwise the second "%" of "%%d" would start a conversion.
        if (j < text.GetLength() && text[j] == L'%') { i = j; continue; }
        while (j < text.GetLength() && wcschr(L"-+ #0123456789.*lhIL", text[j])) ++j;
        if (j < text.GetLength() && iswalpha(text[j])) {
            found.push_back(text.Mid(i, j - i + 1));
            i = j;
        }
    }
    return found;
}

std::vector<wchar_t> LangCheck::AccessKeys(const CString& text) {
    std::vector<wchar_t> keys;
    // Stops one short of the end, so a trailing "&" names no key. "Save && E&xit" gives only X, as
    // the doubled sign is skipped whole.
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') { ++i; continue; }
        keys.push_back((wchar_t)towupper(text[i + 1]));
    }
    return keys;
}

// Replaces the caller's entries with those ZuLangFile finds and keeps duplicates, which Check
// reports. With reportLines false the malformed and header lines pass silently, but an unreadable
// file is still reported.
BOOL LangCheck::ReadEntries(const CString& file, std::vector<Entry>& entries, bool reportLines) {
    entries.clear();
    BOOL read = ZuLangFile::Read(file, [&](const ZuLangFile::Line& line) {
        if (line.kind == ZuLangFile::Line::Entry) {
            entries.push_back({line.type, line.id, line.entryText, line.number});
        } else if (reportLines && line.kind == ZuLangFile::Line::Malformed) {
            Report(file, line.number, true, L"this line holds \"#\" but adds no entry (identifier or quoted text malformed)");
        } else if (reportLines && line.kind == ZuLangFile::Line::Header) {
            CString value(line.value);
            value.Trim();
            if (line.tag == ZuLanguage::LANGCODETAG && !IsShortCode(value))
                Report(file, line.number, true, L"LANGCODE= must be a short code of letters, digits, '-' and '_'");
            bool numeric = line.tag == ZuLanguage::CODEPAGETAG || line.tag == ZuLanguage::LANGTAG ||
                           line.tag == ZuLanguage::SUBLANGTAG || line.tag == ZuLanguage::CHARSETTAG;
            if (numeric && !IsNumber(value))
                Report(file, line.number, true, CString(line.tag) + L" needs a decimal number, not \"" + value + L"\"");
        }
        // Goes on after a bad line, so one run reports all of them.
        return true;
    });
    if (!read) Report(file, 0, true, L"cannot be read");
    return read;
}

// Works on the raw bytes, because by the time entries are parsed the mark and broken units can no
// longer be seen. The tests don't stop at the first finding.
void LangCheck::CheckEncoding(const CString& file) {
    std::string bytes;
    if (!ReadBytes(file, bytes)) return;  // reported by ReadEntries
    if (bytes.size() < 2 || (unsigned char)bytes[0] != 0xFF || (unsigned char)bytes[1] != 0xFE)
        Report(file, 1, true, L"not UTF-16 little-endian with a byte-order mark: the first character is lost");
    if (bytes.size() % 2)
        Report(file, 0, true, L"odd number of bytes: the file is not UTF-16 text");
    const wchar_t* units = reinterpret_cast<const wchar_t*>(bytes.data());
    size_t count = bytes.size() / 2;
    int line = 1;
    for (size_t i = 0; i < count; ++i) {
        wchar_t c = units[i];
        // Counted before the tests below, so a finding carries the number of the line its
        // character is on.
        if (c == L'\n') ++line;
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A valid pair such as D83D DE00 is consumed whole; otherwise its second half would be
            // reported as a lone low surrogate. After a lone high one the next unit is examined on
            // its own.
            if (i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) { ++i; continue; }
            Report(file, line, true, L"broken UTF-16: a lone high surrogate");
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            Report(file, line, true, L"broken UTF-16: a lone low surrogate");
        } else if (c == 0 && i > 0) {
            Report(file, line, true, L"a NUL character: the rest of the line is ignored");
        }
    }
}

void LangCheck::CheckAgainstReference(const CString& file, const std::vector<Entry>& entries,
                                      const CString& reference) {
    std::vector<Entry> refEntries;
    // A separate checker reads the reference, so its own findings are thrown away with it and only
    // the message below reaches the user.
    LangCheck refCheck;
    if (!refCheck.ReadEntries(reference, refEntries, false)) {
        Report(reference, 0, true, L"the reference cannot be read");
        return;
    }
    std::map<EntryKey, const Entry*> mine, theirs;
    // emplace keeps the first of two entries with the same key, in line with the duplicate warning
    // in Check. The maps point into the two vectors, which must not change while the maps are in
    // use.
    for (const Entry& e : entries) mine.emplace(EntryKey(e.type, e.id), &e);
    for (const Entry& e : refEntries) theirs.emplace(EntryKey(e.type, e.id), &e);
    for (const auto& r : theirs) {
        auto m = mine.find(r.first);
        if (m == mine.end()) {
            Report(file, 0, false, EntryName(r.second->type, r.second->id) + L" is missing (reference: \"" +
                                       r.second->text + L"\")");
            continue;
        }
        std::vector<CString> want = Conversions(r.second->text), got = Conversions(m->second->text);
        // Order and exact spelling both count, since printf takes its arguments by position: "%s
        // %d" against "%d %s" is an error, and so is "%d" against "%5d".
        if (want != got) {
            CString w, g;
            for (const CString& c : want) w += c + L" ";
            for (const CString& c : got) g += c + L" ";
            Report(file, m->second->line, true,
                   EntryName(m->second->type, m->second->id) + L" has the conversions [" + g.Trim() +
                       L"] where the reference has [" + w.Trim() + L"]");
        }
    }
    // The opposite direction: entries that only the checked file has. They are warnings, as are
    // missing ones; only differing conversions are errors in this pass.
    for (const auto& m : mine)
        if (!theirs.count(m.first))
            Report(file, m.second->line, false,
                   EntryName(m.second->type, m.second->id) + L" is not in the reference (stale?)");
}

void LangCheck::CheckAccessKeys(const CString& file, const std::vector<Entry>& entries) {
    // A dialog's controls share the keys of the dialog; a top-level menu entry's
    // names share theirs.
    std::map<DWORD, std::map<wchar_t, const Entry*>> dialogs;
    for (const Entry& e : entries) {
        // The high word is the dialog and the low word the control, so 0x00680064 is control 0x64
        // of dialog 0x68. A low word of 0 is the caption, which is left out of the comparison.
        if (e.type == LST_DIALOG && (e.id & 0xFFFF) != 0) {
            for (wchar_t key : AccessKeys(e.text)) {
                auto& keys = dialogs[e.id >> 16];
                auto found = keys.find(key);
                // The first user of a key stays in the map, so a third control with the same key
                // is also reported against the first.
                if (found == keys.end()) keys.emplace(key, &e);
                else if (found->second != &e) {
                    CString text;
                    text.Format(L"%s uses the access key &%c that %s already uses in dialog %04X",
                                EntryName(e.type, e.id).GetString(), key,
                                EntryName(found->second->type, found->second->id).GetString(), e.id >> 16);
                    Report(file, e.line, false, text);
                }
            }
        } else if (e.type == LST_MENU && e.text.Left(1) == L"#") {
            std::vector<wchar_t> keys = AccessKeys(e.text);
            std::set<wchar_t> seen;
            for (wchar_t key : keys) {
                // insert tells whether the key is new; each repetition within the entry gives one
                // warning.
                if (seen.insert(key).second) continue;
                CString text;
                text.Format(L"%s uses the access key &%c twice", EntryName(e.type, e.id).GetString(), key);
                Report(file, e.line, false, text);
            }
        }
    }
}

// Looks for texts of the host's script that the language file lacks. It first collects the numeric
// symbols, then walks the script line by line, tracking the dialog or menu it is in, and works out
// for each text the key its translation would have. All gaps are warnings; only an unreadable
// script is an error.
void LangCheck::CheckResourceScript(const CString& file, const std::vector<Entry>& entries, const CString& rcFile) {
    std::string bytes;
    if (!ReadBytes(rcFile, bytes)) {
        Report(rcFile, 0, true, L"cannot be read");
        return;
    }
    std::vector<CString> lines = SplitLines(DecodeScript(bytes));
    // Symbols from #define lines of the script and of the headers it includes from
    // its own folder.
    std::map<CString, long> symbols;
    // ReverseFind gives -1 when there is no separator, so a bare file name yields an empty folder
    // and headers are then opened relative to the current directory.
    CString folder = rcFile.Left(std::max(rcFile.ReverseFind(L'\\'), rcFile.ReverseFind(L'/')) + 1);
    auto readDefines = [&](const std::vector<CString>& text) {
        for (const CString& raw : text) {
            std::vector<CString> t = Tokens(raw);
            // Base 0 reads both 0x0068 and 104. A later definition replaces an earlier one.
            if (t.size() >= 3 && t[0] == L"#define") symbols[t[1]] = wcstol(t[2], NULL, 0);
        }
    };
    for (const CString& raw : lines) {
        std::vector<CString> t = Tokens(raw);
        // Only quoted names are followed, not <...> ones, and includes inside those headers
        // aren't. A header that can't be read is passed over without a finding.
        if (t.size() >= 2 && t[0] == L"#include" && t[1].Left(1) == L"\"") {
            std::string header;
            if (ReadBytes(folder + t[1].Mid(1, t[1].GetLength() - 2), header))
                readDefines(SplitLines(DecodeScript(header)));
        }
    }
    // Read after the headers, so the script's own definitions win.
    readDefines(lines);
    // Turns a number or symbol into its value. False means the token is unknown, and the callers
    // then skip that statement rather than report a wrong key. The stock names serve only when the
    // script and its headers don't define them.
    auto value = [&](const CString& token, long& v) {
        if (token.IsEmpty()) return false;
        if (iswdigit(token[0]) || token[0] == L'-') {
            v = wcstol(token, NULL, 0);
            return true;
        }
        auto found = symbols.find(token);
        if (found == symbols.end()) {
            static const std::map<CString, long> stock = {{L"IDOK", 1}, {L"IDCANCEL", 2}, {L"IDABORT", 3},
                                                          {L"IDRETRY", 4}, {L"IDIGNORE", 5}, {L"IDYES", 6},
                                                          {L"IDNO", 7}, {L"IDCLOSE", 8}, {L"IDHELP", 9},
                                                          {L"IDC_STATIC", -1}};
            auto s = stock.find(token);
            if (s == stock.end()) return false;
            v = s->second;
            return true;
        }
        v = found->second;
        return true;
    };
    std::set<EntryKey> covered;
    for (const Entry& e : entries) covered.insert(EntryKey(e.type, e.id));
    auto require = [&](int line, LANGUAGE_STRING_TYPE type, DWORD id, const CString& what) {
        if (covered.count(EntryKey(type, id))) return;
        // The main dialog fills these menu items itself (skins and languages).
        if (type == LST_MENU && id >= 10950 && id <= 11200) return;
        Report(rcFile, line, false, what + L" has no entry " + EntryName(type, id) + L" in " + file);
    };

    // The state of the walk: depth counts open BEGIN or "{" blocks, topItems the entries of a
    // menu's top row, and popups the nested popups met so far in the whole menu.
    enum { None, Dialog, Menu } block = None;
    long resource = 0;
    CString resourceName;
    int depth = 0, popups = 0, topItems = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<CString> t = Tokens(lines[i]);
        if (t.empty()) continue;
        int line = (int)i + 1;
        CString head = t[0];
        head.MakeUpper();
        // Resource headers are recognized only outside all blocks. A resource named by a string or
        // an unknown symbol has no value, so it doesn't open a block here.
        if (depth == 0 && t.size() >= 2) {
            CString kind = t[1];
            kind.MakeUpper();
            long id = 0;
            if ((kind == L"DIALOG" || kind == L"DIALOGEX") && value(t[0], id)) {
                block = Dialog;
                // Cut to 16 bits because it becomes the high word of the keys below.
                resource = id & 0xFFFF;
                resourceName = t[0];
                continue;
            }
            if ((kind == L"MENU" || kind == L"MENUEX") && value(t[0], id)) {
                block = Menu;
                resource = id & 0xFFFF;
                resourceName = t[0];
                popups = 0;
                topItems = 0;
                continue;
            }
        }
        // CAPTION stands between the dialog's header and its BEGIN, hence depth 0. Its key has a
        // low word of 0: dialog 0x68 needs #D00680000#.
        if (block == Dialog && depth == 0 && head == L"CAPTION" && t.size() >= 2 && t[1] != L"\"\"") {
            require(line, LST_DIALOG, (DWORD)resource << 16, L"the caption of dialog " + resourceName);
            continue;
        }
        if (head == L"BEGIN" || head == L"{") { ++depth; continue; }
        if (head == L"END" || head == L"}") {
            if (depth > 0 && --depth == 0) {
                // The whole top row shares one entry under the menu's own identifier, so it is
                // asked for once, at the closing line, when it is known that the row has items.
                if (block == Menu && topItems) require(line, LST_MENU, (DWORD)resource, L"the top level of menu " + resourceName);
                block = None;
            }
            continue;
        }
        if (block == Dialog && depth == 1) {
            // CONTROL "text", id, ...; LTEXT/PUSHBUTTON... "text", id; EDITTEXT id, ...
            size_t at = t.size() > 1 && t[1].Left(1) == L"\"" ? 2 : 1;
            long id = 0;
            if (at >= t.size() || !value(t[at], id)) continue;
            // The signed 16-bit cast makes 0x8001 into -32767 and leaves IDC_STATIC at -1, so the
            // test below drops both the controls numbered from 0x8000 up and the static ones.
            short control = (short)id;
            if (control < 1 || head == L"EDITTEXT" || head == L"ICON") continue;
            if (at == 1 || t[1] == L"\"\"") continue;  // no text to translate
            // Identifiers 1 to 99 are looked up as program strings common to all dialogs: IDOK
            // needs #0001# wherever it appears. From 100 up the key includes the dialog.
            if (control <= 99) require(line, LST_STRING, (DWORD)control, L"control " + t[at]);
            else require(line, LST_DIALOG, ((DWORD)resource << 16) + (DWORD)(control & 0xFFFF), L"control " + t[at]);
        } else if (block == Menu && depth >= 1) {
            if (head == L"POPUP") {
                if (depth == 1) ++topItems;
                else require(line, LST_MENU, ((DWORD)resource << 16) + (DWORD)popups, L"popup " + t[1]);
                // Raised after its use above, so nested popups are numbered from 0 in script
                // order, across the whole menu: in menu 0x7D0 the first is 0x07D00000 and the
                // second 0x07D00001. Top-level popups take no number.
                if (depth > 1) ++popups;
            } else if (head == L"MENUITEM") {
                if (depth == 1) ++topItems;
                long id = 0;
                // A separator has no text, and an item in the top row is covered by the shared
                // entry; the rest are looked up by command identifier alone, without the menu's.
                if (t.size() >= 3 && t[1].CompareNoCase(L"SEPARATOR") != 0 && value(t[2], id) && depth > 1)
                    require(line, LST_MENU, (DWORD)id, L"menu item " + t[2]);
            }
        }
    }
}

void LangCheck::Check(const CString& file, const CString& reference, const CString& rcFile) {
    // Comes before parsing, so encoding findings appear even when ReadEntries fails and ends the
    // check.
    CheckEncoding(file);
    std::vector<Entry> entries;
    if (!ReadEntries(file, entries, true)) return;
    std::map<EntryKey, const Entry*> first;
    for (const Entry& e : entries) {
        // On a duplicate, emplace leaves the map as it is and returns the earlier entry, whose
        // line goes into the message.
        auto found = first.emplace(EntryKey(e.type, e.id), &e);
        if (found.second) continue;
        CString text;
        text.Format(L"%s is given twice; line %d, the first, is the one used", EntryName(e.type, e.id).GetString(),
                    found.first->second->line);
        Report(file, e.line, false, text);
    }
    CheckAccessKeys(file, entries);
    if (!reference.IsEmpty()) CheckAgainstReference(file, entries, reference);
    if (!rcFile.IsEmpty()) CheckResourceScript(file, entries, rcFile);
}

BOOL LangCheck::MissToLang(const CString& missFile, std::wstring& langText) {
    std::string bytes;
    if (!ReadBytes(missFile, bytes)) return FALSE;
    // The report is 8-bit text in the runtime locale's code page.
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    CString text;
    if (n > 0) {
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)bytes.size(), text.GetBuffer(n), n);
        text.ReleaseBuffer(n);
    }
    // Sorts the report and drops repeats in one go; the first line seen for a key is the one kept.
    std::map<EntryKey, CString> entries;
    for (CString line : SplitLines(text)) {
        ZuLangFile::Line parsed;
        CString unescaped(line);
        // Only the copy is unescaped, for classification; the line itself is stored as it was, so
        // its escapes reach the new language file intact.
        ZuLangFile::Unescape(unescaped);
        ZuLangFile::Classify(unescaped, parsed);
        if (parsed.kind == ZuLangFile::Line::Entry) entries.emplace(EntryKey(parsed.type, parsed.id), line);
    }
    // The mark must stay the first character: the command-line tool skips exactly one when
    // printing and writes the string unchanged to a file.
    langText.assign(1, L'\xFEFF');
    langText += L"LANGNAME=\r\nCODEPAGE=1252\r\nLANGCODE=\r\n";
    static const wchar_t* const titles[] = {L"\r\n; Program strings\r\n", L"\r\n; Menus\r\n", L"\r\n; Dialogs\r\n"};
    int kind = -1;
    for (const auto& e : entries) {
        // Starting from -1 makes the first group print its title too. The type is the index into
        // titles, so the types must be numbered 0 to 2 in that array's order; a type without
        // entries gets no title.
        if (e.first.first != kind) langText += titles[kind = e.first.first];
        langText += e.second.GetString();
        langText += L"\r\n";
    }
    return TRUE;
}
