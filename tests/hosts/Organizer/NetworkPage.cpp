// NetworkPage.cpp : implementation file
//

#include "stdafx.h"
#include "Organizer.h"
#include "NetworkPage.h"


// CNetworkPage dialog

IMPLEMENT_DYNAMIC(CNetworkPage, CPropertyPage)

CNetworkPage::CNetworkPage()
	: CPropertyPage(CNetworkPage::IDD)
	, m_nRetries(0)
{

}

CNetworkPage::~CNetworkPage()
{
}

void CNetworkPage::DoDataExchange(CDataExchange* pDX)
{
	CPropertyPage::DoDataExchange(pDX);
	DDX_Text(pDX, IDC_RETRIES, m_nRetries);
	// -1 is accepted as well as 0 to 10, so the member has to stay signed.
	DDV_MinMaxShort(pDX, m_nRetries, -1, 10);
	DDX_Text(pDX, IDC_PORT, m_strPort);
}

BOOL CNetworkPage::OnSetActive()
{
	// Gives NULL if the parent is not a property sheet, and the page text is then left alone.
	CPropertySheet* pSheet = DYNAMIC_DOWNCAST(CPropertySheet, GetParent());
	if (pSheet != NULL)
	{
		CString strPage;
		// The active index counts from 0, so the second of two pages shows "Page 2 of 2".
		strPage.Format(_T("Page %d of %d"), pSheet->GetActiveIndex() + 1, pSheet->GetPageCount());
		SetDlgItemText(IDC_PAGE_INFO, strPage);
	}
	return CPropertyPage::OnSetActive();
}


BEGIN_MESSAGE_MAP(CNetworkPage, CPropertyPage)
END_MESSAGE_MAP()


// CNetworkPage message handlers
