// ZuIcon: one 32 x 32 icon drawn through an image list.
#include "ZuIcon.h"

// Keeps its own image of the static's icon in an image list and draws image 0 of it, the same way
// for WM_PAINT and WM_PRINTCLIENT, since both handlers go through DoPaint.
IMPLEMENT_DYNAMIC(ZuIcon, CStatic)

BEGIN_MESSAGE_MAP(ZuIcon, CStatic)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

namespace {
const int kIconSize = 32;
}

ZuIcon::ZuIcon() { m_imageList.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 0, 1); }

ZuIcon::~ZuIcon() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    m_imageList.DeleteImageList();
}

void ZuIcon::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    HICON icon = CStatic::GetIcon();
    if (icon) m_imageList.Add(icon);
}

void ZuIcon::SetIcon(HICON icon) {
    // DoPaint draws index 0, so the old image must go before the new one is added. A NULL icon
    // adds nothing.
    if (m_imageList.GetImageCount() > 0) m_imageList.Remove(0);
    if (icon) m_imageList.Add(icon);
    if (m_hWnd) Invalidate(TRUE);
}

void ZuIcon::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CClipGuard clip(pDC, &client);
    if (m_imageList.GetImageCount() > 0)
        m_imageList.DrawIndirect(pDC, 0, CPoint(0, 0), CSize(kIconSize, kIconSize), CPoint(0, 0), ILD_NORMAL, SRCCOPY,
                                 CLR_NONE, CLR_DEFAULT);
}

void ZuIcon::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void ZuIcon::OnPrintClient(CDC* pDC, UINT) { DoPaint(pDC); }
