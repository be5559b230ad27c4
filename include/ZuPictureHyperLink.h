// ZuPictureHyperLink: a link whose face is a picture drawn as ZuPicture draws one.
// Messages: WM_ERASEBKGND (all drawing), WM_PAINT (validates only), those of ZuHyperLink.
#pragma once

#include "ZuHyperLink.h"
#include "ZuPicture.h"

class ORVALE_API ZuPictureHyperLink : public ZuHyperLink {
    DECLARE_DYNAMIC(ZuPictureHyperLink)
public:
    // The run-time class (RUNTIME_CLASS) under the accessor name hosts call.
    static CRuntimeClass* PASCAL GetThisClass() { return RUNTIME_CLASS(ZuPictureHyperLink); }
    ZuPictureHyperLink();
    virtual ~ZuPictureHyperLink();

    BOOL SetPictureFile(LPCTSTR path);
    HBITMAP GetBitmap() const { return m_hPicture; }
    CSize GetWindowSize() const;
    void SetSize();
    void SetBgMode(int mode);
    void SetSplitPos(int horizontal, int vertical);

    HBITMAP m_hPicture;  // owned
    int m_nHSplit;
    int m_nVSplit;
    int m_nBgMode;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
