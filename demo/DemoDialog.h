// The demo host's main window: a skinned dialog with title bar and menu bar whose
// skin and language menus switch both at run time, and the content panel.
#pragma once

#include "DemoPanel.h"

class DemoDialog : public ZuSkinDialog {
public:
    DemoDialog();

    BOOL CreateMain();
    // Picks a language or a skin by its position in the lists.
    void SelectLanguage(int index);
    void SelectSkin(int index);
    // The current skin's folder name and the language, for screenshot names.
    CString CurrentNames() const;

    int LoadSkin(const wchar_t* skinFolder) override;
    void RefreshLanguage() override;
    void PlaceChildren() override;
    DemoPanel& Panel() { return m_panel; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg void OnExit();
    afx_msg void OnRecent(UINT id);
    afx_msg void OnSkin(UINT id);
    afx_msg void OnLanguage(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void BuildSkinMenu();
    void BuildLanguageMenu();
    void UpdateMenus();
    CString SkinName();

    DemoPanel m_panel;
};
