// ZuCheckBox: the self-painted check box over the dialog's background.
#include "ZuCheckBox.h"
#include "GlobalHelper.h"
#include <afxgdiscope_.h>

IMPLEMENT_DYNAMIC(ZuCheckBox, CButton)

CImageList* ZuCheckBox::m_ClassImageList = NULL;
COLORREF ZuCheckBox::m_ClassTextDarkColor = 0;
COLORREF ZuCheckBox::m_ClassTextLightColor = 0;

BEGIN_MESSAGE_MAP(ZuCheckBox, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Where the caption and the box image go inside the control.
const int kTextX = 20;
const int kTextY = 3;
const int kImageX = 3;
const int kImageY = 1;
// The caption buffer: longer captions are cut to its size less the terminator.
const int kCaptionBuffer = 128;
// Margin of the parent's area repainted around the box.
const int kParentMargin = 3;
// Width of the box column SetCheck repaints.
const int kBoxColumn = 20;

}  // namespace

ZuCheckBox::ZuCheckBox()
    : m_bRadio(0),
      m_nCheck(0),
      m_pImageList(m_ClassImageList),
      m_crDisabledText(::GetSysColor(COLOR_GRAYTEXT)),
      m_crText(m_ClassTextDarkColor) {}

ZuCheckBox::~ZuCheckBox() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    FreeOwnImageList();
}

void ZuCheckBox::FreeOwnImageList() {
    if (m_pImageList && m_pImageList != m_ClassImageList) delete m_pImageList;
    m_pImageList = NULL;
}

void ZuCheckBox::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

void ZuCheckBox::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/) {
    // WM_PAINT does the drawing; the owner-draw request has nothing to add.
}

void ZuCheckBox::SetCheck(int n) {
    m_nCheck = n > 0 ? 1 : 0;
    CRect area;
    if (!GetAreaInParent(area)) return;
    // The box column only, without the margin added below the control.
    area.right = area.left + kBoxColumn;
    area.bottom -= kParentMargin;
    GetParent()->InvalidateRect(area, TRUE);
}

void ZuCheckBox::InvalidateAll() {
    CRect area;
    if (!GetAreaInParent(area)) return;
    GetParent()->InvalidateRect(area, TRUE);
}

BOOL ZuCheckBox::GetAreaInParent(CRect& rect) const {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return FALSE;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return FALSE;
    ::GetWindowRect(m_hWnd, &rect);
    // Client coordinates of the parent, so that a parent with a caption or border
    // repaints the right place too.
    ::MapWindowPoints(NULL, parent, (LPPOINT)&rect, 2);
    rect.left -= kParentMargin;
    rect.top -= kParentMargin;
    return TRUE;
}

void ZuCheckBox::SetTextColor(COLORREF text, COLORREF disabledText) {
    m_crText = text;
    m_crDisabledText = disabledText;
}

BOOL ZuCheckBox::SetIcons(HICON checked, HICON unchecked) {
    CImageList* list = new CImageList;
    // A colour depth with the mask: the mask-only format would cut icons to 4 bits.
    if (!list->Create(ZUCHECKBOX_IMAGE_SIZE, ZUCHECKBOX_IMAGE_SIZE, ILC_COLOR32 | ILC_MASK, 0, 2)) {
        delete list;
        return FALSE;
    }
    list->Add(checked);
    list->Add(unchecked);
    FreeOwnImageList();
    m_pImageList = list;
    return list->GetImageCount() == 2;
}

BOOL ZuCheckBox::SetIcons(CBitmap* checked, CBitmap* unchecked) {
    CImageList* list = new CImageList;
    // ILC_MASK: without it the list ignores the magenta mask colour.
    if (!list->Create(ZUCHECKBOX_IMAGE_SIZE, ZUCHECKBOX_IMAGE_SIZE, ILC_COLOR24 | ILC_MASK, 0, 2)) {
        delete list;
        return FALSE;
    }
    // The list copies the pixels: the bitmaps stay the caller's.
    if (checked && checked->GetSafeHandle()) list->Add(checked, RGB(255, 0, 255));
    if (unchecked && unchecked->GetSafeHandle()) list->Add(unchecked, RGB(255, 0, 255));
    FreeOwnImageList();
    m_pImageList = list;
    return list->GetImageCount() == 2;
}

BOOL ZuCheckBox::EnableWindow(BOOL bEnable) {
    BOOL result = CButton::EnableWindow(bEnable);
    InvalidateAll();
    return result;
}

CFont* ZuCheckBox::GetFontEx() const {
    return GlobalHelper::GetControlFont(m_hWnd);
}

BOOL ZuCheckBox::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_TAB) return CButton::PreTranslateMessage(pMsg);
        // A keyboard toggle tells nobody and ignores the radio style.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE) SetCheck(!m_nCheck);
        return TRUE;
    }
    return CButton::PreTranslateMessage(pMsg);
}

void ZuCheckBox::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    SetCheck(m_bRadio ? 1 : !m_nCheck);
    SetFocus();
    InvalidateAll();
    Default();
}

void ZuCheckBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
    OnLButtonDown(nFlags, point);
}

void ZuCheckBox::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    Default();
}

BOOL ZuCheckBox::OnEraseBkgnd(CDC* /*pDC*/) {
    return TRUE;
}

void ZuCheckBox::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void ZuCheckBox::OnPrintClient(CDC* pDC, UINT /*nFlags*/) {
    Paint(pDC);
}

void ZuCheckBox::Paint(CDC* pDC) {
    ASSERT(pDC != NULL);
    if (!pDC || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    CRgn clip;
    clip.CreateRectRgn(client.left + 1, client.top + 1, client.right, client.bottom);
    CSaveDCGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SelectClipRgn(&clip);
    DrawCaption(pDC);
    DrawBox(pDC);
}

void ZuCheckBox::DrawCaption(CDC* pDC) {
    CSelectGuard font(pDC, GetFontEx());
    wchar_t caption[kCaptionBuffer] = {0};
    int length = ::GetWindowTextW(m_hWnd, caption, kCaptionBuffer);
    // A disabled caption sits one pixel lower and to the right.
    const int shift = IsWindowEnabled() ? 0 : 1;
    pDC->SetTextColor(shift ? m_crDisabledText : m_crText);
    pDC->TextOut(kTextX + shift, kTextY + shift, caption, length);
}

void ZuCheckBox::DrawBox(CDC* pDC) {
    // Without any image list there is no box to show: the caption stands alone.
    if (!m_pImageList || !m_pImageList->GetSafeHandle()) return;
    m_pImageList->DrawIndirect(pDC, m_nCheck ? ZUCHECKBOX_IMAGE_CHECKED : ZUCHECKBOX_IMAGE_UNCHECKED,
                               CPoint(kImageX, kImageY), CSize(ZUCHECKBOX_IMAGE_SIZE, ZUCHECKBOX_IMAGE_SIZE),
                               CPoint(0, 0), ILD_NORMAL, SRCCOPY, CLR_NONE, CLR_DEFAULT);
}

void ZuCheckBox::OnSetFocus(CWnd* /*pOldWnd*/) {
    Default();
}

void ZuCheckBox::OnKillFocus(CWnd* /*pNewWnd*/) {
    Default();
}
