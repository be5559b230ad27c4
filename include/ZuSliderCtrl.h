// ZuSliderCtrl: a media-position slider over the standard trackbar (which keeps the
// range, the position, the keys and the drag): skinned track, elapsed bar, thumb,
// nine ticks and a "current / total" time read-out; a click moves the thumb there.
//
// Messages handled: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND (erases nothing),
// WM_LBUTTONDOWN, reflected NM_RELEASEDCAPTURE.
// Notifications sent to the owner, else the parent: WM_SLIDER_NOTIFY with
// (this, 0) after a click moved the position, and (1, NMHDR*) after the thumb was
// released.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

class MaskCache;

class ORVALE_API ZuSliderCtrl : public CSliderCtrl {
    DECLARE_DYNAMIC(ZuSliderCtrl)
public:
    ZuSliderCtrl();
    virtual ~ZuSliderCtrl();

    // TBM_SETPOS with a redraw, then a repaint.
    void SetPos(int pos);
    // The duration in seconds that the whole range stands for.
    void SetTimeRange(double seconds);
    double GetTimeRange() const { return m_dTimeRange; }
    // Bitmaps are borrowed; magenta (the mask colour) is transparent in each. Their
    // transparency is read at the first paint after they are set: a host that draws
    // into a bitmap it lent sets it again.
    void SetForegroundBitmap(CBitmap* bitmap);
    void SetBlockBitmap(CBitmap* bitmap);
    void SetBackgroundBitmap(CBitmap* bitmap);
    void SetGoneBitmap(CBitmap* bitmap);
    void SetBgColor(COLORREF colour);
    // The time text colour; 0 uses the text dark colour. No repaint.
    void SetTextColor(COLORREF colour) { m_crText = colour; }
    // A private copy of the font; NULL goes back to the inherited font.
    void SetTextFont(CFont* pFont);
    // The own font, else the parent's WM_GETFONTEX answer, else the window's font.
    CFont* GetFontEx() const;
    // The y of the time text, the track, the elapsed bar, the thumb and the ticks.
    void SetHPosition(int textTop, int trackTop, int goneTop, int thumbTop, int tickTop);
    void SetTextShowMode(int show) { m_nTextShowMode = show; }

    // Paints the slider for that range and position into the DC's client area.
    void Paint(CDC* pDC, const CRect& client, int min, int max, int pos);
    // The thumb's centre: 13 + (pos - min) / (max - min) x (width - 26); 13 for an
    // empty range.
    static int ThumbCentre(int width, int min, int max, int pos);
    // The position of a click at x, the inverse of ThumbCentre; min when the channel
    // has no width.
    static int PositionAt(int width, int min, int max, int x);
    // "current / total" for a position, hh:mm:ss each.
    CString TimeText(int min, int max, int pos) const;

    // Class-wide defaults, copied by each slider at construction (zero until set).
    static CBitmap* m_ClassBackgroundBm;  // held for the host; not read by the slider
    static COLORREF m_ClassDarkColor;
    static COLORREF m_ClassLightColor;
    static COLORREF m_ClassTextDarkColor;
    static COLORREF m_ClassTextLightColor;

    double m_dTimeRange;
    CBitmap* m_pForegroundBitmap;  // the track; borrowed
    CBitmap* m_pBlockBitmap;       // the thumb; borrowed
    CBitmap* m_pBackgroundBitmap;  // borrowed
    CBitmap* m_pGoneBitmap;        // the elapsed bar; borrowed
    COLORREF m_crLight;            // kept; not painted
    COLORREF m_crDark;             // groove, drawn thumb and ticks
    COLORREF m_crTextLight;        // kept; not painted
    COLORREF m_crTextDark;
    COLORREF m_crBackground;
    COLORREF m_crText;  // 0: the text dark colour
    COLORREF m_crMask;
    CFont* m_pFont;  // owned: copy of the SetTextFont font
    int m_nTextTop;
    int m_nTrackTop;
    int m_nGoneTop;
    int m_nThumbTop;
    int m_nTickTop;
    int m_nTextShowMode;
    MaskCache* m_pMasks;  // owned: the bitmaps' transparency, cleared when one is set

protected:
    void PreSubclassWindow() override;
    void DoPaint(CDC* pDC);
    void DrawTrack(CDC* pDC, int width, int height, CPen& dark);
    void DrawTimeText(CDC* pDC, int width, int min, int max, int pos);
    void DrawGone(CDC* pDC, int centre);
    void DrawThumb(CDC* pDC, int centre, int height, CPen& dark);
    void DrawTicks(CDC* pDC, int width, CPen& dark);
    // Sends WM_SLIDER_NOTIFY to the slider's owner, else to its parent, when live.
    static void NotifyOwner(HWND slider, WPARAM wParam, LPARAM lParam);
    // "hh:mm:ss"; the hours are not limited to two digits.
    static CString ToTime(int seconds);

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnReleasedCapture(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    friend class ZuSliderCtrlEx;  // shares ToTime and NotifyOwner
    ZuSliderCtrl(const ZuSliderCtrl&) = delete;
    ZuSliderCtrl& operator=(const ZuSliderCtrl&) = delete;
};
