// ZuPictureHyperLink: a link with a picture face.
#include "ZuPictureHyperLink.h"
#include "GlobalHelper.h"

// Gives a link a bitmap face through the static helpers of ZuPicture, applied to a handle, mode
// and split values of its own. The setters invalidate with erasing, since OnEraseBkgnd draws the
// face and OnPaint just validates.
IMPLEMENT_DYNAMIC(ZuPictureHyperLink, ZuHyperLink)

BEGIN_MESSAGE_MAP(ZuPictureHyperLink, ZuHyperLink)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

ZuPictureHyperLink::ZuPictureHyperLink() : m_hPicture(NULL), m_nHSplit(0), m_nVSplit(0), m_nBgMode(ZPM_WHOLE) {}

ZuPictureHyperLink::~ZuPictureHyperLink() {
    if (m_hPicture) ::DeleteObject(m_hPicture);
}

// ReplacePicture takes m_hPicture by reference, so it deletes the old bitmap and updates the
// member itself; the destructor frees the last one.
BOOL ZuPictureHyperLink::SetPictureFile(LPCTSTR path) { return ZuPicture::ReplacePicture(m_hPicture, path, this); }

CSize ZuPictureHyperLink::GetWindowSize() const { return GlobalHelper::GetBitmapSize(m_hPicture); }

void ZuPictureHyperLink::SetSize() { ZuPicture::FitWindow(this, m_hPicture); }

void ZuPictureHyperLink::SetBgMode(int mode) {
    m_nBgMode = mode;
    if (m_hWnd) Invalidate(TRUE);
}

void ZuPictureHyperLink::SetSplitPos(int horizontal, int vertical) {
    m_nHSplit = horizontal;
    m_nVSplit = vertical;
    if (m_hWnd) Invalidate(TRUE);
}

BOOL ZuPictureHyperLink::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    ZuPicture::DrawFace(pDC, client, m_hPicture, m_nBgMode, m_nHSplit, m_nVSplit);
    return TRUE;
}

void ZuPictureHyperLink::OnPaint() { CPaintDC dc(this); }
