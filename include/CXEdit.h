// CXEdit: the in-place editor ZuListCtrl opens over a cell; Return or a lost focus ends
// the edit with the typed text, Escape with the old one.
//
// Messages handled: WM_CREATE, WM_CHAR, WM_KILLFOCUS, WM_PAINT, WM_DESTROY, and
// WM_KEYDOWN (Return, Escape) in PreTranslateMessage.
// Sends to the list: WM_XEDIT_KILL_FOCUS (Return, focus lost), WM_XEDIT_VK_ESCAPE
// (Escape); one message until the list calls ResetSent.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API CXEdit : public CEdit {
    DECLARE_DYNAMIC(CXEdit)
public:
    // pParent: the list, borrowed.
    CXEdit(CWnd* pParent, LPCTSTR lpszText);
    virtual ~CXEdit();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Sends once until ResetSent.
    void SendRegisteredMessage(UINT nMsg, WPARAM wParam, LPARAM lParam);
    void ResetSent() { m_bMessageSent = FALSE; }
    BOOL IsMessageSent() const { return m_bMessageSent; }

    CWnd* m_pParent;  // the list, borrowed
    CString m_strText;
    BOOL m_bMessageSent;

protected:
    // Return and Escape end the edit; TRUE when the key was one of them.
    BOOL HandleEndKey(UINT nChar);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CXEdit(const CXEdit&) = delete;
    CXEdit& operator=(const CXEdit&) = delete;
};

// The editor's registered messages to the list (not exported).
extern unsigned int WM_XEDIT_KILL_FOCUS;
extern unsigned int WM_XEDIT_VK_ESCAPE;
