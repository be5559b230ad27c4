/*
 * Holds a name and a one-byte priority for one property page, exchanged with its controls through
 * DoDataExchange.
 */
#pragma once


// CGeneralPage dialog

class CGeneralPage : public CPropertyPage
{
	DECLARE_DYNAMIC(CGeneralPage)

public:
	CGeneralPage();
	virtual ~CGeneralPage();

// Dialog Data
	enum { IDD = IDD_PAGE_GENERAL };
	CString m_strName;
	BYTE m_nPriority;

protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support

	DECLARE_MESSAGE_MAP()
};
