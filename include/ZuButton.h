// ZuButton: an owner-drawn push button whose face is one frame of a four-frame skin
// bitmap, with a caption in per-state colours, a tooltip and an optional auto-repeat.
#pragma once

#include "OrvaleDefs.h"
#include "OrvaleMessages.h"
#include "ZuTransparentBitmap.h"

// Frames of a skin bitmap, stacked from the top; each is a quarter of its height.
enum ZuButtonFrame { ZBF_HOVER = 0, ZBF_NORMAL = 1, ZBF_PRESSED = 2, ZBF_DISABLED = 3 };

// The auto-repeat timer: one posted click every period while the left button is held.
#define ZUBUTTON_REPEAT_TIMER 1
#define ZUBUTTON_REPEAT_PERIOD 300

// What the sink window receives with WM_LBUTTONUP after each release.
#define ZUBUTTON_SINK_WPARAM 0xFFFF
#define ZUBUTTON_SINK_LPARAM 0xFFEE

class ORVALE_API ZuButton : public CButton {
    DECLARE_DYNAMIC(ZuButton)
public:
    ZuButton();
    virtual ~ZuButton();

    // Loads the four-frame bitmap from a file (".bmp" by the bitmap loader, anything
    // else by the picture loader); the button owns it. On success the frame size
    // becomes the bitmap's width and a quarter of its height, and TRUE is returned;
    // on failure the button has no bitmap and the frame size stays.
    BOOL SetBitmapFile(LPCTSTR path);
    // Lends the button a bitmap (and a second one it only keeps); the caller still
    // owns both. A bitmap the button loaded itself is freed first. The frame size is
    // not recomputed.
    void SetBitmaps(CBitmap* bitmap, CBitmap* second);
    void SetBitmapAlpha(CBitmap* bitmap) { m_pBitmapAlpha = bitmap; }
    // As SetBitmapFile, but draws from the skin manager's shared decoding of the file
    // (GetSkinBitmap), asked for again at each paint so that the borrowed bitmap
    // never outlives a skin load. FALSE (no bitmap) when the file cannot be decoded.
    BOOL SetSkinBitmap(LPCTSTR path);

    // The frame size: the cached one once measured, else the bitmap's width and a
    // quarter of its height (0 x 0 without a bitmap). Becomes the frame size.
    CSize GetWindowSize();
    // Frame size = GetWindowSize(), then Resize().
    void SetSize();
    void SetSize(int cx, int cy);
    void SetSize(CSize size) { SetSize(size.cx, size.cy); }
    // Sizes the window to one frame, keeping its position.
    void Resize();

    // Caption colours per state.
    void SetTextColor(COLORREF normal, COLORREF pushed, COLORREF hover, COLORREF disabled);
    // Top-left corner of the caption rectangle, which ends at the frame's right and
    // bottom edges; the caption is centred in it.
    void SetTextPosition(UINT x, UINT y);
    // Uses a private copy of the font; NULL goes back to the inherited font.
    void SetTextFont(CFont* pFont);
    // The own font, else the parent's WM_GETFONTEX answer, else the window's font.
    CFont* GetFontEx() const;
    void ShowText(BOOL show) { m_bShowText = show; }
    // The drawn caption; neither the tooltip nor the window text changes, no repaint.
    void SetText(LPCTSTR text) { m_strText = text; }
    CString GetText() const { return m_strText; }
    void SetMaskColor(COLORREF mask) { m_crMask = mask; }
    // Draws the disabled frame although the window is enabled (no repaint).
    void SetButtonDisable(BOOL disable) { m_bLookDisabled = disable; }
    // Repeats the click while held when both are non-zero.
    void SetAutoRepeat(BOOL enable, int value);
    // Told of every left-button release (WM_LBUTTONUP with 0xFFFF, 0xFFEE).
    void SetSinkWnd(CWnd* pWnd) { m_pSinkWnd = pWnd; }

    // Replaces the tooltip text of the button's tool.
    void OnSetTipText(LPCTSTR text);
    // Shows the tooltip for a point in client coordinates (also over a disabled
    // button, which gets no mouse messages itself) and sets the hover look.
    void ShowTipWindow(CPoint pt);
    void HideTipWindow();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Seams: the timer calls behind auto-repeat (default ::SetTimer and ::KillTimer),
    // replaceable so that a test can see the timer id and period without waiting.
    static UINT_PTR(WINAPI* s_pfnSetTimer)(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    static BOOL(WINAPI* s_pfnKillTimer)(HWND hWnd, UINT_PTR id);

    // --- state; the owning dialog reads some of it directly ---
    int m_nTextX;        // caption rectangle's left edge
    int m_nTextY;        // caption rectangle's top edge
    UINT m_nButtonType;  // style & 0xFF before BS_OWNERDRAW was added
    BOOL m_bAutoRepeat;
    CBitmap* m_pBitmap;       // the four-frame skin bitmap: owned when m_bOwnBitmap, the skin
                              // manager's when m_bSharedBitmap, else the caller's
    CBitmap* m_pBitmap2;      // kept only, never drawn; always borrowed
    CBitmap* m_pBitmapAlpha;  // kept only, never drawn; always borrowed
    BOOL m_bOwnBitmap;        // m_pBitmap was loaded by SetBitmapFile
    BOOL m_bSharedBitmap;     // m_pBitmap is m_sharedBitmap, a skin manager's bitmap
    CString m_strSharedPath;  // the file of the shared bitmap
    UINT m_nSharedGeneration; // the skin manager's bitmap generation m_sharedBitmap is of
    CToolTipCtrl m_toolTip;
    UINT_PTR m_nRepeatTimer;  // 0 = no repeat timer running
    int m_nFrameWidth;        // the size the button draws and is sized to
    int m_nFrameHeight;
    BOOL m_bHover;  // pointer over the button, no left button held
    int m_nAutoRepeatValue;
    BOOL m_bLookDisabled;
    CWnd* m_pSinkWnd;
    CSize m_sizeBitmapFrame;  // cached (width, height / 4); -1 or 0 width: not measured
    COLORREF m_crTextNormal;
    COLORREF m_crTextPushed;
    COLORREF m_crTextHover;
    COLORREF m_crTextDisabled;
    COLORREF m_crMask;  // left transparent when the frame is drawn
    BOOL m_bShowText;
    CString m_strText;  // the drawn caption
    CFont* m_pFont;     // own copy of the SetTextFont font

protected:
    void PreSubclassWindow() override;
    // The tooltip, first as a message-only window; on the desktop from the first
    // relayed mouse message on.
    BOOL CreateToolTip();
    void PlaceToolTipOnDesktop();
    // Hands a mouse message to the tooltip (the tool is not subclassed).
    void RelayEvent(UINT message, WPARAM wParam, LPARAM lParam);
    // Re-applies the tool's text so that the tooltip measures it again.
    void RefreshTipText();
    void StopRepeat();
    void FreeOwnBitmap();
    // The frame for the current state, and the caption colour.
    int CurrentFrame() const;
    COLORREF CurrentTextColor() const;
    // Takes the bitmap's frame size as the button's.
    void MeasureFrames(HBITMAP bitmap);
    // The painting steps of DrawItem.
    void DrawFrame(CDC* pDC, CPoint at);
    void DrawCaption(CDC* pDC);
    // The skin bitmap to draw: a shared one is asked for again (a skin load deletes
    // the shared bitmaps).
    HBITMAP CurrentBitmap();
    // The bitmap prepared for the mask colour: the skin manager's for a shared
    // bitmap, else the button's own, made again only when bitmap or colour change.
    const ZuTransparentBitmap* PreparedBitmap();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_sharedBitmap;            // wraps the borrowed shared bitmap; never deletes it
    const ZuTransparentBitmap* m_pSharedPrepared;  // the manager's, of the same generation; borrowed
    ZuTransparentBitmap m_ownPrepared;  // for a bitmap that is not shared
    ZuButton(const ZuButton&) = delete;
    ZuButton& operator=(const ZuButton&) = delete;
};
