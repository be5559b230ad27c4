// The demo's controls page: a skinned window with every progress bar, slider, edit,
// time control and the log view on the skin's background, and a balloon over the
// log view; it follows skin switches like the main window.
#pragma once

#include <Orvale.h>

class DemoControlsPage : public ZuSkinDialog {
public:
    DemoControlsPage();
    virtual ~DemoControlsPage();
    // A window of its own, owned by the main window and shown beside it.
    BOOL CreatePage(CWnd* owner);
    int LoadSkin(const wchar_t* skinFolder) override;
    // Brings the page and its balloon to the front, saves them as
    // "<folder>\controls-<skin>.png" and hides both again; the path written, or ""
    // on failure.
    CString WriteScreenshot(const CString& folder);
    // Hides the page and its balloon, out of the way of the main window's own
    // screen captures.
    void PutAway();
    // An empty template: a captionless skinned pop-up whose controls are made in code.
    static std::vector<BYTE> EmptyTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void PostNcDestroy() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // A skin bitmap lent by the skin manager, which deletes it itself.
    class SharedBitmap : public CBitmap {
    public:
        void Borrow(HBITMAP bitmap);
        ~SharedBitmap() { Detach(); }
    };
    void CreateControls();
    void Label(int id, const wchar_t* text, int x, int y);
    void MakeLookBitmaps(COLORREF accent, COLORREF text);
    void ApplyLook();
    void ShowBalloon();

    ZuProgressCtrl m_chunks, m_bitmapBar;
    ZuProgressCtrlEx m_capacity, m_status;
    ZuSliderCtrl m_slider;
    ZuSliderCtrlEx m_sliderEx;
    ZuEdit m_edit, m_roundEdit;
    ZuTimeEdit m_timeEdit;
    ZuTimerCtrl m_timer;
    ZuRichEditCtrl m_log;
    CBalloonHelp m_balloon;
    SharedBitmap m_background, m_menuBar, m_titleBar;
    CBitmap m_track, m_thumb, m_gone, m_trackSolid, m_thumbSolid, m_goneSolid;
    CBitmap m_warning, m_overflow, m_digits, m_digitMask;
    COLORREF m_textColor = 0, m_accentColor = 0, m_faceColor = 0;
    std::vector<BYTE> m_template;
};
