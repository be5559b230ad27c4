// CPropertySheet: the system's property sheet, modeless or in the layer's modal loop,
// attached to its window from creation.
#include "afxdlgs.h"
#include "afxwndimpl_.h"
#include <vector>

// Collects pages in m_pages, copies their records into one block and calls PropertySheetW modeless
// for both Create and DoModal. Create returns with the sheet running; DoModal disables the owner
// and runs the layer's own loop until ContinueModal finds no current page. A creation hook ties
// the window to the object, and a thread-local record carries the styles to the system's callback.
// The last ending button, kept in m_nPressedID, becomes the modal result. Before the window
// exists, titles and the active page are only noted in m_psh; afterwards they go to the sheet as
// messages.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The window styles Create asked for, applied by the sheet's pre-create callback.
struct SheetStyle {
    // -1 means that the template's own styles stay as they are; DoModal passes it and
    // SheetCallback tests for it.
    DWORD dwStyle = (DWORD)-1;
    DWORD dwExStyle = 0;
};
// The callback receives no object pointer, so the styles travel here, one copy per thread.
thread_local SheetStyle t_sheetStyle;

// Template header fields: DLGTEMPLATEEX starts with a version and 0xFFFF.
void ApplyTemplateStyle(void* lpTemplate, const SheetStyle& style) {
    WORD* w = (WORD*)lpTemplate;
    bool extended = w[1] == 0xFFFF;
    // Offsets count in WORDs: w + 4 is byte 8, the extended style, and w + 6 is byte 12, the
    // style. The plain template has the two in the opposite order.
    DWORD* pExStyle = extended ? (DWORD*)(w + 4) : &((DLGTEMPLATE*)lpTemplate)->dwExtendedStyle;
    // The style is replaced except for DS_SETFONT, which tells the system whether font data
    // follows the header. Extended styles are only added.
    DWORD* pStyle = extended ? (DWORD*)(w + 6) : &((DLGTEMPLATE*)lpTemplate)->style;
    *pStyle = style.dwStyle | (*pStyle & DS_SETFONT);
    *pExStyle |= style.dwExStyle;
}

bool IsEndingButton(UINT nID) { return nID == IDOK || nID == IDCANCEL || nID == ID_WIZFINISH; }

}  // namespace

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() : m_pParentWnd(NULL), m_bModeless(FALSE), m_pPageBuffer(NULL), m_nPressedID(IDCANCEL) {
    // The cast selects the string overload. The other constructors delegate here first and then
    // call Construct again with their real arguments.
    Construct((LPCTSTR)NULL, NULL, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() {
    if (m_hWnd) DestroyWindow();
    delete[] m_pPageBuffer;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
    CString caption;
    caption.LoadString(nIDCaption);
    Construct(caption.GetString(), pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
    // Wipes flags and instance set earlier, but leaves m_pages alone.
    memset(&m_psh, 0, sizeof m_psh);
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_strCaption = pszCaption ? pszCaption : L"";
    // Borrows the string's buffer, so assigning m_strCaption can leave this pointer stale;
    // SetTitle renews it before creation.
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

// --- creation ---

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT message, LPARAM lParam) {
    // At this point lParam is the sheet's dialog template in memory, still open to change before
    // the window is made.
    if (message == PSCB_PRECREATE && lParam && t_sheetStyle.dwStyle != (DWORD)-1)
        ApplyTemplateStyle((void*)lParam, t_sheetStyle);
    return 0;
}

HWND CPropertySheet::CreateSheetWindow(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle) {
    if (m_hWnd) return NULL;
    // The pages' records back to back, each as long as it says.
    size_t total = 0;
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) total += GetPage((int)i)->m_psp.dwSize;
    delete[] m_pPageBuffer;
    m_pPageBuffer = new BYTE[total ? total : 1];
    BYTE* p = m_pPageBuffer;
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) {
        CPropertyPage* pPage = GetPage((int)i);
        pPage->m_bFirstSetActive = TRUE;
        memcpy(p, &pPage->m_psp, pPage->m_psp.dwSize);
        // The system steps through the block by dwSize too, so records may differ in length: sizes
        // of 104 and 120 bytes land at offsets 0 and 104, 224 bytes in all.
        p += pPage->m_psp.dwSize;
    }
    m_psh.ppsp = (LPCPROPSHEETPAGE)m_pPageBuffer;
    m_psh.nPages = (UINT)m_pages.GetSize();
    // PSH_MODELESS makes PropertySheetW return the window handle at once instead of running its
    // own loop, which DoModal depends on.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
    m_psh.pfnCallback = SheetCallback;
    m_psh.hwndParent = hWndParent;
    if (!m_psh.hInstance) m_psh.hInstance = AfxGetResourceHandle();
    // With 3 pages a start index of 3 or more falls back to 0.
    if (m_psh.nStartPage >= m_psh.nPages) m_psh.nStartPage = 0;
    // Until an ending button is recorded, a sheet that closes counts as cancelled.
    m_nPressedID = IDCANCEL;

    // Saved and put back because a page's handlers may create another sheet on this thread while
    // this one is being made.
    SheetStyle outer = t_sheetStyle;
    t_sheetStyle.dwStyle = dwStyle;
    t_sheetStyle.dwExStyle = dwExStyle;
    // The hook must be set before the call: WM_INITDIALOG arrives before PropertySheetW returns
    // and has to reach this object's message map.
    AfxHookWindowCreate(this);
    INT_PTR hWnd = ::PropertySheetW(&m_psh);
    BOOL bHooked = AfxUnhookWindowCreate();
    t_sheetStyle = outer;
    if (!bHooked || hWnd == 0 || hWnd == -1) {
        // Clearing m_hWnd lets the same object be tried again, since a set handle makes this
        // method refuse.
        if (m_hWnd) Detach();
        return NULL;
    }
    return (HWND)hWnd;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    m_bModeless = TRUE;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return CreateSheetWindow(AfxSafeHwnd(m_pParentWnd), dwStyle, dwExStyle) != NULL;
}

INT_PTR CPropertySheet::DoModal() {
    m_bModeless = FALSE;
    HWND hWndTop = NULL;
    HWND hWndParent = CWnd::GetSafeOwner_(AfxSafeHwnd(m_pParentWnd), &hWndTop);
    BOOL bEnableParent = FALSE;
    // Only a parent that was enabled is disabled, and only then enabled again below, so one
    // disabled by someone else stays that way.
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    INT_PTR nResult = -1;
    if (CreateSheetWindow(hWndParent, (DWORD)-1, 0)) {
        m_nModalResult = -1;
        nResult = RunModalLoop(MLF_SHOWONIDLE);
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The owner is enabled before the sheet is destroyed; with it still disabled, Windows would
    // activate some other window instead.
    if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
    if (hWndParent && m_hWnd && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
    // A modeless system sheet does not destroy itself on OK or Cancel; it only drops its current
    // page and leaves the window to its creator.
    if (m_hWnd) DestroyWindow();
    if (hWndTop && ::IsWindow(hWndTop)) ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// The system lays the sheet out and creates the first page.
BOOL CPropertySheet::OnInitDialog() { return (BOOL)Default(); }

// --- the modal loop ---

// The sheet asks to close (OK, Cancel, Finish) by having no current page any more.
BOOL CPropertySheet::ContinueModal() {
    // The base goes first so that a loop ended by EndDialog keeps the result given there;
    // m_nPressedID is used only when the sheet closed by itself.
    if (!CWnd::ContinueModal()) return FALSE;
    if (::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) return TRUE;
    m_nModalResult = m_nPressedID;
    return FALSE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    // Recorded before the command goes on, since handling it may close the sheet and ContinueModal
    // then reads the ID.
    if (HIWORD(wParam) == BN_CLICKED && IsEndingButton(nID)) m_nPressedID = (int)nID;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    // Gives the sheet its keyboard handling, such as Tab and Ctrl+Tab; TRUE means the message is
    // used up. m_hWnd is tested here because the base call may have destroyed the window.
    return m_hWnd && ::SendMessageW(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

BOOL CPropertySheet::PressButton(int nButton) {
    // The system may end the sheet without a WM_COMMAND: remember what ends it here.
    if (nButton == PSBTN_OK) m_nPressedID = IDOK;
    else if (nButton == PSBTN_CANCEL) m_nPressedID = IDCANCEL;
    else if (nButton == PSBTN_FINISH) m_nPressedID = ID_WIZFINISH;
    return (BOOL)::SendMessageW(m_hWnd, PSM_PRESSBUTTON, nButton, 0);
}

void CPropertySheet::EndDialog(int nEndID) {
    m_nPressedID = nEndID;
    EndModalLoop(nEndID);
    // A modal sheet is destroyed by DoModal once its loop ends; a modeless one has no loop and
    // goes here. This stays last, as a derived class may delete the object with its window.
    if (m_bModeless) DestroyWindow();
}

// --- pages ---

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage) return;
    // Only the pointer is kept and nothing here deletes it, so the page must outlive its place in
    // the sheet.
    m_pages.Add(pPage);
    if (!m_hWnd) return;
    pPage->m_bFirstSetActive = TRUE;
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
    // An accepted page handle belongs to the sheet; a refused one is still ours to free.
    if (hPage && !::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage)) ::DestroyPropertySheetPage(hPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0) RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return;
    // Sent while the page is still in m_pages, so that handlers running during the removal see
    // matching indexes.
    if (m_hWnd) ::SendMessageW(m_hWnd, PSM_REMOVEPAGE, nPage, 0);
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const { return (int)m_pages.GetSize(); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? (CPropertyPage*)m_pages[nPage] : NULL;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i] == pPage) return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    if (!m_hWnd) return GetPage((int)m_psh.nStartPage);
    HWND hWndPage = (HWND)::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    // Takes only an object already mapped to the handle, without making a temporary wrapper; a
    // window that is no CPropertyPage gives NULL.
    return DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWndPage));
}

// The tab's selection, not the current page: during PSN_SETACTIVE the tab already
// shows the page being activated while the sheet still names the one it leaves, and
// pages ask for their own index there (wizards choose their buttons by it).
int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return (int)m_psh.nStartPage;
    HWND hWndTab = (HWND)::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hWndTab ? (int)::SendMessageW(hWndTab, TCM_GETCURSEL, 0, 0) : -1;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        // Takes effect in CreateSheetWindow.
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)::SendMessageW(m_hWnd, PSM_SETCURSEL, nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle) {
    m_strCaption = lpszText ? lpszText : L"";
    if (m_hWnd) {
        ::SendMessageW(m_hWnd, PSM_SETTITLEW, nStyle, (LPARAM)m_strCaption.GetString());
        return;
    }
    // Only the PSH_PROPTITLE bit is taken from nStyle, and a later call without it clears it
    // again.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    m_psh.pszCaption = m_strCaption;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags) { ::SendMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, dwFlags); }

void CPropertySheet::SetFinishText(LPCTSTR lpszText) {
    m_strFinishText = lpszText ? lpszText : L"";
    ::SendMessageW(m_hWnd, PSM_SETFINISHTEXTW, 0, (LPARAM)m_strFinishText.GetString());
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    HWND hWndTab = (HWND)::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    // FromHandle may return a temporary object, so use the pointer at once and do not store it.
    return reinterpret_cast<CTabCtrl*>(CWnd::FromHandle(hWndTab));
}
