// CZuGroupBox: a group box that draws its own frame (single, etched, double or
// filled), two frame colours, a caption with alignment and offsets, a disabled look.
// Messages: WM_PAINT, WM_PRINTCLIENT, WM_SETTEXT, reflected WM_CTLCOLOR.
// Sends nothing to its parent except the font query WM_GETFONTEX.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

// Frame styles.
#define ZUGROUPBOX_SINGLE 0x8000
#define ZUGROUPBOX_ETCHED 11
#define ZUGROUPBOX_DOUBLE 12
#define ZUGROUPBOX_FILLED 13
// Caption alignments (the button style values).
#define ZUGROUPBOX_LEFT 0x100
#define ZUGROUPBOX_RIGHT 0x200
#define ZUGROUPBOX_CENTER 0x300

class ORVALE_API CZuGroupBox : public CButton {
    DECLARE_DYNAMIC(CZuGroupBox)
public:
    CZuGroupBox();
    virtual ~CZuGroupBox();

    // 0 restores a colour to its default; redraw invalidates without erasing.
    void SetBoxColors(COLORREF c1, COLORREF c2, bool redraw = true);
    void GetBoxColors(COLORREF& c1, COLORREF& c2) const;
    CZuGroupBox& SetBackgroundColor(COLORREF color);
    CZuGroupBox& SetBackgroundColor(COLORREF c1, COLORREF c2);
    void SetTextColor(COLORREF color, bool redraw = true);
    COLORREF GetTextColor() const { return m_crText; }
    void SetText(CString text, bool redraw = true);
    CString GetText() const { return m_strText; }
    // A font of the caption's own from the LOGFONT; null deletes it.
    void SetFont(const LOGFONT* font);
    CFont* GetFont() const { return m_pFont; }
    // Anything but ZUGROUPBOX_LEFT, _RIGHT or _CENTER is left.
    void SetTextAlign(int align);
    int GetTextAlign() const { return m_nAlign; }
    void SetTextOffset(int x, int y);
    // Anything but the four styles is the etched style.
    void SetLineStyle(int style);
    int GetLineStyle() const { return m_nStyle; }
    void SetLineThickness(int thickness, bool redraw = true);
    int GetLineThickness() const { return m_nThickness; }
    void SetExtendHeight(int height, bool redraw = true);
    void SetBoxRect(CRect rect) { m_rcBox = rect; }
    CRect GetBoxRect() const { return m_rcBox; }
    // Redraws itself now, then the parent's area under it.
    void UpdateSurface();

    // Paints frame and caption into pDC (client coordinates).
    void DoPaint(CDC* pDC);

    COLORREF m_crBox1;
    COLORREF m_crBox2;
    COLORREF m_crDefault1;
    COLORREF m_crDefault2;
    COLORREF m_crBackground1;
    COLORREF m_crBackground2;
    bool m_bPicture;
    int m_nThickness;
    COLORREF m_crText;
    CFont* m_pFont;  // owned
    CString m_strText;
    int m_nAlign;
    int m_nOffsetX;
    int m_nOffsetY;
    int m_nStyle;
    int m_nExtendHeight;
    CRect m_rcBox;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void Redraw(bool redraw, BOOL erase);
    void DrawFrame(CDC* pDC, int y, int tl, int tr);
    CZuGroupBox(const CZuGroupBox&) = delete;
    CZuGroupBox& operator=(const CZuGroupBox&) = delete;
};
