// OrganizerDlg.cpp : implementation file
//

#include "stdafx.h"
#include "Organizer.h"
#include "OrganizerDlg.h"
#include "GeneralPage.h"
#include "NetworkPage.h"

#ifdef _DEBUG
// In debug builds this makes each new in this file record its file name and line for MFC's leak
// report.
#define new DEBUG_NEW
#endif


// CAboutDlg dialog used for App About

class CAboutDlg : public CDialog
{
public:
	CAboutDlg();

// Dialog Data
	enum { IDD = IDD_ABOUTBOX };

	protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support

// Implementation
protected:
	DECLARE_MESSAGE_MAP()
};

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()


// COrganizerDlg dialog




COrganizerDlg::COrganizerDlg(CWnd* pParent /*=NULL*/)
	: CDialog(COrganizerDlg::IDD, pParent)
	, m_dtDue(2026, 12, 24, 0, 0, 0)
	, m_dwServer(0xC0A80114)	// 192.168.1.20
	, m_nVolume(30)
	, m_fRate(2.5f)
	, m_dFactor(0.125)
	, m_strTaskName(_T("Weekly backup"))
	, m_nPriority(5)
	, m_nRetries(3)
	, m_strPort(_T("8080"))
{
	// LoadIcon returns a shared icon, so the dialog does not destroy it.
	m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

// Runs in both directions: the first load also attaches the control members to their windows, and
// UpdateData(TRUE) reads the values back and checks them. Each DDV call has to stay right behind
// the DDX call of its own control.
void COrganizerDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	DDX_Control(pDX, IDC_TREE, m_treeProjects);
	DDX_Control(pDX, IDC_TAB, m_tabPages);
	DDX_Control(pDX, IDC_DATE, m_dtcDue);
	DDX_Control(pDX, IDC_ADDRESS, m_ipServer);
	DDX_Control(pDX, IDC_VOLUME, m_sbVolume);
	DDX_DateTimeCtrl(pDX, IDC_DATE, m_dtDue);
	COleDateTime dtFirst(2000, 1, 1, 0, 0, 0), dtLast(2030, 12, 31, 0, 0, 0);
	// Besides checking the date, this sets the range of the date control, which OnBnClickedApply
	// reads back with GetRange.
	DDV_MinMaxDateTime(pDX, m_dtDue, &dtFirst, &dtLast);
	DDX_IPAddress(pDX, IDC_ADDRESS, m_dwServer);
	DDX_Scroll(pDX, IDC_VOLUME, m_nVolume);
	DDX_Text(pDX, IDC_RATE, m_fRate);
	DDV_MinMaxFloat(pDX, m_fRate, 0.0f, 10.0f);
	DDX_Text(pDX, IDC_FACTOR, m_dFactor);
	DDV_MinMaxDouble(pDX, m_dFactor, -1.0, 1.0);
}

BEGIN_MESSAGE_MAP(COrganizerDlg, CDialog)
	ON_WM_SYSCOMMAND()
	ON_WM_PAINT()
	ON_WM_QUERYDRAGICON()
	//}}AFX_MSG_MAP
	ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &COrganizerDlg::OnTvnSelchangedTree)
	ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &COrganizerDlg::OnTcnSelchangeTab)
	ON_BN_CLICKED(IDC_APPLY, &COrganizerDlg::OnBnClickedApply)
	ON_BN_CLICKED(IDC_OPTIONS, &COrganizerDlg::OnBnClickedOptions)
	ON_BN_CLICKED(IDC_OPEN, &COrganizerDlg::OnBnClickedOpen)
	ON_BN_CLICKED(IDC_COLOR, &COrganizerDlg::OnBnClickedColor)
	ON_BN_CLICKED(IDC_FONT, &COrganizerDlg::OnBnClickedFont)
	ON_BN_CLICKED(IDC_PLAY, &COrganizerDlg::OnBnClickedPlay)
END_MESSAGE_MAP()


// COrganizerDlg message handlers

BOOL COrganizerDlg::OnInitDialog()
{
	// The scroll bar needs its range before the first exchange sets its position.
	CScrollBar* pVolume = (CScrollBar*)GetDlgItem(IDC_VOLUME);
	// m_sbVolume is not attached until the exchange in CDialog::OnInitDialog, so the scroll bar is
	// reached through GetDlgItem here.
	pVolume->SetScrollRange(0, 100, FALSE);

	// The base call runs DoDataExchange, which attaches the tree, tab and date controls. The code
	// below that uses those members must stay after it.
	CDialog::OnInitDialog();

	// Add "About..." menu item to system menu.

	// IDM_ABOUTBOX must be in the system command range.
	ASSERT((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX);
	// System commands of Windows itself start at 0xF000, so the menu number must stay below that.
	ASSERT(IDM_ABOUTBOX < 0xF000);

	// FALSE asks for this window's own copy of the system menu, which may be changed; TRUE would
	// reset it.
	CMenu* pSysMenu = GetSystemMenu(FALSE);
	if (pSysMenu != NULL)
	{
		CString strAboutMenu;
		strAboutMenu.LoadString(IDS_ABOUTBOX);
		if (!strAboutMenu.IsEmpty())
		{
			pSysMenu->AppendMenu(MF_SEPARATOR);
			pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
		}
	}

	// Set the icon for this dialog.  The framework does this automatically
	//  when the application's main window is not a dialog
	SetIcon(m_hIcon, TRUE);			// Set big icon
	SetIcon(m_hIcon, FALSE);		// Set small icon

	FillProjects();
	m_tabPages.InsertItem(0, _T("General"));
	m_tabPages.InsertItem(1, _T("Network"));
	m_tabPages.InsertItem(2, _T("Schedule"));
	// The quotes make the hyphens literal text, so the initial date shows as 2026-12-24.
	m_dtcDue.SetFormat(_T("yyyy'-'MM'-'dd"));

	// AutoLoad attaches the button, loads its bitmaps by the button's caption and resizes it to
	// fit them. VERIFY still evaluates the call in release builds, where ASSERT would drop it.
	VERIFY(m_btnPlay.AutoLoad(IDC_PLAY, this));
	CRect rcPlay;
	// Measured after AutoLoad, so the text reports the size taken from the bitmap.
	m_btnPlay.GetWindowRect(&rcPlay);
	CString strPlay;
	strPlay.Format(_T("Play button: %dx%d"), rcPlay.Width(), rcPlay.Height());
	SetDlgItemText(IDC_PLAY_INFO, strPlay);

	ShowOptions();
	ShowMemoryFile();
	ShowDates();

	return TRUE;  // return TRUE  unless you set the focus to a control
}

// Builds the tree and gives each item a number as its item data, which OnTvnSelchangedTree shows
// when the item is selected.
void COrganizerDlg::FillProjects()
{
	HTREEITEM hRoot = m_treeProjects.InsertItem(_T("Projects"));
	m_treeProjects.SetItemData(hRoot, 0);
	HTREEITEM hLibrary = m_treeProjects.InsertItem(_T("Orvale"), hRoot);
	m_treeProjects.SetItemData(hLibrary, 71);
	HTREEITEM hSamples = m_treeProjects.InsertItem(_T("Samples"), hRoot);
	m_treeProjects.SetItemData(hSamples, 15);
	static const LPCTSTR samples[] = { _T("Converter"), _T("Threads"), _T("Organizer") };
	for (int i = 0; i < _countof(samples); i++)
	{
		HTREEITEM hSample = m_treeProjects.InsertItem(samples[i], hSamples);
		// The numbers follow the array order: Converter gets 1500, Threads 1501 and Organizer
		// 1502. Reordering the array changes them.
		m_treeProjects.SetItemData(hSample, 1500 + i);
	}
	// Expanding comes last because an item without children has nothing to expand.
	m_treeProjects.Expand(hRoot, TVE_EXPAND);
	m_treeProjects.Expand(hSamples, TVE_EXPAND);
}

void COrganizerDlg::ShowOptions()
{
	CString strOptions;
	// With the constructor's values this gives "Weekly backup, priority 5, 3 retries, port 8080".
	// The casts pass plain string pointers to the variable argument list.
	strOptions.Format(_T("%s, priority %d, %d retries, port %s"), (LPCTSTR)m_strTaskName, m_nPriority,
		m_nRetries, (LPCTSTR)m_strPort);
	SetDlgItemText(IDC_OPTIONS_INFO, strOptions);
}

// Writes a text and a number to a file in memory, then reads them back from the start, from the
// end and from the middle. The result is "Memory file: 13 bytes, ORGANIZER, 0x0BADF00D, at 3:
// ANI".
void COrganizerDlg::ShowMemoryFile()
{
	CMemFile file(16);
	const char szTag[] = "ORGANIZER";
	// Only the 9 letters are written, without the terminating zero; with the 4 bytes of the DWORD
	// the length becomes 13.
	file.Write(szTag, 9);
	DWORD dwMagic = 0x0BADF00D;
	file.Write(&dwMagic, sizeof(dwMagic));
	ULONGLONG nLength = file.GetLength();

	// One element more than is read, and zeroed, so the text stays terminated.
	char szBack[10] = { 0 };
	file.SeekToBegin();
	file.Read(szBack, 9);
	DWORD dwBack = 0;
	// sizeof is unsigned, so the cast must come before the minus sign to give a true -4. From the
	// end at 13 this seeks to offset 9, where the DWORD starts.
	file.Seek(-(LONGLONG)sizeof(dwBack), CFile::end);
	file.Read(&dwBack, sizeof(dwBack));
	// Offset 3 skips "ORG", so the next three bytes are "ANI".
	file.Seek(3, CFile::begin);
	char szMiddle[4] = { 0 };
	file.Read(szMiddle, 3);

	CString strMemory;
	strMemory.Format(_T("Memory file: %I64u bytes, %S, 0x%08lX, at 3: %S"), nLength, szBack, dwBack, szMiddle);
	SetDlgItemText(IDC_MEMORY, strMemory);
}

void COrganizerDlg::ShowDates()
{
	COleDateTime dtStart(2026, 12, 24, 18, 30, 0);
	// The sum crosses midnight and the year: 24 December 18:30 plus 7 days is 31 December 18:30,
	// and 6 hours more give 2027-01-01 00:30.
	COleDateTime dtEnd = dtStart + COleDateTimeSpan(7, 6, 0, 0);
	// Before 30 December 1899 the days count down while the hours count up.
	COleDateTime dtFounded(1875, 5, 20, 0, 0, 0);
	// The stored value of dtFounded is -8990. Adding 0.5 to that number directly would give
	// -8989.5, which is noon on 21 May; the operator allows for the sign and gives -8990.5, noon
	// on 20 May.
	COleDateTime dtNoon = dtFounded + COleDateTimeSpan(0, 12, 0, 0);
	COleDateTimeSpan spanAge = dtStart - dtFounded;

	CString strDates;
	// GetDayOfWeek counts from 1 for Sunday, so 20 May 1875, a Thursday, gives 5, and its day of
	// the year is 140. GetDays drops the 18:30 left over and gives 55370.
	strDates.Format(_T("%s + 7d 6h = %s; %s (day %d, weekday %d); %d days"),
		(LPCTSTR)dtStart.Format(_T("%Y-%m-%d %H:%M")), (LPCTSTR)dtEnd.Format(_T("%Y-%m-%d %H:%M")),
		(LPCTSTR)dtNoon.Format(_T("%d.%m.%Y %H:%M")), dtFounded.GetDayOfYear(), dtFounded.GetDayOfWeek(),
		spanAge.GetDays());
	SetDlgItemText(IDC_DATES, strDates);
}

void COrganizerDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
	// Windows uses the low four bits of nID itself, so they are masked off before the comparison;
	// 0x0012, for example, still matches 0x0010.
	if ((nID & 0xFFF0) == IDM_ABOUTBOX)
	{
		CAboutDlg dlgAbout;
		dlgAbout.DoModal();
	}
	else
	{
		// Moving, sizing and closing arrive here too and would stop working without the base call.
		CDialog::OnSysCommand(nID, lParam);
	}
}

// If you add a minimize button to your dialog, you will need the code below
//  to draw the icon.  For MFC applications using the document/view model,
//  this is automatically done for you by the framework.

void COrganizerDlg::OnPaint()
{
	if (IsIconic())
	{
		// Constructing CPaintDC validates the update region; without it Windows would keep sending
		// WM_PAINT.
		CPaintDC dc(this); // device context for painting

		SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

		// Center icon in client rectangle
		int cxIcon = GetSystemMetrics(SM_CXICON);
		int cyIcon = GetSystemMetrics(SM_CYICON);
		CRect rect;
		GetClientRect(&rect);
		// Adding 1 rounds an odd gap up: a width of 37 and an icon of 32 give (37 - 32 + 1) / 2 =
		// 3.
		int x = (rect.Width() - cxIcon + 1) / 2;
		int y = (rect.Height() - cyIcon + 1) / 2;

		// Draw the icon
		dc.DrawIcon(x, y, m_hIcon);
	}
	else
	{
		CDialog::OnPaint();
	}
}

// The system calls this function to obtain the cursor to display while the user drags
//  the minimized window.
HCURSOR COrganizerDlg::OnQueryDragIcon()
{
	return static_cast<HCURSOR>(m_hIcon);
}


void COrganizerDlg::OnTvnSelchangedTree(NMHDR *pNMHDR, LRESULT *pResult)
{
	LPNMTREEVIEW pNMTreeView = reinterpret_cast<LPNMTREEVIEW>(pNMHDR);
	HTREEITEM hItem = pNMTreeView->itemNew.hItem;
	CString strInfo;
	// Item data is as wide as a pointer, hence %Iu. Selecting Threads gives "Selected: Threads
	// (1501) in Samples".
	strInfo.Format(_T("Selected: %s (%Iu)"), (LPCTSTR)m_treeProjects.GetItemText(hItem),
		m_treeProjects.GetItemData(hItem));
	// The root has no parent, so its text ends without the " in " part.
	HTREEITEM hParent = m_treeProjects.GetParentItem(hItem);
	if (hParent != NULL)
		strInfo += _T(" in ") + m_treeProjects.GetItemText(hParent);
	SetDlgItemText(IDC_TREE_INFO, strInfo);
	*pResult = 0;
}

void COrganizerDlg::OnTcnSelchangeTab(NMHDR *pNMHDR, LRESULT *pResult)
{
	TCHAR szText[64] = { 0 };
	TCITEM item;
	// The mask limits the request to the text, so the other fields of item need no value.
	item.mask = TCIF_TEXT;
	item.pszText = szText;
	item.cchTextMax = _countof(szText);
	m_tabPages.GetItem(m_tabPages.GetCurSel(), &item);
	CString strInfo;
	strInfo.Format(_T("Page %d: %s"), m_tabPages.GetCurSel() + 1, szText);
	SetDlgItemText(IDC_TAB_INFO, strInfo);
	*pResult = 0;
}

void COrganizerDlg::OnBnClickedApply()
{
	// If a field cannot be read or is out of range, UpdateData has already told the user, and the
	// old summary stays.
	if (!UpdateData(TRUE))
		return;
	COleDateTime dtMin, dtMax;
	m_dtcDue.GetRange(&dtMin, &dtMax);
	CString strSummary;
	// The address macros take the bytes from the highest down, so 0xC0A80114 starts with 0xC0,
	// shown as 192.
	strSummary.Format(_T("Due %s (from %s to %s), server %d.%d.%d.%d, volume %d, rate %.2f, factor %g"),
		(LPCTSTR)m_dtDue.Format(_T("%Y-%m-%d")), (LPCTSTR)dtMin.Format(_T("%Y-%m-%d")),
		(LPCTSTR)dtMax.Format(_T("%Y-%m-%d")), FIRST_IPADDRESS(m_dwServer), SECOND_IPADDRESS(m_dwServer),
		THIRD_IPADDRESS(m_dwServer), FOURTH_IPADDRESS(m_dwServer), m_nVolume, m_fRate, m_dFactor);
	SetDlgItemText(IDC_SUMMARY, strSummary);
}

// Copies the kept options into two pages, runs the sheet and copies them back only after OK, so
// Cancel changes nothing.
void COrganizerDlg::OnBnClickedOptions()
{
	CPropertySheet sheet(IDS_OPTIONS, this);
	// Removes the Apply button and has to be set before DoModal creates the sheet.
	sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
	CGeneralPage pageGeneral;
	CNetworkPage pageNetwork;
	pageGeneral.m_strName = m_strTaskName;
	pageGeneral.m_nPriority = m_nPriority;
	pageNetwork.m_nRetries = m_nRetries;
	pageNetwork.m_strPort = m_strPort;
	// The sheet stores pointers to the pages, so both objects must live until DoModal returns.
	sheet.AddPage(&pageGeneral);
	sheet.AddPage(&pageNetwork);
	if (sheet.DoModal() != IDOK)
		return;
	// A page that was never opened still holds the values copied in above, so copying from both is
	// correct.
	m_strTaskName = pageGeneral.m_strName;
	m_nPriority = pageGeneral.m_nPriority;
	m_nRetries = pageNetwork.m_nRetries;
	m_strPort = pageNetwork.m_strPort;
	ShowOptions();
}

void COrganizerDlg::OnBnClickedOpen()
{
	CString strFilter;
	strFilter.LoadString(IDS_FILE_FILTER);
	// OFN_FILEMUSTEXIST makes the dialog refuse a name that does not exist, so OK brings an
	// existing file.
	CFileDialog dlg(TRUE, _T("ini"), NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter, this);
	if (dlg.DoModal() != IDOK)
	{
		SetDlgItemText(IDC_FILE_INFO, _T("No file chosen"));
		return;
	}
	CString strInfo;
	// The extension comes without its dot: for plan.ini the name is "plan.ini" and the extension
	// "ini".
	strInfo.Format(_T("%s | %s | %s | %s"), (LPCTSTR)dlg.GetPathName(), (LPCTSTR)dlg.GetFileName(),
		(LPCTSTR)dlg.GetFileExt(), (LPCTSTR)dlg.GetFileTitle());
	SetDlgItemText(IDC_FILE_INFO, strInfo);
}

void COrganizerDlg::OnBnClickedColor()
{
	CColorDialog dlg(RGB(0, 128, 255), CC_FULLOPEN, this);
	if (dlg.DoModal() != IDOK)
		return;
	COLORREF clr = dlg.GetColor();
	CString strInfo;
	// Red is the lowest byte of a COLORREF, so the starting colour is 0x00FF8000 and splits into
	// 0, 128, 255.
	strInfo.Format(_T("Colour: %d, %d, %d"), GetRValue(clr), GetGValue(clr), GetBValue(clr));
	SetDlgItemText(IDC_COLOR_INFO, strInfo);
}

void COrganizerDlg::OnBnClickedFont()
{
	LOGFONT lf;
	memset(&lf, 0, sizeof(LOGFONT));
	CClientDC dc(this);
	// A point is 1/72 inch, so 10 points at 96 dpi are 13 pixels. The minus sign asks for
	// character height, not cell height.
	lf.lfHeight = -MulDiv(10, dc.GetDeviceCaps(LOGPIXELSY), 72);
	lf.lfWeight = FW_BOLD;
	_tcscpy_s(lf.lfFaceName, _countof(lf.lfFaceName), _T("Tahoma"));
	CFontDialog dlg(&lf, CF_SCREENFONTS | CF_EFFECTS, NULL, this);
	if (dlg.DoModal() != IDOK)
		return;
	CString strInfo;
	// GetSize counts in tenths of a point, so 100 is shown as 10 pt.
	strInfo.Format(_T("Font: %s, %d pt, %s"), (LPCTSTR)dlg.GetFaceName(), dlg.GetSize() / 10,
		dlg.IsBold() ? _T("bold") : _T("regular"));
	SetDlgItemText(IDC_FONT_INFO, strInfo);
}

void COrganizerDlg::OnBnClickedPlay()
{
	// Replaces the button size that OnInitDialog wrote to the same control.
	SetDlgItemText(IDC_PLAY_INFO, _T("Playing"));
}
