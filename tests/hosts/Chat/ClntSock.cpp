// ClntSock.cpp : implementation of the CClientSocket class
//

#include "stdafx.h"
#include "Chat.h"
#include "ClntSock.h"
#include "ChatDlg.h"

CClientSocket::CClientSocket(CChatDlg* pDlg, BOOL bServerSide)
{
	m_pDlg = pDlg;
	m_bServerSide = bServerSide;
}

/////////////////////////////////////////////////////////////////////////////
// CClientSocket Overridable callbacks

void CClientSocket::OnReceive(int nErrorCode)
{
	CSocket::OnReceive(nErrorCode);
	m_pDlg->ProcessPendingRead(this);
}

void CClientSocket::OnClose(int nErrorCode)
{
	CSocket::OnClose(nErrorCode);
	m_pDlg->ProcessClose(this);	// may delete this socket
}

/////////////////////////////////////////////////////////////////////////////
// CSocket Implementation

CClientSocket::~CClientSocket()
{
}

IMPLEMENT_DYNAMIC(CClientSocket, CSocket)
