// LstnSock.cpp : implementation of the CListeningSocket class
//

#include "stdafx.h"
#include "Chat.h"
#include "LstnSock.h"
#include "ChatDlg.h"

// Passes each accept notification on to the dialog, which creates and owns the accepted socket.
// The dialog pointer is used without a test, so the dialog must outlive this listener.
CListeningSocket::CListeningSocket(CChatDlg* pDlg)
{
	m_pDlg = pDlg;
}

/////////////////////////////////////////////////////////////////////////////
// CListeningSocket Overridable callbacks

void CListeningSocket::OnAccept(int nErrorCode)
{
	CSocket::OnAccept(nErrorCode);
	m_pDlg->ProcessPendingAccept();
}

/////////////////////////////////////////////////////////////////////////////
// CSocket Implementation

CListeningSocket::~CListeningSocket()
{
}

IMPLEMENT_DYNAMIC(CListeningSocket, CSocket)
