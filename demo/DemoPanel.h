// The content panel of the demo's main window: a child skinned dialog with the
// translated texts, two check boxes and two skinned buttons.
#pragma once

#include <Orvale.h>

class DemoPanel : public ZuSkinDialog {
public:
    DemoPanel();
    BOOL CreatePanel(CWnd* parent);
    // Reloads the panel's skin: background, buttons, check boxes, fonts and colours.
    int LoadSkin(const wchar_t* skinFolder) override;
    // Translates the panel again and rewrites the two lines the program writes itself.
    void RefreshLanguage() override;
    void UpdateStatusLines();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    ZuButton m_apply, m_close;
    ZuCheckBox m_sound, m_updates;
    CBitmap m_checkOn, m_checkOff;
    CFont m_titleFont;
    COLORREF m_textColor = 0, m_titleColor = 0;
};
