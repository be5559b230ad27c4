// ClntSock.h : interface of the CClientSocket class
//

#if !defined(AFX_CLNTSOCK_H__0D2F4A6C_8B1E_4C3A_B5D7_9E1F3A5C7B24__INCLUDED_)
#define AFX_CLNTSOCK_H__0D2F4A6C_8B1E_4C3A_B5D7_9E1F3A5C7B24__INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

class CChatDlg;

class CClientSocket : public CSocket
{
	DECLARE_DYNAMIC(CClientSocket);
private:
	CClientSocket(const CClientSocket& rSrc);         // no implementation
	void operator=(const CClientSocket& rSrc);  // no implementation

// Construction
public:
	CClientSocket(CChatDlg* pDlg, BOOL bServerSide);

// Attributes
public:
	CChatDlg* m_pDlg;
	BOOL m_bServerSide;

// Overridable callbacks
protected:
	virtual void OnReceive(int nErrorCode);
	virtual void OnClose(int nErrorCode);

// Implementation
public:
	virtual ~CClientSocket();
};

#endif // !defined(AFX_CLNTSOCK_H__0D2F4A6C_8B1E_4C3A_B5D7_9E1F3A5C7B24__INCLUDED_)
