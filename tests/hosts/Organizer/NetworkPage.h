/*
 * Holds a retry count and a port text for one property page, which also shows its position in the
 * sheet.
 */
#pragma once


// CNetworkPage dialog

class CNetworkPage : public CPropertyPage
{
	DECLARE_DYNAMIC(CNetworkPage)

public:
	CNetworkPage();
	virtual ~CNetworkPage();

// Dialog Data
	enum { IDD = IDD_PAGE_NETWORK };
	short m_nRetries;
	CString m_strPort;

protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support
	virtual BOOL OnSetActive();

	DECLARE_MESSAGE_MAP()
};
