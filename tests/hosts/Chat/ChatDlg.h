// ChatDlg.h : header file
//

#if !defined(AFX_CHATDLG_H__9A4C6E8B_1D3F_4A5C_8E7B_2C4E6A8D0F35__INCLUDED_)
#define AFX_CHATDLG_H__9A4C6E8B_1D3F_4A5C_8E7B_2C4E6A8D0F35__INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

#include "LstnSock.h"
#include "ClntSock.h"

/////////////////////////////////////////////////////////////////////////////
// CChatDlg dialog

class CChatDlg : public CDialog
{
// Construction
public:
	CChatDlg(CWnd* pParent = NULL);	// standard constructor
	virtual ~CChatDlg();

	void ProcessPendingAccept();
	void ProcessPendingRead(CClientSocket* pSocket);
	void ProcessClose(CClientSocket* pSocket);

// Dialog Data
	//{{AFX_DATA(CChatDlg)
	enum { IDD = IDD_CHAT_DIALOG };
	UINT	m_nPort;
	CString	m_strMessage;
	//}}AFX_DATA

	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CChatDlg)
	protected:
	virtual void DoDataExchange(CDataExchange* pDX);	// DDX/DDV support
	//}}AFX_VIRTUAL

// Implementation
protected:
	HICON m_hIcon;
	CListeningSocket* m_pListening;
	CClientSocket* m_pClient;		// our end of the conversation
	CClientSocket* m_pServerSide;	// the end the listener accepted
	UINT m_nServerPort;

	void ShowSocketError(LPCTSTR lpszWhat);
	void Deliver(CClientSocket* pSocket, const CString& strText);

	// Generated message map functions
	//{{AFX_MSG(CChatDlg)
	virtual BOOL OnInitDialog();
	afx_msg void OnListen();
	afx_msg void OnConnect();
	afx_msg void OnSend();
	afx_msg void OnDisconnect();
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

//{{AFX_INSERT_LOCATION}}
// Microsoft Visual C++ will insert additional declarations immediately before the previous line.

#endif // !defined(AFX_CHATDLG_H__9A4C6E8B_1D3F_4A5C_8E7B_2C4E6A8D0F35__INCLUDED_)
