// The demo's report-list page: a skinned window with a ZuListCtrl showing every cell
// kind (text with image, bold, colours, check box, combo, progress, edit, disabled row)
// and a tree column; it follows skin changes.
#pragma once

#include <Orvale.h>

class DemoListPage : public CWnd, public ZuSkinItem {
public:
    DemoListPage();
    ~DemoListPage() override;

    // Creates the page (once) beside the owner and fills the list.
    BOOL CreatePage(CWnd* owner);
    // Header colours, background strip and font from the current skin.
    int LoadSkin(const wchar_t* skinFolder) override;
    ZuListCtrl& List() { return m_list; }

    // The page of the demo: created on first use, shown next to the main window.
    static DemoListPage& Instance();

protected:
    afx_msg LRESULT OnGetFontEx(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void FillTree();
    void BuildImages();

    ZuListCtrl m_list;
    CImageList m_images;
    CImageList m_headerImages;
    CStringArray m_choices;
    CBitmap m_headerStrip;  // holds the skin manager's bitmap, detached before release
    CFont m_font;
};
