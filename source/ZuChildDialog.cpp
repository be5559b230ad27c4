// ZuChildDialog: the embedded skinned dialog.
#include "ZuChildDialog.h"

// Places a skinned dialog without a title bar inside a parent window and links the two. Both
// CreateChildDialog overloads go through CreateAt, which records the child id and the parent, and
// then move the new window to its place at its client size, shifted by optional offsets.
// PostMessageToParent later uses that record to tell the parent which child is speaking.
CRect ZuChildDialog::m_rcGrouBox(4, 15, 4, 6);

ZuChildDialog::ZuChildDialog() : m_nChildId(0), m_pParentWnd(NULL) {}

ZuChildDialog::ZuChildDialog(UINT templateId, CWnd* pParent)
    : ZuSkinDialog(templateId, pParent), m_nChildId(0), m_pParentWnd(NULL) {}

ZuChildDialog::~ZuChildDialog() {}

BOOL ZuChildDialog::OnInitDialog() {
    m_bTitleBarVisible = FALSE;
    return ZuSkinDialog::OnInitDialog();
}

BOOL ZuChildDialog::CreateAt(CWnd* parent, int childId) {
    // Create runs OnInitDialog before it returns, so both fields must be set first for code there
    // that posts to the parent.
    m_nChildId = childId;
    m_pParentWnd = parent;
    return Create(GetTemplateId(), parent);
}

BOOL ZuChildDialog::CreateChildDialog(CWnd* parent, UINT placeholderId, int childId, CRect* offsets) {
    CWnd* placeholder = parent && parent->GetSafeHwnd() ? parent->GetDlgItem((int)placeholderId) : NULL;
    if (!placeholder) return FALSE;
    if (!CreateAt(parent, childId)) return FALSE;
    const CRect off = offsets ? *offsets : CRect(0, 0, 0, 0);
    CRect r;
    placeholder->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    // With a 200 by 100 client area and offsets 4, 15, 4, 6, the dialog lands 4 right of and 15
    // below the placeholder's corner, and the placeholder becomes 208 by 121 to frame it.
    MoveWindow(r.left + off.left, r.top + off.top, w, h, TRUE);
    placeholder->SetWindowPos(NULL, 0, 0, off.left + w + off.right, off.top + h + off.bottom,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Directly behind the placeholder in the z-order, the child takes its turn in the tab order
    // there.
    SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL ZuChildDialog::CreateChildDialog(CWnd* parent, CRect* position, int childId, CRect* offsets) {
    if (!position || !CreateAt(parent, childId)) return FALSE;
    const CRect off = offsets ? *offsets : CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    MoveWindow(position->left + off.left, position->top + off.top, client.Width(), client.Height(), TRUE);
    return TRUE;
}

BOOL ZuChildDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_SYSCHAR) {
        CWnd* target = CWnd::FromHandlePermanent(pMsg->hwnd);
        if (target && target->IsKindOf(RUNTIME_CLASS(CEdit)) && m_pParentWnd) m_pParentWnd->PreTranslateMessage(pMsg);
        // TRUE ends the message here, whether or not the parent was given a look at it.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL ZuChildDialog::PostMessageToParent(UINT message, LPARAM lParam) {
    if (!m_pParentWnd || !::IsWindow(m_pParentWnd->GetSafeHwnd())) return FALSE;
    return m_pParentWnd->PostMessage(message, (WPARAM)m_nChildId, lParam);
}
