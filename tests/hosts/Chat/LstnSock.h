// LstnSock.h : interface of the CListeningSocket class
//

#if !defined(AFX_LSTNSOCK_H__6F1B3D5E_7A9C_4B2D_9E4F_1A3C5E7B9D02__INCLUDED_)
#define AFX_LSTNSOCK_H__6F1B3D5E_7A9C_4B2D_9E4F_1A3C5E7B9D02__INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

class CChatDlg;

class CListeningSocket : public CSocket
{
	DECLARE_DYNAMIC(CListeningSocket);
private:
	CListeningSocket(const CListeningSocket& rSrc);         // no implementation
	void operator=(const CListeningSocket& rSrc);  // no implementation

// Construction
public:
	CListeningSocket(CChatDlg* pDlg);

// Attributes
public:
	CChatDlg* m_pDlg;

// Overridable callbacks
protected:
	virtual void OnAccept(int nErrorCode);

// Implementation
public:
	virtual ~CListeningSocket();
};

#endif // !defined(AFX_LSTNSOCK_H__6F1B3D5E_7A9C_4B2D_9E4F_1A3C5E7B9D02__INCLUDED_)
