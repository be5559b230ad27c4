// The skin checker's rules.
#include "SkinCheck.h"
#include <algorithm>
#include <map>
#include <string>

namespace {

// Accepts the space and the range 9 to 13 (tab, line feed, vertical tab, form feed, carriage
// return), the same set that ScanLines trims from lines, keys and values.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// 8-bit text in the current code page, as the library's reader takes skin.ini.
bool ReadText(const CString& path, CString& text) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    std::string bytes;
    // The cap of 64 << 20 (67,108,864 bytes) keeps the later casts of the size to DWORD and int
    // exact. A bigger file counts as unreadable.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (64 << 20);
    if (ok) {
        bytes.resize((size_t)size.QuadPart);
        DWORD got = 0;
        // An empty file succeeds without a read, since there is no first byte to point at. A short
        // read fails, so half a file is never checked as if it were whole.
        ok = bytes.empty() || (ReadFile(file, &bytes[0], (DWORD)bytes.size(), &got, NULL) && got == bytes.size());
    }
    CloseHandle(file);
    if (!ok) return false;
    // The first call only measures and the second converts. Because the source length is explicit,
    // n counts no terminator, so ReleaseBuffer needs n to set the string's length.
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    text.Empty();
    if (n > 0) {
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)bytes.size(), text.GetBuffer(n), n);
        text.ReleaseBuffer(n);
    }
    return true;
}

// A name the library joins to the skin folder: no way out of it.
bool StaysInFolder(const CString& name) {
    // A leading slash or backslash would make the name absolute, and a colon could name a drive,
    // so both are refused, as is an empty name.
    if (name.IsEmpty() || name[0] == L'\\' || name[0] == L'/' || name.Find(L':') >= 0) return false;
    // The added backslashes let one search find a ".." part at the start, middle or end: ".."
    // becomes "\..\" and is refused, while "a..b" passes. "sub/../x.bmp" is refused too, although
    // it would end up back in the folder.
    CString padded = L"\\" + name + L"\\";
    padded.Replace(L'/', L'\\');
    return padded.Find(L"\\..\\") < 0;
}

const wchar_t* TypeName(SkinReference::ValueType type) {
    switch (type) {
        case SkinReference::Integer: return L"integer";
        case SkinReference::Colour: return L"colour";
        case SkinReference::Font: return L"font";
        case SkinReference::Bitmap: return L"bitmap";
        default: return L"text";
    }
}

}  // namespace

SkinCheck::SkinCheck(const SkinReference& reference) : m_reference(reference) {}

int SkinCheck::Errors() const {
    // Notes are left out, and warnings carry error == false, so only real errors are counted.
    return (int)std::count_if(m_findings.begin(), m_findings.end(),
                              [](const CheckFinding& f) { return f.error && !f.note; });
}

void SkinCheck::Report(const CString& file, int line, bool error, const CString& text) {
    m_findings.push_back({file, line, error, text});
}

void SkinCheck::Note(const CString& file, int line, const CString& text) {
    // Report appends the finding, so back() on the next line is the one just added. A note is
    // stored as a non-error with its flag set.
    Report(file, line, false, text);
    m_findings.back().note = true;
}

// Carries the current section from line to line. Every physical line is counted, including blank
// lines and comments, so the reported numbers match an editor's, starting at 1.
std::vector<SkinCheck::Line> SkinCheck::ScanLines(const CString& text) {
    std::vector<Line> lines;
    CString section;
    int number = 0, start = 0;
    while (start < text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0) end = text.GetLength();
        CString raw = text.Mid(start, end - start);
        start = end + 1;
        ++number;
        raw.Trim(L" \t\r\n\v\f");
        if (raw.IsEmpty() || raw[0] == L'#' || raw[0] == L';') continue;
        int open = raw.Find(L'[');
        // A bracket anywhere makes this a section line, even after an equals sign: "a=[b]" opens
        // section b and gives no key.
        if (open >= 0) {
            int close = raw.Find(L']');
            // Needs at least one character between the brackets. "[]" has open 0 and close 1, and
            // 1 < 2 skips it; a missing "]" gives -1 and is skipped as well. The previous section
            // then stays in force.
            if (close < open + 2) continue;
            section = raw.Mid(open + 1, close - open - 1);
            lines.push_back({number, section, CString(), CString()});
            continue;
        }
        int eq = raw.Find(L'=');
        // Key lines ahead of the first section belong nowhere and are dropped.
        if (eq < 0 || section.IsEmpty()) continue;
        CString key = raw.Left(eq), value = raw.Mid(eq + 1);
        key.Trim(L" \t\r\n\v\f");
        value.Trim(L" \t\r\n\v\f");
        if (key.IsEmpty()) continue;
        int n = value.GetLength();
        // Strips one matching pair of quotes, after the trim, so blanks inside the quotes survive.
        // A lone quote character (n is 1) or a mismatched pair is kept as written.
        if (n > 1 && value[0] == value[n - 1] && (value[0] == L'"' || value[0] == L'\''))
            value = value.Mid(1, n - 2);
        lines.push_back({number, section, key, value});
    }
    return lines;
}

// Nothing else is checked when skin.ini cannot be read. Otherwise the findings come in a fixed
// order: the missing name, each line in turn, the splitters, the reference's files, then the
// button bitmaps.
void SkinCheck::Check(const CString& folder, const std::vector<CString>& buttonBitmaps) {
    m_folder = folder;
    m_folder.TrimRight(L"\\/");
    m_ini = m_folder + L"\\skin.ini";
    CString text;
    if (!ReadText(m_ini, text)) {
        Report(m_ini, 0, true, L"cannot be read: the library does not load a skin without it");
        return;
    }
    std::vector<Line> lines = ScanLines(text);
    // LineOf returns 0 for "not found", which cannot clash with a real line because numbering
    // starts at 1. The test is for presence only, so an empty Name passes here.
    if (LineOf(lines, L"Main", L"Name") == 0)
        Report(m_ini, 0, true, L"[Main] Name is missing: the skin is not listed");
    std::map<CString, int> seen;  // "SECTION\nKEY" -> first line
    for (const Line& line : lines) {
        CheckLine(line);
        if (line.key.IsEmpty()) continue;
        // A line feed cannot occur in a section or key, since the text was split at it, so two
        // different pairs cannot give the same id. Upper case makes the comparison ignore case.
        CString id = line.section + L"\n" + line.key;
        id.MakeUpper();
        // emplace leaves an existing entry alone, so a third occurrence still refers to the line
        // of the first.
        auto first = seen.emplace(id, line.number);
        if (!first.second) {
            CString text;
            text.Format(L"%s is given again (first on line %d): the library uses this later value",
                        line.key.GetString(), first.first->second);
            Report(m_ini, line.number, false, text);
        }
    }
    CheckSplitters(lines);
    // The reference's files are optional: a missing one is passed over silently, while one that
    // exists must decode. Button bitmaps were asked for by name, so their absence is an error.
    for (const SkinReference::File& file : m_reference.Files())
        CheckFrames(file.name, 0, file.across, file.down, false);
    for (const CString& button : buttonBitmaps) CheckFrames(button, 0, 1, 4, true);
}

void SkinCheck::CheckLine(const Line& line) {
    if (line.key.IsEmpty()) {
        if (!m_reference.KnowsSection(line.section))
            Report(m_ini, line.number, false,
                   L"[" + line.section + L"] is not a section the library names: it is read only as a host "
                   L"dialog's or control's own section");
        return;
    }
    const SkinReference::Key* key = m_reference.FindKey(line.section, line.key);
    if (!key) {
        Report(m_ini, line.number, false,
               L"unknown key " + line.key + L" in [" + line.section + L"]: the library never reads it (a typo?)");
        return;
    }
    // The note comes before the value checks, so each known key is listed even when a warning or
    // error about it follows.
    Note(m_ini, line.number,
         L"[" + line.section + L"] " + key->name + L" = " + line.value + L" (" + TypeName(key->type) + L")");
    if (line.value.IsEmpty()) {
        Report(m_ini, line.number, false, line.key + L" is empty: the library uses its default " + key->defaultValue);
        return;
    }
    if (key->type == SkinReference::Integer || key->type == SkinReference::Colour) CheckNumber(line, *key);
    if (key->type == SkinReference::Bitmap) {
        SIZE size;
        // The order matters: the 24-bit test opens the file only after CheckPicture has accepted
        // the name and decoded the picture, so a bad file gets one error, not two.
        if (CheckPicture(line.value, line.number, true, size) && key->name.Left(6).CompareNoCase(L"Region") == 0 &&
            !Is24BitBmp(m_folder + L"\\" + line.value))
            Report(m_ini, line.number, true, line.value + L" is no 24-bit .bmp: the library shapes corners only from those");
    }
}

bool SkinCheck::Is24BitBmp(const CString& path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    // 30 bytes reach just past the bit count: the file header takes 14, and biBitCount lies 14
    // bytes into the info header, at offset 28, low byte first. A shorter file fails the test.
    BYTE header[30] = {0};
    DWORD got = 0;
    bool read = ReadFile(file, header, sizeof header, &got, NULL) && got == sizeof header;
    CloseHandle(file);
    // The file header's "BM", then biBitCount in the info header.
    return read && header[0] == 'B' && header[1] == 'M' && header[28] == 24 && header[29] == 0;
}

void SkinCheck::CheckNumber(const Line& line, const SkinReference::Key& key) {
    wchar_t* end = NULL;
    // wcstol does not clear errno on success, so an old ERANGE would otherwise be taken for this
    // value's.
    errno = 0;
    // Base 0 takes the notation from the prefix: "0x10" is 16, "010" is octal 8 and "10" is ten.
    // For "12px" end stops at the "p", which is reported as not a number.
    wcstol(line.value, &end, 0);
    while (end && IsBlank(*end)) ++end;
    if (end == line.value.GetString() || (end && *end)) {
        Report(m_ini, line.number, true,
               L"\"" + line.value + L"\" is not a number: the library reads " + key.name + L" as the digits it starts with");
    } else if (errno == ERANGE) {
        Report(m_ini, line.number, true, L"\"" + line.value + L"\" is out of the 32-bit range");
    }
}

// Fills size only when it returns true, so callers must test the result first. A bad name or
// missing file is reported against skin.ini, a failed decode against the picture itself.
bool SkinCheck::CheckPicture(const CString& name, int line, bool required, SIZE& size) {
    if (!StaysInFolder(name)) {
        Report(m_ini, line, true, L"\"" + name + L"\" leads out of the skin folder: the library refuses it");
        return false;
    }
    CString path = m_folder + L"\\" + name;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        if (required) Report(m_ini, line, true, name + L" is missing");
        return false;
    }
    if (!DecodedSize(path, size)) {
        Report(path, 0, true, L"cannot be decoded by the library");
        return false;
    }
    return true;
}

bool SkinCheck::DecodedSize(const CString& path, SIZE& size) {
    // Decoding goes through the skin manager itself. The handle stays the manager's, so it must
    // not be deleted here.
    HBITMAP bitmap = g_skinMgr.GetSkinBitmap(path);  // owned by the skin manager
    BITMAP info;
    if (!bitmap || GetObjectW(bitmap, sizeof info, &info) != sizeof info) return false;
    size.cx = info.bmWidth;
    size.cy = info.bmHeight;
    return true;
}

void SkinCheck::CheckFrames(const CString& name, int line, int across, int down, bool required) {
    SIZE size;
    // An across of 0 means any size is allowed, and leaving here also prevents a division by zero
    // below. The picture has been checked for decoding by then.
    if (!CheckPicture(name, line, required, size) || across == 0) return;
    // Both remainders must be zero. A 20x30 button with 1 across and 4 down leaves 30 % 4 = 2 and
    // is reported.
    if (size.cx % across == 0 && size.cy % down == 0) return;
    CString text;
    text.Format(L"%dx%d does not split into %d x %d frames (%d across, %d down)", (int)size.cx, (int)size.cy,
                across, down, across, down);
    Report(m_folder + L"\\" + name, 0, false, text);
}

// A picture drawn in nine parts is cut at the row BgHSplitter and the column
// BgVSplitter (negative: counted from the far edge): beyond the picture there is
// nothing to cut.
void SkinCheck::CheckSplitters(const std::vector<Line>& lines) {
    static const struct {
        const wchar_t* splitter;
        bool row;
    } kSplitters[] = {{L"BgHSplitter", true}, {L"BgVSplitter", false}};
    for (const Line& line : lines) {
        for (const auto& s : kSplitters) {
            if (line.key.CompareNoCase(s.splitter) != 0) continue;
            CString picture;
            // Background is looked for first, and TitleBarImage counts only when the section gives
            // no Background value.
            for (const wchar_t* key : {L"Background", L"TitleBarImage"})
                for (const Line& other : lines)
                    if (picture.IsEmpty() && other.section.CompareNoCase(line.section) == 0 &&
                        other.key.CompareNoCase(key) == 0)
                        picture = other.value;
            if (picture.IsEmpty() && line.section.CompareNoCase(L"Menu") == 0) picture = L"menubar.bmp";
            SIZE size;
            // A missing or broken picture is reported where it is named.
            if (picture.IsEmpty() || !StaysInFolder(picture) || !DecodedSize(m_folder + L"\\" + picture, size))
                continue;
            // The sign only tells which edge to count from, so the distance alone is compared.
            // With a picture 16 pixels high, BgHSplitter=-20 gives 20 > 16 and a warning; 16
            // itself passes.
            int value = abs((int)wcstol(line.value, NULL, 0));
            int extent = s.row ? size.cy : size.cx;
            if (value > extent) {
                CString text;
                text.Format(L"%s=%d is larger than %s (%d pixels %s)", line.key.GetString(), value,
                            picture.GetString(), extent, s.row ? L"high" : L"wide");
                Report(m_ini, line.number, false, text);
            }
        }
    }
}

int SkinCheck::LineOf(const std::vector<Line>& lines, const CString& section, const CString& key) const {
    for (const Line& line : lines)
        if (line.section.CompareNoCase(section) == 0 && line.key.CompareNoCase(key) == 0) return line.number;
    return 0;
}
