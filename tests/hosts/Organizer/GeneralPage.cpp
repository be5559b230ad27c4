// GeneralPage.cpp : implementation file
//

#include "stdafx.h"
#include "Organizer.h"
#include "GeneralPage.h"


// CGeneralPage dialog

IMPLEMENT_DYNAMIC(CGeneralPage, CPropertyPage)

CGeneralPage::CGeneralPage()
	: CPropertyPage(CGeneralPage::IDD)
	, m_strName(_T(""))
	, m_nPriority(0)
{

}

CGeneralPage::~CGeneralPage()
{
}

void CGeneralPage::DoDataExchange(CDataExchange* pDX)
{
	CPropertyPage::DoDataExchange(pDX);
	DDX_Text(pDX, IDC_NAME, m_strName);
	// The DDV call must follow the DDX call of the same control, because a failure sends the focus
	// back to the control exchanged last.
	DDV_MaxChars(pDX, m_strName, 40);
	DDX_Text(pDX, IDC_PRIORITY, m_nPriority);
	// The constructor's 0 lies outside 1 to 9, so the owner has to set a priority first.
	DDV_MinMaxByte(pDX, m_nPriority, 1, 9);
}


BEGIN_MESSAGE_MAP(CGeneralPage, CPropertyPage)
END_MESSAGE_MAP()


// CGeneralPage message handlers
