// The .lang grammar.
#include "ZuLangFile.h"
#include "ZuLanguage.h"
#include <vector>
#include <wctype.h>

namespace {

// The whole file as 16-bit units; a dangling odd byte is dropped.
bool ReadFileUnits(const wchar_t* path, std::vector<wchar_t>& units) {
    units.clear();
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              (ULONGLONG)size.QuadPart <= ZuLangFile::kMaxFileBytes;
    if (ok) {
        try {
            size_t bytes = (size_t)size.QuadPart;
            // An odd size needs room for its last byte: 7 bytes are read into 4 units, and the
            // resize after the loop keeps 3.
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
        // The prefix counts as a digit, so 0x alone reads as zero.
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

// The header tags in the order they are tried.
const wchar_t* const kTags[] = {ZuLanguage::CODEPAGETAG, ZuLanguage::LANGTAG,  ZuLanguage::SUBLANGTAG,
                                ZuLanguage::LANGCODETAG, ZuLanguage::REVISIONTAG, ZuLanguage::CHARSETTAG,
                                ZuLanguage::LANGNAME};

void ClassifyHeader(const wchar_t* s, ZuLangFile::Line& line) {
    for (const wchar_t* tag : kTags) {
        size_t length = wcslen(tag);
        if (wcsncmp(s, tag, length) == 0) {
            line.kind = ZuLangFile::Line::Header;
            // The pointer itself is stored, not a copy, because ZuLanguage::ParseLine tells the
            // tags apart by address. Each tag ends in =, so none is the start of another and their
            // order does not change the result.
            line.tag = tag;
            line.value = s + length;
            return;
        }
    }
    line.kind = ZuLangFile::Line::Note;
}

}  // namespace

// A line #M2713# "About" becomes an entry: M makes it a menu text, the digits up to the next #
// give 0x2713, and the first pair of quotes gives About. A line without # is a header or a note.
// One with # that lacks a needed part stays malformed, with the default type and identifier.
void ZuLangFile::Classify(const CString& text, Line& line) {
    line.text = text;
    line.tag = nullptr;
    line.value.Empty();
    line.entryText.Empty();
    line.type = LST_STRING;
    line.id = 0;
    const wchar_t* s = text.GetString();
    const size_t n = (size_t)text.GetLength();
    const wchar_t* hash = wmemchr(s, L'#', n);
    if (!hash) return ClassifyHeader(s, line);

    line.kind = Line::Malformed;
    const size_t open = (size_t)(hash - s);
    size_t start = open + 1;
    // D is a hexadecimal digit too, so #D12# is dialog entry 0x12, while string 0xD12 has to be
    // written #0D12#.
    LANGUAGE_STRING_TYPE type = LST_STRING;
    // The kind letter counts only when it is the first of its letter on the line.
    if (start < n && s[start] == L'M' && !wmemchr(s, L'M', open)) {
        type = LST_MENU;
        ++start;
    } else if (start < n && s[start] == L'D' && !wmemchr(s, L'D', open)) {
        type = LST_DIALOG;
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
    line.kind = Line::Entry;
    line.type = type;
    line.id = id;
    line.entryText = CString(quote + 1, (int)(endQuote - quote - 1));
}

BOOL ZuLangFile::Read(const wchar_t* path, const std::function<bool(const Line&)>& onLine, BOOL keepFirstUnit) {
    std::vector<wchar_t> units;
    if (!path || !ReadFileUnits(path, units)) return FALSE;
    // The first unit is the place of the byte-order mark and is dropped without a look, unless the
    // caller asks to keep it.
    const wchar_t* p = units.data() + (keepFirstUnit || units.empty() ? 0 : 1);
    const wchar_t* end = units.data() + units.size();
    Line line;
    CString text;
    while (p < end) {
        // A carriage return before the line feed stays in the text; ParseLine trims it from names,
        // and _wtoi stops at it.
        const wchar_t* lf = wmemchr(p, L'\n', (size_t)(end - p));
        const wchar_t* stop = lf ? lf : end;
        const wchar_t* nul = wmemchr(p, L'\0', (size_t)(stop - p));
        text.Empty();
        text.Append(p, (int)((nul ? nul : stop) - p));
        // Escapes are resolved before the line is classified, so entry texts already hold real
        // tabs and line ends.
        Unescape(text);
        ++line.number;
        Classify(text, line);
        // Stopping early is no failure, so Read still returns TRUE. The same Line object serves
        // every call, and the callback must copy what it wants to keep.
        if (!onLine(line)) break;
        p = lf ? lf + 1 : end;
    }
    return TRUE;
}

void ZuLangFile::Unescape(CString& text) {
    if (text.Find(L'\\') < 0) return;
    const int n = text.GetLength();
    // The text shrinks in place: out never passes i, so no unread character is overwritten. The
    // backslash of an unknown pair is kept, and a doubled backslash is no escape: \\n gives a
    // backslash and a line feed.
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

void ZuLangFile::Escape(CString& text) {
    text.Replace(L"\t", L"\\t");
    text.Replace(L"\n", L"\\n");
    text.Replace(L"\r", L"\\r");
}
