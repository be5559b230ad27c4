// The demo host's main window: its caption, texts and menu come from the current
// language, and its Language menu switches languages at run time.
#pragma once

#include <Orvale.h>

class DemoWindow {
public:
    BOOL Create(int nCmdShow);
    HWND Handle() const { return m_hwnd; }
    // Selects a language by its position in the language list and retranslates.
    void SelectLanguage(int index);
    void Retranslate();

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    void Paint(HDC dc);
    void BuildLanguageMenu();
    void TranslateMenuTexts();

    HWND m_hwnd = NULL;
    HMENU m_menu = NULL;
    HFONT m_font = NULL;
    HFONT m_titleFont = NULL;
};
