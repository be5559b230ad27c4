// ZuStatic: a static text that paints one or more lines with its own alignment over a
// transparent, solid or tiled-bitmap background, greyed when disabled, with hot tracking.
// Messages: WM_PAINT, WM_PRINTCLIENT, WM_MOUSEMOVE, WM_MOUSELEAVE, WM_SETTEXT.
// Sends nothing to its parent except the font query WM_GETFONTEX.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"

// Background modes of SetBackground...
enum ZuStaticBackground { ZSB_TRANSPARENT = 0, ZSB_COLOR = 1, ZSB_BITMAP = 2 };

// Texts keep at most ZUSTATIC_TEXT_MAX characters; GetLine returns at most ZUSTATIC_LINE_MAX.
#define ZUSTATIC_TEXT_MAX 1023
#define ZUSTATIC_LINE_MAX 255

class ORVALE_API ZuStatic : public CStatic {
    DECLARE_DYNAMIC(ZuStatic)
public:
    ZuStatic();
    virtual ~ZuStatic();

    void SetBackgroundTransparent();
    void SetBackgroundColor(COLORREF color);
    // Borrowed; no repaint.
    void SetBackgroundBitmap(CBitmap* bitmap);
    void SetTextColor(COLORREF color) { m_crText = color; }
    // A private copy of the font (underlined while hot tracking is on); null drops it.
    void SetTextFont(CFont* font);
    // The own font, else the parent's WM_GETFONTEX answer, else the control's font.
    CFont* GetFontEx() const;
    void EnableHotTrack(BOOL enable);
    BOOL EnableWindow(BOOL enable = TRUE);
    // Line n (from 0) of the text without its line feed, cut to ZUSTATIC_LINE_MAX
    // characters, in one buffer shared by every static and overwritten by the next call.
    LPCTSTR GetLine(int n);
    // The text as painted (WM_SETTEXT changes it; the window text keeps its template value).
    LPCTSTR GetText() const { return m_szText; }
    int GetLineCount() const { return m_nLineCount; }
    // Invalidates the parent's area under the control, widened by 3 pixels to the left
    // and to the top (the rule of the check box).
    void InvalidateAll();

    // Paints the control into pDC (client coordinates).
    void DoPaint(CDC* pDC);

    // Class-wide defaults (zero until the host sets them); only the bitmap is read,
    // at construction.
    static CBitmap* m_ClassBackgroundBm;
    static COLORREF m_ClassDarkColor;
    static COLORREF m_ClassLightColor;
    static COLORREF m_ClassTextDarkColor;
    static COLORREF m_ClassTextLightColor;

    UINT m_nStyle;
    wchar_t m_szText[ZUSTATIC_TEXT_MAX + 1];
    int m_nBgMode;
    CBitmap* m_pBgBitmap;  // borrowed
    COLORREF m_crBackground;
    COLORREF m_crHighlight;
    COLORREF m_crShadow;
    COLORREF m_crDisabledText;
    COLORREF m_crText;
    CFont* m_pFont;  // owned
    BOOL m_bHover;
    BOOL m_bHotTrack;
    int m_nLineCount;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintBackground(CDC* pDC, const CRect& client);
    void PaintText(CDC* pDC, const CRect& client);
    void DrawSunkenFrame(CDC* pDC, const CRect& client);
    void CountLines();
    ZuStatic(const ZuStatic&) = delete;
    ZuStatic& operator=(const ZuStatic&) = delete;
};
