// An in-memory dialog template for tests and benchmarks: a caption, a font and
// controls of the predefined classes (0x80 button, 0x81 edit, 0x82 static, 0x85
// combo box), ready for CDialog::CreateIndirect.
#pragma once

#include <windows.h>
#include <wchar.h>
#include <vector>

class DialogTemplate {
public:
    DialogTemplate(const wchar_t* caption, DWORD style, DWORD exStyle = 0, short cx = 200, short cy = 120) {
        DLGTEMPLATE t = {};
        t.style = style | DS_SETFONT;
        t.dwExtendedStyle = exStyle;
        t.cx = cx;
        t.cy = cy;
        Put(&t, sizeof t);
        Word(0), Word(0);  // no menu, the default class
        Text(caption);
        Word(8);
        Text(L"MS Shell Dlg");
    }
    // Adds a visible child control; geometry in dialog units.
    void Add(WORD cls, WORD id, const wchar_t* text, DWORD style, short x, short y, short cx, short cy) {
        Align(4);
        DLGITEMTEMPLATE item = {};
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        Put(&item, sizeof item);
        Word(0xFFFF), Word(cls);
        Text(text);
        Word(0);
        ++m_items;
        reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit = (WORD)m_items;
    }
    int Count() const { return m_items; }
    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_bytes.data()); }

private:
    void Put(const void* p, size_t n) {
        const BYTE* b = static_cast<const BYTE*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    void Word(WORD w) { Put(&w, 2); }
    void Text(const wchar_t* s) { Put(s, (wcslen(s) + 1) * 2); }
    void Align(size_t n) {
        while (m_bytes.size() % n) m_bytes.push_back(0);
    }
    std::vector<BYTE> m_bytes;
    int m_items = 0;
};
