// The gallery's window of the library's controls that the demo's pages do not show:
// statics, a group box, links, a picture, a picture link and a status bar with its
// progress, on the current skin's background.
#pragma once

#include <Orvale.h>
#include <vector>

class GalleryControls : public ZuSkinDialog {
public:
    GalleryControls();
    // A pop-up beside the owner in the current skin; destroy it with DestroyWindow.
    BOOL CreateBeside(CWnd* owner);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    void OnOK() override {}
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    HWND Child(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, const CRect& rect);
    void CreateControls();

    ZuStatic m_text, m_disabledText;
    CZuGroupBox m_group;
    ZuHyperLink m_link;
    ZuPicture m_picture;
    ZuPictureHyperLink m_pictureLink;
    ZuStatusBarCtrlEx m_statusBar;
    COLORREF m_textColor = 0;
    std::vector<BYTE> m_template;
};
