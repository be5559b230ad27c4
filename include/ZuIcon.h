// ZuIcon: a static that shows one 32 x 32 icon through its own image list.
// Messages: WM_PAINT, WM_PRINTCLIENT. Sends nothing to its parent.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuIcon : public CStatic {
    DECLARE_DYNAMIC(ZuIcon)
public:
    ZuIcon();
    virtual ~ZuIcon();

    // Replaces the icon shown; the list keeps a copy, the icon stays the caller's.
    void SetIcon(HICON icon);
    void DoPaint(CDC* pDC);

    CImageList m_imageList;  // image 0 is the icon shown

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    ZuIcon(const ZuIcon&) = delete;
    ZuIcon& operator=(const ZuIcon&) = delete;
};
