// CBitmapButton: an owner-drawn button showing the bitmap of its state.
#include "afxext.h"

// Swaps a button's face between up to four bitmaps, of which only the first is required.
// LoadBitmaps fills the set, from names or resource numbers, and AutoLoad does the same for a
// dialog control, building the names from its caption and then fitting the window to the bitmap.
// When the button must be painted, DrawItem asks BitmapForState for the best loaded match and
// copies it into the item's rectangle.
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// Replaces the bitmap with the named resource; TRUE when there is none to load.
BOOL ReloadBitmap(CBitmap& bitmap, LPCTSTR lpszName) {
    // LoadBitmap attaches a new handle to the object, so the old one must be released first. A
    // null name therefore leaves the bitmap empty and still counts as success.
    bitmap.DeleteObject();
    return !lpszName || bitmap.LoadBitmap(lpszName);
}

LPCTSTR ResourceName(UINT nID) { return nID ? MAKEINTRESOURCEW(nID) : NULL; }

}  // namespace

BOOL CBitmapButton::LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel,
                                LPCTSTR lpszBitmapResourceFocus, LPCTSTR lpszBitmapResourceDisabled) {
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    // The second test is needed because ReloadBitmap accepts a null name, while the button cannot
    // do without this bitmap. By this point the three others are already empty, so a failure
    // leaves no mixture of old and new images.
    if (!ReloadBitmap(m_bitmap, lpszBitmapResource) || !m_bitmap.m_hObject) return FALSE;
    BOOL bAllLoaded = ReloadBitmap(m_bitmapSel, lpszBitmapResourceSel);
    // Using &= rather than && still loads the remaining bitmaps after one has failed.
    bAllLoaded &= ReloadBitmap(m_bitmapFocus, lpszBitmapResourceFocus);
    bAllLoaded &= ReloadBitmap(m_bitmapDisabled, lpszBitmapResourceDisabled);
    return bAllLoaded;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel, UINT nIDBitmapResourceFocus,
                                UINT nIDBitmapResourceDisabled) {
    return LoadBitmaps(ResourceName(nIDBitmapResource), ResourceName(nIDBitmapResourceSel),
                       ResourceName(nIDBitmapResourceFocus), ResourceName(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent) {
    if (!SubclassDlgItem(nID, pParent)) return FALSE;
    CString name;
    GetWindowText(name);
    // Only the up bitmap is required; the others are optional.
    LoadBitmaps(name + L"U", name + L"D", name + L"F", name + L"X");
    if (!m_bitmap.m_hObject) return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent() {
    BITMAP bm = {};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&bm)) return;
    SetWindowPos(NULL, -1, -1, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// The order of the tests sets the priority: a button both pressed and focused shows the pressed
// bitmap. A state whose bitmap was not loaded falls through to the next test and finally to the
// main bitmap.
CBitmap* CBitmapButton::BitmapForState(UINT itemState) {
    if ((itemState & ODS_SELECTED) && m_bitmapSel.m_hObject) return &m_bitmapSel;
    if ((itemState & ODS_FOCUS) && m_bitmapFocus.m_hObject) return &m_bitmapFocus;
    if ((itemState & ODS_DISABLED) && m_bitmapDisabled.m_hObject) return &m_bitmapDisabled;
    return &m_bitmap;
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CBitmap* pBitmap = BitmapForState(lpDIS->itemState);
    if (!pBitmap->m_hObject) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC)) return;
    CSelectGuard select(&memDC, pBitmap);
    CRect rc(lpDIS->rcItem);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
}
