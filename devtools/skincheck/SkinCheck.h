// SkinCheck: what the library will do with a skin folder, reported as
// "file:line: error|warning|note: text" lines: the keys it reads and their values,
// unknown keys, missing or undecodable files, unreadable numbers, bitmaps whose
// sizes do not fit their use.
#pragma once

#include "CheckFinding.h"
#include "SkinReference.h"
#include <vector>

class SkinCheck {
public:
    // reference: borrowed, outlives the check.
    explicit SkinCheck(const SkinReference& reference);
    // Checks folder\skin.ini and the files the library opens in the folder.
    // buttonBitmaps: the host's button bitmaps in the folder (four frames down).
    void Check(const CString& folder, const std::vector<CString>& buttonBitmaps);

    const std::vector<CheckFinding>& Findings() const { return m_findings; }
    int Errors() const;

    // A line of skin.ini as the library's reader splits it.
    struct Line {
        int number;
        CString section;  // as written
        CString key;      // empty for a section line
        CString value;    // as the library returns it
    };
    // The section and key lines of the text, in file order.
    static std::vector<Line> ScanLines(const CString& text);

private:
    void Report(const CString& file, int line, bool error, const CString& text);
    void Note(const CString& file, int line, const CString& text);
    void CheckLine(const Line& line);
    void CheckNumber(const Line& line, const SkinReference::Key& key);
    // The bitmap's size when it exists and decodes; reported otherwise.
    bool CheckPicture(const CString& name, int line, bool required, SIZE& size);
    static bool Is24BitBmp(const CString& path);
    static bool DecodedSize(const CString& path, SIZE& size);
    void CheckFrames(const CString& name, int line, int across, int down, bool required);
    void CheckSplitters(const std::vector<Line>& lines);
    int LineOf(const std::vector<Line>& lines, const CString& section, const CString& key) const;

    const SkinReference& m_reference;
    CString m_folder, m_ini;
    std::vector<CheckFinding> m_findings;
};
