// ZuPicture: a static that shows a bitmap or picture file, stretched in nine parts,
// tiled or drawn whole and centred. Messages: WM_ERASEBKGND (all drawing), WM_PAINT
// (validates only), WM_PRINTCLIENT. Sends nothing to its parent.
#pragma once

#include "OrvaleDefs.h"

// Picture modes: 0 nine-part stretch, 2 tiled, any other value drawn once, centred.
enum ZuPictureMode { ZPM_STRETCH = 0, ZPM_TILE = 2, ZPM_WHOLE = -1 };

class ORVALE_API ZuPicture : public CStatic {
    DECLARE_DYNAMIC(ZuPicture)
public:
    ZuPicture();
    virtual ~ZuPicture();

    // Replaces the picture with the file (names ending in "bmp" by the bitmap loader,
    // others by the picture loader) and repaints; a file that does not load leaves
    // no picture. FALSE then.
    BOOL SetPictureFile(LPCTSTR path);
    HBITMAP GetBitmap() const { return m_hPicture; }
    // The picture's size, 0 x 0 without one.
    CSize GetWindowSize() const;
    // Resizes the window to the picture (no move).
    void SetSize();
    void SetBgMode(int mode);
    void SetSplitPos(int horizontal, int vertical);

    // Paints the face into pDC over client: BTNFACE without a picture, else by mode.
    void DoPaint(CDC* pDC, const CRect& client);

    // The shared rules, also used by the picture link.
    static HBITMAP LoadPictureFile(LPCTSTR path);
    // Deletes the owned picture, loads the file in its place and repaints the window.
    static BOOL ReplacePicture(HBITMAP& picture, LPCTSTR path, CWnd* wnd);
    // Resizes the window to the picture's size without moving it.
    static void FitWindow(CWnd* wnd, HBITMAP picture);
    static void DrawFace(CDC* pDC, const CRect& client, HBITMAP picture, int mode, int hSplit, int vSplit);

    HBITMAP m_hPicture;  // owned
    int m_nHSplit;
    int m_nVSplit;
    int m_nBgMode;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    ZuPicture(const ZuPicture&) = delete;
    ZuPicture& operator=(const ZuPicture&) = delete;
};
