// Menus, image lists and the control wrappers: creation with the controls' window
// classes, the calls that need more than one message, and owner-draw reflection.
#include "afxwin.h"
#include "afxwndimpl_.h"
#include <algorithm>
#include <string>

// Wraps menus, image lists and controls: most methods turn into one system call or one message to
// the wrapped handle. Menus and image lists tie handle to object through the maps in the window
// state, and their destructors destroy what is still attached. Controls initialize their common
// control class where needed, then go through CWnd's creation. Owner-draw and item messages come
// back through OnChildNotify to virtual methods whose default bodies do nothing or return a
// neutral value.
IMPLEMENT_DYNAMIC(CMenu, CObject)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// Takes a message result as it comes: zero and the negative error codes both give an empty string.
CString TextOfLength(int len, const std::wstring& buf) {
    return len > 0 ? CString(buf.c_str(), len) : CString();
}

}  // namespace

// Must run before a window of the class is created, because this call registers it. Calls add up,
// so repeating one for a class already registered does no harm.
void AfxInitControlClass(DWORD icc) {
    INITCOMMONCONTROLSEX init = {sizeof(init), icc};
    ::InitCommonControlsEx(&init);
}

// --- CMenu ---

CMenu::CMenu() : m_hMenu(NULL) {}

// Call Detach first if the menu has to outlive the object.
CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const { return AfxIsNullObject(this) ? NULL : m_hMenu; }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) { return AfxGetWndState()->menuMap.FromHandle(hMenu); }
CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu) { return AfxGetWndState()->menuMap.FromHandlePermanent(hMenu); }
// Wrappers that FromHandle made for handles without an object of their own are temporary. Don't
// keep such a pointer across a call to this; attach the handle to an object instead.
void PASCAL CMenu::DeleteTempMap() { AfxGetWndState()->menuMap.DeleteTemp(); }
BOOL CMenu::Attach(HMENU hMenu) { return AfxGetWndState()->menuMap.Attach(this, hMenu); }
HMENU CMenu::Detach() { return AfxGetWndState()->menuMap.Detach(this); }

// When the system call fails, Attach receives NULL, so the result of Attach decides what the
// create and load methods report.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
    // The resource may sit in a module other than the program's own, so the module is looked up by
    // name and type before loading.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCWSTR)RT_MENU);
    return Attach(::LoadMenuW(hInst, lpszResourceName));
}
BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEW(nIDResource)); }
BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) { return Attach(::LoadMenuIndirectW(lpMenuTemplate)); }
BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detach runs first, as the argument, so the map has let go of the handle before the system
    // frees it and may reuse its value. Submenus still in the menu are destroyed with it.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
    // With MF_BITMAP the text argument carries a bitmap handle. The menu does not copy the bitmap,
    // so it must outlive the item.
    return ::AppendMenuW(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, (LPCWSTR)(pBmp ? pBmp->m_hObject : NULL));
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
    return ::InsertMenuW(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCWSTR)(pBmp ? pBmp->m_hObject : NULL));
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCWSTR)(pBmp ? pBmp->m_hObject : NULL));
}
// Takes the item out but leaves its submenu alive, so the submenu can be used again or must be
// destroyed separately. DeleteMenu destroys the submenu too.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
    return ::InsertMenuItemW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

// The system reports failure as -1, which turns into the largest UINT here; check for that before
// looping up to the count.
UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
// Gives (UINT)-1 for an item that opens a submenu, since such an item has no command id.
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
// Gives (UINT)-1 if the item does not exist, so test for that before testing flag bits. For an
// item with a submenu the high byte holds the submenu's item count.
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // With no buffer the call returns just the length. For "Open" that is 4, so the buffer takes 5
    // characters with the terminator. A missing item and an empty text both end as an empty string
    // and 0.
    int len = ::GetMenuStringW(m_hMenu, nIDItem, NULL, 0, nFlags);
    std::wstring buf(len + 1, L'\0');
    int got = len > 0 ? ::GetMenuStringW(m_hMenu, nIDItem, &buf[0], len + 1, nFlags) : 0;
    rString = TextOfLength(got, buf);
    return got;
}
// Unlike the scroll bar methods below, this does not fill in cbSize: the caller sets it along with
// fMask.
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
    return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
    return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
// The submenu still belongs to this menu, so don't destroy it through the returned object. An item
// without a submenu yields a NULL handle.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
// Returns the previous check state, or (UINT)-1 if there is no such item.
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked) {
    // A NULL bitmap shows nothing in that state, but if both are NULL the system goes back to its
    // standard check mark.
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, pBmpUnchecked ? (HBITMAP)pBmpUnchecked->m_hObject : NULL,
                                pBmpChecked ? (HBITMAP)pBmpChecked->m_hObject : NULL);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
// The system function takes the last two arguments in the opposite order.
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
BOOL CMenu::SetMenuInfo(LPCMENUINFO lpcmi) { return ::SetMenuInfo(m_hMenu, lpcmi); }
BOOL CMenu::GetMenuInfo(LPMENUINFO lpcmi) const { return ::GetMenuInfo(m_hMenu, lpcmi); }
BOOL CMenu::SetMenuContextHelpId(DWORD dwContextHelpId) { return ::SetMenuContextHelpId(m_hMenu, dwContextHelpId); }
DWORD CMenu::GetMenuContextHelpId() const { return ::GetMenuContextHelpId(m_hMenu); }
// While the popup shows, its owner finds owner-drawn items of it by id.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    AfxWndState* st = AfxGetWndState();
    // The old value is kept because a handler that runs while this menu is open can open another
    // popup. Restoring it, not clearing it, leaves the outer menu findable when the inner one
    // closes.
    HMENU hOld = st->m_hTrackingMenu;
    st->m_hTrackingMenu = m_hMenu;
    // With TPM_RETURNCMD in the flags the result is the chosen command id, or 0 for none, and it
    // is passed on unchanged.
    BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxSafeHwnd(pWnd), lpRect);
    st->m_hTrackingMenu = hOld;
    return bResult;
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
    AfxWndState* st = AfxGetWndState();
    // The same save and restore as in TrackPopupMenu; both must keep the tracking menu right for
    // nested popups.
    HMENU hOld = st->m_hTrackingMenu;
    st->m_hTrackingMenu = m_hMenu;
    BOOL bResult = ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, AfxSafeHwnd(pWnd), lptpm);
    st->m_hTrackingMenu = hOld;
    return bResult;
}
// Owner-drawn items draw and measure nothing until a derived class overrides these two.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// --- CImageList ---

CImageList::CImageList() : m_hImageList(NULL) {}
// Call Detach first if the image list has to outlive the object.
CImageList::~CImageList() { DeleteImageList(); }
HIMAGELIST CImageList::GetSafeHandle() const { return AfxIsNullObject(this) ? NULL : m_hImageList; }

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList) {
    return AfxGetWndState()->imageListMap.FromHandle(hImageList);
}
CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
    return AfxGetWndState()->imageListMap.FromHandlePermanent(hImageList);
}
void PASCAL CImageList::DeleteTempMap() { AfxGetWndState()->imageListMap.DeleteTemp(); }
BOOL CImageList::Attach(HIMAGELIST hImageList) { return AfxGetWndState()->imageListMap.Attach(this, hImageList); }
HIMAGELIST CImageList::Detach() { return AfxGetWndState()->imageListMap.Detach(this); }
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    AfxInitControlClass(ICC_WIN95_CLASSES);
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}
BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
    AfxInitControlClass(ICC_WIN95_CLASSES);
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, (LPCWSTR)RT_BITMAP);
    // cx is the width of one image, and the count follows from the bitmap: 96 pixels wide with cx
    // 16 gives 6 images. LR_CREATEDIBSECTION keeps the bitmap's own colours instead of matching
    // them to the display.
    return Attach(::ImageList_LoadImageW(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    return Create(MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask);
}
BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy) {
    // The merged image goes into a new list; both source lists stay as they are.
    return Attach(::ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}
BOOL CImageList::Create(CImageList* pImageList) {
    // Copies the images into a list of its own, so the two objects can be destroyed independently.
    // A NULL source gives FALSE without calling the system.
    return pImageList && Attach(::ImageList_Duplicate(pImageList->m_hImageList));
}
BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // As with menus, the handle leaves the map before it is destroyed.
    return ::ImageList_Destroy(Detach());
}
int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
// Slots added by growing the count have undefined content until Replace fills them.
BOOL CImageList::SetImageCount(UINT uNewCount) { return ::ImageList_SetImageCount(m_hImageList, uNewCount); }
COLORREF CImageList::SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }
BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}
BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ::ImageList_GetIconSize(m_hImageList, cx, cy); }
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    // The list copies the pixels, so the caller keeps its bitmaps and may delete them afterwards.
    // The result is the index of the first new image, or -1.
    return ::ImageList_Add(m_hImageList, pbmImage ? (HBITMAP)pbmImage->m_hObject : NULL,
                           pbmMask ? (HBITMAP)pbmMask->m_hObject : NULL);
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    return ::ImageList_AddMasked(m_hImageList, pbmImage ? (HBITMAP)pbmImage->m_hObject : NULL, crMask);
}
// Index -1 makes the replace call append. The icon is copied and still belongs to the caller.
int CImageList::Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
// Later images move down by one, so stored indices above nImage go stale. An index of -1 removes
// all images.
BOOL CImageList::Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
    return ::ImageList_Replace(m_hImageList, nImage, pbmImage ? (HBITMAP)pbmImage->m_hObject : NULL,
                               pbmMask ? (HBITMAP)pbmMask->m_hObject : NULL);
}
int CImageList::Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
// Creates a new icon that the caller must destroy with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return pDC && ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle) {
    return pDC && ::ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) {
    if (!pimldp) return FALSE;
    // The shorter structure size is accepted by older common control libraries too; fields beyond
    // it are not read. The caller's cbSize and himl are overwritten, so the structure can't select
    // a different list.
    pimldp->cbSize = IMAGELISTDRAWPARAMS_V3_SIZE;
    pimldp->himl = m_hImageList;
    return ::ImageList_DrawIndirect(pimldp);
}
BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
                              COLORREF rgbBack, COLORREF rgbFore) {
    if (!pDC) return FALSE;
    // Zeroing clears the fields this overload has no parameter for. dwRop takes effect if fStyle
    // includes ILD_ROP.
    IMAGELISTDRAWPARAMS params = {};
    params.hdcDst = pDC->m_hDC;
    params.i = nImage;
    params.x = pt.x;
    params.y = pt.y;
    params.cx = sz.cx;
    params.cy = sz.cy;
    params.xBitmap = ptOrigin.x;
    params.yBitmap = ptOrigin.y;
    params.fStyle = fStyle;
    params.dwRop = dwRop;
    params.rgbBk = rgbBack;
    params.rgbFg = rgbFore;
    return DrawIndirect(&params);
}
BOOL CImageList::SetOverlayImage(int nImage, int nOverlay) {
    // Overlay numbers start at 1, not 0. The chosen one is put on top of an image by adding
    // INDEXTOOVERLAYMASK(nOverlay) to the draw style.
    return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}
// A drag runs BeginDrag, DragEnter, DragMove for each mouse move, DragLeave, EndDrag. The system
// keeps the drag image itself, not this object, which is why the later steps are static and one
// drag runs at a time.
BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot) {
    return ::ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
}
void PASCAL CImageList::EndDrag() { ::ImageList_EndDrag(); }
BOOL PASCAL CImageList::DragMove(CPoint pt) { return ::ImageList_DragMove(pt.x, pt.y); }
// The point counts from the window's upper left corner, borders and title bar included, not from
// its client area. The window's updates are locked until DragLeave, so drawing in between must be
// preceded by hiding the image.
BOOL PASCAL CImageList::DragEnter(CWnd* pWndLock, CPoint point) {
    return ::ImageList_DragEnter(AfxSafeHwnd(pWndLock), point.x, point.y);
}
BOOL PASCAL CImageList::DragLeave(CWnd* pWndLock) { return ::ImageList_DragLeave(AfxSafeHwnd(pWndLock)); }
// Hides or shows the drag image without touching the update lock.
BOOL PASCAL CImageList::DragShowNolock(BOOL bShow) { return ::ImageList_DragShowNolock(bShow); }
BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot) {
    return ::ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
}

// --- standard controls ---

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
// The system sends WM_DRAWITEM to the parent, not to the control. Notifications handed back to the
// control arrive here, and the helper shared with buttons, headers and list views deals with them.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"EDIT", NULL, dwStyle, rect, pParentWnd, nID);
}
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
    // The size word goes into the buffer itself, so there must be room for at least one character.
    if (!lpszBuffer || nMaxLength <= 0) return 0;
    // The message reads the buffer size from the buffer's first word.
    *(LPWORD)lpszBuffer = (WORD)(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    // The control adds no terminator. Use the returned count, or end the text yourself after
    // leaving space for it.
    return (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Loading the library registers the rich edit window class. The static keeps the module loaded
    // for later controls and also keeps a failure: if the first load fails, later calls return
    // FALSE without trying again.
    static HMODULE s_hRichEdit = ::LoadLibraryW(L"riched20.dll");
    if (!s_hRichEdit) return FALSE;
    return CWnd::Create(RICHEDIT_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}
CPoint CRichEditCtrl::GetCharPos(long lChar) const {
    POINTL pt = {0, 0};
    // A rich edit fills a POINTL passed in wParam, where a plain edit control returns both
    // coordinates packed in one value.
    SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, lChar);
    return CPoint(pt.x, pt.y);
}
int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
    if (!lpszBuffer || nMaxLength <= 0) return 0;
    *(LPWORD)lpszBuffer = (WORD)(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    // As in CEdit::GetLine, the first word holds the size and the copied line has no terminator.
    return (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE cr = {0, 0};
    // The extended message returns full 32-bit positions; the packed result of EM_GETSEL has 16
    // bits for each.
    SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
    // A start of 0 with an end of -1 selects all of the text.
    CHARRANGE cr = {nStartChar, nEndChar};
    SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
}
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
    // The size tells the control which structure it has been given, so CHARFORMAT and CHARFORMAT2
    // can share a message. It is set here so that callers need not.
    cf.cbSize = sizeof(cf);
    return (DWORD)SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
    cf.cbSize = sizeof(cf);
    // On return dwMask marks the attributes that are the same throughout the selection; the others
    // are mixed and their values mean nothing.
    return (DWORD)SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const {
    pf.cbSize = sizeof(pf);
    return (DWORD)SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
}
CString CRichEditCtrl::GetSelText() const {
    CHARRANGE cr = {0, 0};
    SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr);
    long len = cr.cpMax - cr.cpMin;
    if (len <= 0) return CString();
    // EM_GETSELTEXT takes no buffer size, so the buffer is measured from the selection first. A
    // selection from 3 to 8 gives 5 characters and a buffer of 6, the last for the terminator.
    std::wstring buf(len + 1, L'\0');
    long got = (long)SendMessage(EM_GETSELTEXT, 0, (LPARAM)&buf[0]);
    return TextOfLength((int)got, buf);
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof(cf);
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof(cf);
    // Changes just the attributes flagged in cf.dwMask. With an empty selection the format applies
    // to text typed next at the caret.
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}
int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const {
    // A negative end means up to the end of the text. The precise character count is requested
    // because the control may otherwise answer with an estimate.
    if (nLast < 0) nLast = GetTextLengthEx(GTL_NUMCHARS | GTL_PRECISE);
    // An end before the start gives a count of 0 and so an empty string. For 2 to 5 the count is
    // 3, the range stays {2, 5} and the buffer holds 4 characters with the terminator.
    int count = std::max(0, nLast - nFirst);
    TEXTRANGEW range = {{nFirst, nFirst + count}, refString.GetBuffer(count + 1)};
    int got = (int)SendMessage(EM_GETTEXTRANGE, 0, (LPARAM)&range);
    // GetBuffer must be paired with ReleaseBuffer, and the length is held between 0 and count so
    // that an odd reply can't push it past the buffer.
    refString.ReleaseBuffer(std::max(0, std::min(got, count)));
    return refString.GetLength();
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& cf) const {
    cf.cbSize = sizeof(cf);
    return (DWORD)SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& cf) {
    cf.cbSize = sizeof(cf);
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof(cf);
    // SCF_WORD works together with SCF_SELECTION: with an empty selection inside a word, the whole
    // word gets the format.
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf) {
    pf.cbSize = sizeof(pf);
    // Only the paragraph attributes flagged in pf.dwMask change.
    return (BOOL)SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    DWORD dw = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The low word is the nearest item, the high word tells whether the point lies outside the
    // client area. A result of 0x00010004 means item 4 with bOutside set. Item numbers above 65535
    // don't fit.
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}
void CListBox::GetText(int nIndex, CString& rString) const {
    int len = GetTextLen(nIndex);
    if (len == LB_ERR || len < 0) {
        rString.Empty();
        return;
    }
    // LB_GETTEXT has no size argument, so the buffer must be as long as the reported text plus its
    // terminator.
    std::wstring buf(len + 1, L'\0');
    int got = (int)SendMessage(LB_GETTEXT, nIndex, (LPARAM)&buf[0]);
    rString = TextOfLength(got, buf);
}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means the two items rank equally. A sorted owner-drawn list without strings needs an override
// to get a real order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// -1 asks the list box to do its default action for the key, -2 says the key has been dealt with,
// and an index of 0 or more asks for the default action on that item.
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // TRUE is the answer for draw, measure and delete. Compare and the key messages replace it,
    // because there the system uses the number itself.
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM: DrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: MeasureItem((LPMEASUREITEMSTRUCT)lParam); break;
    case WM_COMPAREITEM: r = CompareItem((LPCOMPAREITEMSTRUCT)lParam); break;
    case WM_DELETEITEM: DeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    // The low word is the key and the high word the caret position.
    case WM_VKEYTOITEM: r = VKeyToItem(LOWORD(wParam), HIWORD(wParam)); break;
    case WM_CHARTOITEM: r = CharToItem(LOWORD(wParam), HIWORD(wParam)); break;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // The answer travels through pResult, while returning TRUE reports that the message was
    // handled. Other messages go to the base class.
    if (pResult) *pResult = r;
    return TRUE;
}

namespace {

// The hint of an edit or combo box: the control fills a buffer it is told the size of.
CString CueBannerOf(const CWnd* control, UINT message) {
    wchar_t text[512] = L"";
    // The size counts characters, not bytes. If the control has no hint or doesn't support the
    // message, the result is an empty string.
    if (!control->SendMessage(message, (WPARAM)text, 512)) return CString();
    // Guarantees an end even if the hint fills the buffer, so at most 511 characters come back.
    text[511] = L'\0';
    return CString(text);
}

}  // namespace

// Returns the line height in pixels of the window's font, or 0 if there is no device context.
// nFallback is a stock object number, such as DEFAULT_GUI_FONT.
int AfxTextHeightOf(HWND hWnd, int nFallback) {
    HDC dc = ::GetDC(hWnd);
    if (!dc) return 0;
    HGDIOBJ font = (HGDIOBJ)::SendMessageW(hWnd, WM_GETFONT, 0, 0);
    // WM_GETFONT returns NULL for a control that was never given a font. The old font is selected
    // back before the context is released, as a shared context must be returned unchanged.
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(nFallback));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(hWnd, dc);
    return tm.tmHeight;
}

// Both hint getters share one helper; the message number is the sole difference.
CString CEdit::GetCueBanner() const { return CueBannerOf(this, EM_GETCUEBANNER); }
CString CComboBox::GetCueBanner() const { return CueBannerOf(this, CB_GETCUEBANNER); }

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int len = GetLBTextLen(nIndex);
    if (len == CB_ERR || len < 0) {
        rString.Empty();
        return;
    }
    // As with the list box, the message takes no size, so the length just read sets the buffer
    // size.
    std::wstring buf(len + 1, L'\0');
    int got = (int)SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)&buf[0]);
    rString = TextOfLength(got, buf);
}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Equal rank for all items, as in CListBox; a sorted owner-drawn combo box without strings needs
// an override.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// Works like the list box version, but without the two key messages, which a combo box doesn't
// send.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM: DrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: MeasureItem((LPMEASUREITEMSTRUCT)lParam); break;
    case WM_COMPAREITEM: r = CompareItem((LPCOMPAREITEMSTRUCT)lParam); break;
    case WM_DELETEITEM: DeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult) *pResult = r;
    return TRUE;
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SCROLLBAR", NULL, dwStyle, rect, pParentWnd, nID);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // Writes into the caller's structure, so the pointer must not be NULL. fMask is left to the
    // caller and selects the values that change.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    // The system call returns the scroll position, where 0 is a normal value, so its result can't
    // serve as a success flag.
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
int CScrollBar::GetScrollLimit() {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &info)) return 0;
    // The thumb stops when its page touches the end of the range. With a range of 0 to 99 and a
    // page of 10 the limit is 99 - 9 = 90; with no page set it is 99.
    int limit = info.nMax - (info.nPage > 0 ? (int)info.nPage - 1 : 0);
    // A page larger than the range would give a limit below the minimum: 99 - 199 = -100 for a
    // page of 200. The minimum, 0, is returned then.
    return limit > info.nMin ? limit : info.nMin;
}

// --- common controls ---

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_BAR_CLASSES);
    return CWnd::Create(TRACKBAR_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_PROGRESS_CLASS);
    return CWnd::Create(PROGRESS_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_UPDOWN_CLASS);
    return CWnd::Create(UPDOWN_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The header class is registered together with the list view's; it has no flag of its own.
    AfxInitControlClass(ICC_LISTVIEW_CLASSES);
    return CWnd::Create(WC_HEADERW, NULL, dwStyle, rect, pParentWnd, nID);
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
    // A negative count means all columns, and piArray must then have room for GetItemCount()
    // entries.
    if (iCount < 0) iCount = GetItemCount();
    return (BOOL)SendMessage(HDM_GETORDERARRAY, iCount, (LPARAM)piArray);
}
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
    // Returns the list used before. NULL as the argument removes the current one.
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(HDM_SETIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->m_hImageList : NULL)));
}
CImageList* CHeaderCtrl::GetImageList() const {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_GETIMAGELIST, 0, 0));
}
CImageList* CHeaderCtrl::CreateDragImage(int nIndex) {
    HIMAGELIST h = (HIMAGELIST)SendMessage(HDM_CREATEDRAGIMAGE, nIndex, 0);
    if (!h) return NULL;
    CImageList* pList = new CImageList;  // the caller owns it
    // After Attach, deleting the object also destroys the drag image, so the caller needs just one
    // delete.
    pList->Attach(h);
    return pList;
}
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_LISTVIEW_CLASSES);
    return CWnd::Create(WC_LISTVIEWW, NULL, dwStyle, rect, pParentWnd, nID);
}
CImageList* CListCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_GETIMAGELIST, nImageList, 0));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // Without LVS_SHAREIMAGELISTS the control destroys its image lists when it is destroyed, and
    // so does ~CImageList for the list it holds. Set that style if the object keeps the list, or
    // Detach the list so that the control is its single owner.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(
        LVM_SETIMAGELIST, nImageListType, (LPARAM)(pImageList ? pImageList->m_hImageList : NULL)));
}
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    LVITEMW lvi = {};
    // The mask selects the fields the control reads, so values passed for unflagged parameters are
    // ignored.
    lvi.mask = nMask;
    lvi.iItem = nItem;
    lvi.iSubItem = nSubItem;
    lvi.stateMask = nStateMask;
    lvi.state = nState;
    // The cast drops const because the structure also serves for reading; setting an item does not
    // write to the text.
    lvi.pszText = (LPWSTR)lpszItem;
    lvi.iImage = nImage;
    lvi.lParam = lParam;
    return (BOOL)SendMessage(LVM_SETITEM, 0, (LPARAM)&lvi);
}
// Positions are the selected row + 1, so that NULL ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED));
}
// Returns the current row and moves pos to the next one. With rows 2 and 5 selected, pos goes 3,
// 6, NULL and the calls return 2, then 5. Deleting the returned row during the walk breaks it: old
// row 5 becomes 4, but pos still leads to 5.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    int nOldPos = (int)(INT_PTR)pos - 1;
    pos = (POSITION)(INT_PTR)(1 + GetNextItem(nOldPos, LVNI_SELECTED));
    return nOldPos;
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // The message reads the requested part, such as LVIR_BOUNDS, from the left field before it
    // fills in the rectangle.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) {
    if (iCount < 0) {
        CHeaderCtrl* pHeader = GetHeaderCtrl();
        // A list without a header, as in views other than report view, counts as having no
        // columns.
        iCount = pHeader ? pHeader->GetItemCount() : 0;
    }
    return (BOOL)SendMessage(LVM_GETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW lvi = {};
    // This message needs no mask for the structure: stateMask alone says which bits change. A row
    // of -1 applies the change to all rows.
    lvi.stateMask = nMask;
    lvi.state = nState;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)&lvi);
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // The control copies at most the buffer; grow until the text fits.
    LVITEMW lvi = {};
    lvi.iSubItem = nSubItem;
    std::wstring buf;
    int nLen = 128, nRes;
    do {
        // Doubling comes first, so the first try has 256 characters, not 128.
        nLen *= 2;
        buf.assign(nLen, L'\0');
        lvi.cchTextMax = nLen;
        // Set again in each round, because growing the string can move its memory.
        lvi.pszText = &buf[0];
        nRes = (int)SendMessage(LVM_GETITEMTEXTW, nItem, (LPARAM)&lvi);
    } while (nRes >= nLen - 1 && nLen < (1 << 20));
    return TextOfLength(nRes, buf);
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    LVITEMW lvi = {};
    lvi.iSubItem = nSubItem;
    // nLen includes the terminator, so at most nLen - 1 characters of text arrive.
    lvi.cchTextMax = nLen;
    lvi.pszText = lpszText;
    return (int)SendMessage(LVM_GETITEMTEXTW, nItem, (LPARAM)&lvi);
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEMW lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.pszText = (LPWSTR)lpszText;
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, nItem, (LPARAM)&lvi);
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    // With LVIF_PARAM alone, the zeros and NULL passed for text, image and state leave those as
    // they are.
    return SetItem(nItem, 0, LVIF_PARAM, NULL, 0, 0, 0, (LPARAM)dwData);
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW lvi = {};
    lvi.iItem = nItem;
    lvi.mask = LVIF_PARAM;
    SendMessage(LVM_GETITEMW, 0, (LPARAM)&lvi);
    // The structure starts zeroed, so an invalid row returns 0 and can't be told from a stored 0.
    return (DWORD_PTR)lvi.lParam;
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    // Input goes in through the rectangle: left carries the area code and top the column. Both are
    // overwritten by the answer.
    RECT rect = {nArea, iSubItem, 0, 0};
    BOOL ok = (BOOL)SendMessage(LVM_GETSUBITEMRECT, iItem, (LPARAM)&rect);
    // On failure the caller's rectangle stays unchanged.
    if (ok) ref = rect;
    return ok;
}
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
    LVITEMW item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = (LPWSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    // Use the returned index for later calls, not nItem: a sorted list may place the row
    // elsewhere, and -1 means failure. This fills the first column; SetItemText does the others.
    return InsertItem(&item);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    // The point is in client coordinates, and the result is -1 if no item is there. The flags tell
    // which part was hit, or on which side the point lies outside.
    int nRes = (int)SendMessage(LVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags) *pFlags = hti.flags;
    return nRes;
}
CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint) {
    // lpPoint receives the position of the image's upper left corner, which is needed to work out
    // the hot spot for BeginDrag.
    HIMAGELIST h = (HIMAGELIST)SendMessage(LVM_CREATEDRAGIMAGE, nItem, (LPARAM)lpPoint);
    if (!h) return NULL;
    CImageList* pList = new CImageList;  // the caller owns it
    pList->Attach(h);
    return pList;
}
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = (LPWSTR)lpszColumnHeading;
    column.fmt = nFormat;
    // -1 means not given, so the flag stays off and the control uses its default. 0 can't play
    // that part, since it is a valid width and a valid subitem number.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}

// --- CToolTipCtrl ---

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
    AfxInitControlClass(ICC_WIN95_CLASSES);
    // A tip is a top-level popup, so WS_POPUP is added whatever style the caller passes, and the
    // parent acts as its owner window. Position and size are left open because the control places
    // itself when it shows.
    BOOL ok = CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, NULL, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, AfxSafeHwnd(pParentWnd), NULL, NULL);
    if (ok) SetOwner(pParentWnd);
    return ok;
}

// Builds the pair of window and id by which the control recognizes a tool. Adding, updating and
// deleting all come through here, so the same pWnd and nIDTool lead to the same tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    memset(&ti, 0, sizeof(ti));
    // The size without the last, reserved field is accepted by older common control libraries as
    // well; they refuse a structure larger than they know.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    HWND hWnd = AfxSafeHwnd(pWnd);
    if (nIDTool == 0) {
        // Id 0 stands for the window as a whole: its handle becomes the id and its parent the
        // containing window. Hence 0 can't be used as the id of a rectangle inside a window.
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        // TTF_SUBCLASS is not set in either case, so the tip doesn't watch the mouse by itself:
        // mouse messages have to be relayed to it.
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle matters for tools with an id. For a whole window the control ignores it and
    // uses the window's own area.
    if (lpRectTool) ti.rect = *lpRectTool;
    ti.lpszText = (LPWSTR)lpszText;
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd || !nIDText) return FALSE;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool) ti.rect = *lpRectTool;
    // Strings are stored in blocks of 16, and blocks are numbered from 1. String 100 lies in block
    // (100 >> 4) + 1 = 7, so the module is searched for that block.
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCEW((nIDText >> 4) + 1), (LPCWSTR)RT_STRING);
    // The control loads the text itself, from hinst, by this id.
    ti.lpszText = MAKEINTRESOURCEW(nIDText);
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    if (!pWnd) return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The tool has to be named by the same window and id it was added with.
    SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    if (!pWnd) return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Replaces the text alone; the tool's rectangle and flags remain as they were added.
    ti.lpszText = (LPWSTR)lpszText;
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    std::wstring text;
    // Loads the string here and passes it on as text, where AddTool leaves the loading to the
    // control.
    AfxLoadStringResource(nIDText, text);
    UpdateTipText(text.c_str(), pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    if (!pWnd || !lpRect) return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // In client coordinates of pWnd. A moved or resized area needs this call, since the control
    // keeps the rectangle it was given.
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
    if (!pWnd) return FALSE;
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    // With a text pointer set, the control would copy the tip text through it without knowing the
    // buffer's size. NULL asks for the other fields alone.
    ToolInfo.lpszText = NULL;
    return (BOOL)SendMessage(TTM_GETTOOLINFOW, 0, (LPARAM)&ToolInfo);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    str.Empty();
    if (!pWnd) return;
    // The control copies without a size: give it the most a tip can hold.
    std::wstring buf(1024, L'\0');
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = &buf[0];
    SendMessage(TTM_GETTEXTW, buf.size(), (LPARAM)&ti);
    // Copies up to the first null. The buffer starts zeroed, so an unknown tool or an empty tip
    // gives an empty string.
    str = buf.c_str();
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
    if (!pWnd || !lpToolInfo) return FALSE;
    // The zeroed text pointer keeps the control from copying the tip text anywhere.
    TTHITTESTINFOW hti = {};
    hti.ti.cbSize = TTTOOLINFOW_V2_SIZE;
    hti.hwnd = pWnd->m_hWnd;
    hti.pt = pt;
    if (!SendMessage(TTM_HITTESTW, 0, (LPARAM)&hti)) return FALSE;
    // Copies just the part the control knows, so the reserved field at the end of the caller's
    // structure keeps its old value. If nothing is hit, the structure is not touched.
    memcpy(lpToolInfo, &hti.ti, TTTOOLINFOW_V2_SIZE);
    return TRUE;
}
