// CStatusBarCtrl, CHotKeyCtrl, CAnimateCtrl, CLinkCtrl and CComboBoxEx: creation,
// and the members that take more than one message.
#include "afxcmn.h"
#include "afxwndimpl_.h"

#include <string>

// Wraps five common controls as thin layers over their window messages. Creation follows one
// pattern: the control's class is initialised first, because the window cannot be created before
// it is registered, and then CWnd makes the window. The remaining members pack arguments into a
// message or structure and unpack the reply, turning fixed buffers and packed words into strings
// and separate values. No state is kept here; it stays in the control.
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHotKeyCtrl, CWnd)
IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)
IMPLEMENT_DYNAMIC(CLinkCtrl, CWnd)
IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

// --- CStatusBarCtrl ---

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_BAR_CLASSES);
    return CWnd::Create(STATUSCLASSNAMEW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    // An empty rectangle is enough, since a status bar works out its own size and place along the
    // edge of its parent.
    return Create(dwStyle | dwCtrlStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const {
    // The reply packs two values: the length in the low word and the drawing type in the high
    // word. The type is optional, so pType may be NULL.
    DWORD value = (DWORD)SendMessage(SB_GETTEXTLENGTHW, nPane, 0);
    if (pType) *pType = (int)HIWORD(value);
    return (int)LOWORD(value);
}

int CStatusBarCtrl::GetText(LPTSTR lpszText, int nPane, int* pType) const {
    DWORD value = (DWORD)SendMessage(SB_GETTEXTW, nPane, (LPARAM)lpszText);
    if (pType) *pType = (int)HIWORD(value);
    return (int)LOWORD(value);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const {
    int type = 0;
    int length = GetTextLength(nPane, &type);
    if (pType) *pType = type;
    // An owner-drawn part holds item data, not text.
    if (type & SBT_OWNERDRAW) return CString();
    // The message takes no buffer size, so the length is asked for first and one more character is
    // added for the terminator: a text of 5 needs 6.
    std::wstring buffer((size_t)length + 1, L'\0');
    GetText(&buffer[0], nPane);
    return CString(buffer.c_str());
}

BOOL CStatusBarCtrl::GetBorders(int& nHorz, int& nVert, int& nSpacing) const {
    int borders[3] = {0, 0, 0};
    // The control fills three integers in a fixed order: horizontal border, vertical border, then
    // the gap between parts. The zeros remain if it writes nothing.
    BOOL result = GetBorders(borders);
    nHorz = borders[0];
    nVert = borders[1];
    nSpacing = borders[2];
    return result;
}

CString CStatusBarCtrl::GetTipText(int nPane) const {
    // The control copies at most the count given in the high word.
    wchar_t buffer[1024] = L"";
    SendMessage(SB_GETTIPTEXTW, MAKEWPARAM(nPane, 1024), (LPARAM)buffer);
    buffer[1023] = L'\0';
    return CString(buffer);
}

// Does nothing by default; a class with SBT_OWNERDRAW parts overrides it to paint them.
void CStatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return AfxReflectDrawItem(this, message, wParam, lParam, pResult);
}

// --- CHotKeyCtrl ---

BOOL CHotKeyCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CHotKeyCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_HOTKEY_CLASS);
    return CWnd::CreateEx(dwExStyle, HOTKEY_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

void CHotKeyCtrl::GetHotKey(WORD& wVirtualKeyCode, WORD& wModifiers) const {
    DWORD value = GetHotKey();
    // The low byte is the key and the high byte the modifier flags: Ctrl+A arrives as 0x0241,
    // giving 0x41 and HOTKEYF_CONTROL (2).
    wVirtualKeyCode = LOBYTE(LOWORD(value));
    wModifiers = HIBYTE(LOWORD(value));
}

CString CHotKeyCtrl::GetKeyName(UINT vk, BOOL fExtended) {
    // GetKeyNameText expects the layout of a keystroke message's lParam, with the scan code from
    // bit 16 up.
    LONG scan = (LONG)::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16;
    // Bit 24 marks an extended key and tells apart keys that share a scan code, such as Delete and
    // the decimal key of the numeric pad.
    if (fExtended) scan |= 0x01000000L;
    wchar_t name[64] = L"";
    ::GetKeyNameTextW(scan, name, 64);
    return CString(name);
}

CString CHotKeyCtrl::GetHotKeyName() const {
    WORD vk = 0, modifiers = 0;
    GetHotKey(vk, modifiers);
    if (vk == 0 && modifiers == 0) return CString();
    const BOOL extended = (modifiers & HOTKEYF_EXT) != 0;
    CString name;
    // The table fixes the order of the modifiers in the name, whatever the order of their flag
    // bits: Ctrl, then Shift, then Alt, each followed by a plus sign.
    const struct {
        WORD flag;
        UINT key;
    } parts[] = {{HOTKEYF_CONTROL, VK_CONTROL}, {HOTKEYF_SHIFT, VK_SHIFT}, {HOTKEYF_ALT, VK_MENU}};
    for (const auto& part : parts) {
        if (!(modifiers & part.flag)) continue;
        name += GetKeyName(part.key, FALSE);
        name += L"+";
    }
    if (vk) name += GetKeyName(vk, extended);
    return name;
}

// --- CAnimateCtrl ---

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_ANIMATE_CLASS);
    return CWnd::CreateEx(dwExStyle, ANIMATE_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCTSTR lpszFileName) {
    // A resource identifier needs the module that contains the AVI resource; a file name is opened
    // by path and goes with a null module.
    HINSTANCE module = IS_INTRESOURCE(lpszFileName) ? AfxFindResourceHandle(lpszFileName, L"AVI") : NULL;
    return (BOOL)SendMessage(ACM_OPENW, (WPARAM)module, (LPARAM)lpszFileName);
}

BOOL CAnimateCtrl::Open(UINT nID) { return Open(MAKEINTRESOURCEW(nID)); }

// --- CLinkCtrl ---

BOOL CLinkCtrl::Create(LPCTSTR lpszLinkMarkup, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(lpszLinkMarkup, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CLinkCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The leading NULL is the markup. It makes six arguments, which selects the overload that
    // creates the window instead of the one without markup.
    return CreateEx(NULL, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CLinkCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(NULL, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

BOOL CLinkCtrl::CreateEx(LPCTSTR lpszLinkMarkup, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_LINK_CLASS);
    return CWnd::CreateEx(dwExStyle, WC_LINK, lpszLinkMarkup, dwStyle, rect, pParentWnd, nID);
}

namespace {

// One link's item with the given parts asked for or set.
LITEM LinkItem(int iLink, UINT mask) {
    LITEM item = {};
    // The mask tells the control which fields of the item count. The link is always addressed by
    // its index, so that flag is added to whatever the caller wants.
    item.mask = LIF_ITEMINDEX | mask;
    item.iLink = iLink;
    return item;
}

// Copies a text into a fixed field of the item, cut to fit.
void CopyField(WCHAR* field, size_t size, LPCWSTR text) {
    // The size counts characters including the terminator and must be at least 1, as the
    // terminator is always written. With size 4, "abcdef" becomes "abc"; a null text gives an
    // empty field.
    size_t i = 0;
    for (; text && text[i] && i + 1 < size; ++i) field[i] = text[i];
    field[i] = L'\0';
}

}  // namespace

BOOL CLinkCtrl::SetItemID(int iLink, LPCWSTR szID) {
    LITEM item = LinkItem(iLink, LIF_ITEMID);
    CopyField(item.szID, MAX_LINKID_TEXT, szID);
    return SetItem(&item);
}

BOOL CLinkCtrl::SetItemUrl(int iLink, LPCWSTR szUrl) {
    LITEM item = LinkItem(iLink, LIF_URL);
    CopyField(item.szUrl, L_MAX_URL_LENGTH, szUrl);
    return SetItem(&item);
}

BOOL CLinkCtrl::SetItemState(int iLink, UINT state, UINT stateMask) {
    LITEM item = LinkItem(iLink, LIF_STATE);
    item.state = state;
    // Only the state bits named in stateMask are changed; the others keep their value in the
    // control.
    item.stateMask = stateMask;
    return SetItem(&item);
}

BOOL CLinkCtrl::GetItemID(int iLink, CString& strID) const {
    LITEM item = LinkItem(iLink, LIF_ITEMID);
    // On failure the caller's string is left as it was.
    if (!GetItem(&item)) return FALSE;
    strID = item.szID;
    return TRUE;
}

BOOL CLinkCtrl::GetItemID(int iLink, LPWSTR szID, UINT cchID) const {
    CString id;
    // The zero size must be refused before CopyField, which would otherwise write a terminator
    // into a buffer with no room.
    if (!szID || cchID == 0 || !GetItemID(iLink, id)) return FALSE;
    CopyField(szID, cchID, id);
    return TRUE;
}

BOOL CLinkCtrl::GetItemUrl(int iLink, CString& strUrl) const {
    LITEM item = LinkItem(iLink, LIF_URL);
    if (!GetItem(&item)) return FALSE;
    strUrl = item.szUrl;
    return TRUE;
}

BOOL CLinkCtrl::GetItemUrl(int iLink, LPWSTR szUrl, UINT cchUrl) const {
    CString url;
    if (!szUrl || cchUrl == 0 || !GetItemUrl(iLink, url)) return FALSE;
    CopyField(szUrl, cchUrl, url);
    return TRUE;
}

BOOL CLinkCtrl::GetItemState(int iLink, UINT* pnState, UINT stateMask) const {
    LITEM item = LinkItem(iLink, LIF_STATE);
    // The mask must be set before the query, because it selects which state bits the control
    // reports.
    item.stateMask = stateMask;
    if (!pnState || !GetItem(&item)) return FALSE;
    *pnState = item.state;
    return TRUE;
}

// --- CComboBoxEx ---

BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBoxEx::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_USEREX_CLASSES);
    // Goes straight to CWnd because the window class is WC_COMBOBOXEX, not the plain combo box
    // that the C++ base class stands for.
    return CWnd::CreateEx(dwExStyle, WC_COMBOBOXEXW, NULL, dwStyle, rect, pParentWnd, nID);
}

CImageList* CComboBoxEx::SetImageList(CImageList* pImageList) {
    // A null list is passed on as a null handle, which takes the images away. The return value is
    // the list that was in use before.
    HIMAGELIST list = pImageList ? (HIMAGELIST)pImageList->GetSafeHandle() : NULL;
    return CImageList::FromHandle((HIMAGELIST)SendMessage(CBEM_SETIMAGELIST, 0, (LPARAM)list));
}
