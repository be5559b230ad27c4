// The skin author's reference, read from its markdown tables.
#include "SkinReference.h"

namespace {

// Bytes are measured first, then converted into a buffer of that size. Empty input gives an empty
// string.
CString FromUtf8(const std::string& bytes) {
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    CString text;
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), text.GetBuffer(n), n);
        text.ReleaseBuffer(n);
    }
    return text;
}

// The cells of a "| a | b |" line, trimmed, without their backticks.
std::vector<CString> Cells(CString line) {
    std::vector<CString> cells;
    line.Trim();
    // Lines that do not start with a bar, such as headings and prose, give no cells, and ParseRow
    // then ignores them.
    if (line.GetLength() < 2 || line[0] != L'|') return cells;
    line = line.Mid(1);
    int bar;
    // Each bar closes a cell, so text after the last bar is dropped: "| a | b |" gives "a" and
    // "b". There is no escape for a bar inside a cell.
    while ((bar = line.Find(L'|')) >= 0) {
        CString cell = line.Left(bar);
        cell.Remove(L'`');
        cell.Trim();
        cells.push_back(cell);
        line = line.Mid(bar + 1);
    }
    return cells;
}

bool TypeOf(const CString& word, SkinReference::ValueType& type) {
    static const struct {
        const wchar_t* name;
        SkinReference::ValueType type;
    } kTypes[] = {{L"integer", SkinReference::Integer}, {L"colour", SkinReference::Colour},
                  {L"text", SkinReference::Text},       {L"font", SkinReference::Font},
                  {L"bitmap", SkinReference::Bitmap}};
    for (const auto& t : kTypes)
        if (word.CompareNoCase(t.name) == 0) {
            type = t.type;
            return true;
        }
    return false;
}

// "4 x 3" (across x down), or "-" for a picture of any size.
bool FramesOf(const CString& cell, int& across, int& down) {
    across = down = 0;
    if (cell == L"-") return true;
    // Both counts must be positive, because the checker divides by them. Header text and a rule
    // such as "---" fail to scan, which keeps those rows out of the file list.
    return swscanf(cell, L"%d x %d", &across, &down) == 2 && across > 0 && down > 0;
}

}  // namespace

// Replaces whatever was parsed before, so pointers from FindKey do not outlast a new call. Success
// depends on the keys alone: a text with only file rows returns FALSE.
BOOL SkinReference::Parse(const std::string& markdown) {
    m_keys.clear();
    m_files.clear();
    CString text = FromUtf8(markdown);
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0) end = text.GetLength();
        ParseRow(Cells(text.Mid(start, end - start)));
        start = end + 1;
    }
    return !m_keys.empty();
}

void SkinReference::ParseRow(const std::vector<CString>& cells) {
    // The number of cells alone tells the tables apart: five make a key row, three a file row, and
    // other rows are ignored.
    if (cells.size() == 5) {
        Key key;
        if (!TypeOf(cells[2], key.type)) return;  // the header and its rule
        CString sections = cells[0];
        int pos = 0;
        // Tokenize splits at commas and at spaces, so "Main, Menu" gives two sections, and a
        // section name containing a space would be split too. An empty token ends the loop.
        for (CString s = sections.Tokenize(L", ", pos); !s.IsEmpty(); s = sections.Tokenize(L", ", pos))
            key.sections.push_back(s);
        key.name = cells[1];
        key.defaultValue = cells[3];
        m_keys.push_back(key);
    } else if (cells.size() == 3) {
        File file;
        if (!FramesOf(cells[1], file.across, file.down)) return;
        file.name = cells[0];
        m_files.push_back(file);
    }
}

BOOL SkinReference::LoadFromResource(HMODULE module, int id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : NULL;
    if (!bytes) return FALSE;
    // Resource data has no terminating zero to rely on, so its size is passed explicitly. The
    // string is a copy, and the locked resource needs no release.
    return Parse(std::string(bytes, SizeofResource(module, found)));
}

// A row naming the section wins at once, wherever it stands. A "*" row is only remembered and
// returned when no such row exists; among several, the last one counts. The pointer refers into
// m_keys.
const SkinReference::Key* SkinReference::FindKey(const CString& section, const CString& name) const {
    const Key* anyDialog = NULL;
    for (const Key& key : m_keys) {
        if (key.name.CompareNoCase(name) != 0) continue;
        for (const CString& s : key.sections) {
            if (s.CompareNoCase(section) == 0) return &key;
            if (s == L"*") anyDialog = &key;
        }
    }
    return anyDialog;
}

bool SkinReference::KnowsSection(const CString& section) const {
    for (const Key& key : m_keys)
        for (const CString& s : key.sections)
            if (s.CompareNoCase(section) == 0) return true;
    return false;
}
