// ZuSliderCtrlEx: a lighter skinned slider over the standard trackbar: track, elapsed
// bar and thumb anchored to the bottom edge, a thumb for the disabled state and a
// chosen number of tick intervals; keys and drag are the trackbar's.
//
// Messages handled: WM_PAINT, WM_PRINTCLIENT. Notifications sent: none by itself;
// OnNMReleasedcapture, which is in no message map of this class, sends WM_SLIDER_NOTIFY
// (0, NMHDR*) to the owner, else the parent, when a derived class maps it to the
// reflected NM_RELEASEDCAPTURE.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

class ORVALE_API ZuSliderCtrlEx : public CSliderCtrl {
    DECLARE_DYNAMIC(ZuSliderCtrlEx)
public:
    ZuSliderCtrlEx();
    virtual ~ZuSliderCtrlEx();

    void SetPos(int pos);
    void SetTimeRange(double seconds);
    double GetTimeRange() const { return m_dTimeRange; }
    // Bitmaps are borrowed and drawn without transparency.
    void SetForegroundBitmap(CBitmap* bitmap);
    void SetBlockBitmap(CBitmap* bitmap);
    void SetDisableBlockBitmap(CBitmap* bitmap);
    void SetBackgroundBitmap(CBitmap* bitmap);
    void SetGoneBitmap(CBitmap* bitmap);
    void SetBgColor(COLORREF colour);
    // The tick colour. No repaint.
    void SetTextColor(COLORREF colour) { m_crTick = colour; }
    // Tick intervals: n + 1 marks for n >= 1, none for 0.
    void SetTrickRange(int n) { m_nTickCount = n; }

    // Paints the slider for that range and position into the client rectangle.
    void Paint(CDC* pDC, const CRect& client, int min, int max, int pos, BOOL enabled);

    static CBitmap* m_ClassBackgroundBm;  // held for the host; not read by the slider
    static COLORREF m_ClassDarkColor;
    static COLORREF m_ClassLightColor;
    static COLORREF m_ClassTextDarkColor;
    static COLORREF m_ClassTextLightColor;

    double m_dTimeRange;
    CBitmap* m_pForegroundBitmap;    // borrowed
    CBitmap* m_pBlockBitmap;         // borrowed
    CBitmap* m_pDisableBlockBitmap;  // borrowed
    CBitmap* m_pBackgroundBitmap;    // borrowed
    CBitmap* m_pGoneBitmap;          // borrowed
    COLORREF m_crLight;              // the four class colours: kept, not painted
    COLORREF m_crDark;
    COLORREF m_crTextLight;
    COLORREF m_crTextDark;
    COLORREF m_crBackground;
    COLORREF m_crTick;
    int m_nTickCount;

protected:
    void PreSubclassWindow() override;
    void DoPaint(CDC* pDC);
    void DrawTrack(CDC* pDC, int width, int height);
    void DrawGone(CDC* pDC, int centre, int height);
    void DrawThumb(CDC* pDC, int centre, int height, BOOL enabled);
    void DrawTicks(CDC* pDC, int width, int height);

    afx_msg void OnPaint();
    afx_msg void OnNMReleasedcapture(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    // "hh:mm:ss", as the plain slider's read-out.
    static CString ToTime(int seconds);
    ZuSliderCtrlEx(const ZuSliderCtrlEx&) = delete;
    ZuSliderCtrlEx& operator=(const ZuSliderCtrlEx&) = delete;
};
