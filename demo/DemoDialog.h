// The demo host's main window: a dialog whose texts and menu are translated from
// the current language and whose background follows the current skin; its menus
// switch both at run time.
#pragma once

#include <Orvale.h>

class DemoDialog : public CDialog, public ZuSkinItem {
public:
    DemoDialog();
    virtual ~DemoDialog();

    BOOL CreateMain();
    // Picks a language or a skin by its position in the lists.
    void SelectLanguage(int index);
    void SelectSkin(int index);
    // The current skin's folder name and the language, for screenshot names.
    CString CurrentNames() const;

    int LoadSkin(const wchar_t* skinFolder) override;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnExit();
    afx_msg void OnSkin(UINT id);
    afx_msg void OnLanguage(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void Retranslate();
    void BuildSkinMenu();
    void BuildLanguageMenu();
    void UpdateStatusLines();

    CMenu m_menu;
    CFont m_titleFont;
    ZuSkinInfo m_skin;
    int m_bgMode = 2;
    int m_hSplit = -1, m_vSplit = -1;
    COLORREF m_bgColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_titleColor = 0;
};
