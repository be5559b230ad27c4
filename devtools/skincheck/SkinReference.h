// SkinReference: the skin.ini keys and skin files the library reads, as listed in
// the skin author's reference (docs/skin-reference.md): its tables, parsed.
#pragma once

#include <Orvale.h>
#include <string>
#include <vector>

class SkinReference {
public:
    enum ValueType { Integer, Colour, Text, Font, Bitmap };
    struct Key {
        std::vector<CString> sections;  // "*": any dialog's own section
        CString name;
        ValueType type;
        CString defaultValue;
    };
    struct File {
        CString name;
        int across;  // frames side by side, 0 when the size is free
        int down;    // frames one under the other, 0 when free
    };

    // Reads the tables of the markdown text (UTF-8): rows of "| `Section` | `Key` |
    // type | default | use |" and "| `file` | frames | use |". FALSE when none is found.
    BOOL Parse(const std::string& markdown);
    // The reference built into the program (a resource of the module).
    BOOL LoadFromResource(HMODULE module, int id);

    // The key as the library reads it in that section (names ignore case), or NULL.
    const Key* FindKey(const CString& section, const CString& name) const;
    // True when some key names the section itself ("*" does not count).
    bool KnowsSection(const CString& section) const;
    const std::vector<Key>& Keys() const { return m_keys; }
    const std::vector<File>& Files() const { return m_files; }

private:
    void ParseRow(const std::vector<CString>& cells);

    std::vector<Key> m_keys;
    std::vector<File> m_files;
};
