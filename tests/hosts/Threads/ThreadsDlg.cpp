// ThreadsDlg.cpp : implementation file
//

#include "stdafx.h"
#include <afxpriv.h>		// WM_KICKIDLE
#include "Threads.h"
#include "ThreadsDlg.h"
#include "CounterThread.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg dialog used for App About

class CAboutDlg : public CDialog
{
public:
	CAboutDlg();

// Dialog Data
	//{{AFX_DATA(CAboutDlg)
	enum { IDD = IDD_ABOUTBOX };
	//}}AFX_DATA

	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CAboutDlg)
	protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support
	//}}AFX_VIRTUAL

// Implementation
protected:
	//{{AFX_MSG(CAboutDlg)
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD)
{
	//{{AFX_DATA_INIT(CAboutDlg)
	//}}AFX_DATA_INIT
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	//{{AFX_DATA_MAP(CAboutDlg)
	//}}AFX_DATA_MAP
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
	//{{AFX_MSG_MAP(CAboutDlg)
		// No message handlers
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CThreadsDlg dialog

CThreadsDlg::CThreadsDlg(CWnd* pParent /*=NULL*/)
	: CDialog(CThreadsDlg::IDD, pParent), m_semWorkers(2, 2), m_evDone()
{
	//{{AFX_DATA_INIT(CThreadsDlg)
	m_nLimit = 10000;
	m_nStep = 5;
	//}}AFX_DATA_INIT
	// Note that LoadIcon does not require a subsequent DestroyIcon in Win32
	m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
	m_nPrimes = 0;
	m_pCounter = NULL;
	m_nAdds = 0;
}

void CThreadsDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	//{{AFX_DATA_MAP(CThreadsDlg)
	DDX_Text(pDX, IDC_LIMIT, m_nLimit);
	DDV_MinMaxUInt(pDX, m_nLimit, 2, 1000000);
	DDX_Text(pDX, IDC_STEP, m_nStep);
	//}}AFX_DATA_MAP
}

BEGIN_MESSAGE_MAP(CThreadsDlg, CDialog)
	//{{AFX_MSG_MAP(CThreadsDlg)
	ON_WM_SYSCOMMAND()
	ON_WM_PAINT()
	ON_WM_QUERYDRAGICON()
	ON_WM_DESTROY()
	ON_BN_CLICKED(IDC_START, OnStart)
	ON_BN_CLICKED(IDC_ADD, OnAdd)
	ON_BN_CLICKED(IDC_REPORT, OnReport)
	ON_MESSAGE(WM_PRIMES_DONE, OnPrimesDone)
	ON_MESSAGE(WM_COUNTER_TOTAL, OnCounterTotal)
	ON_MESSAGE(WM_COUNTER_REPORT, OnCounterReport)
	ON_WM_INITMENUPOPUP()
	ON_COMMAND_RANGE(ID_RANGE_SMALL, ID_RANGE_LARGE, OnRange)
	ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_SMALL, ID_RANGE_LARGE, OnUpdateRange)
	ON_UPDATE_COMMAND_UI(IDC_REPORT, OnUpdateReport)
	ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CThreadsDlg message handlers

BOOL CThreadsDlg::OnInitDialog()
{
	CDialog::OnInitDialog();

	// Add "About..." menu item to system menu.

	// IDM_ABOUTBOX must be in the system command range.
	ASSERT((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX);
	ASSERT(IDM_ABOUTBOX < 0xF000);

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

	SetDlgItemText(IDC_COUNTER_TITLE, CString(MAKEINTRESOURCE(IDS_COUNTER_TITLE)));

	// The counter runs beside the dialog until the dialog goes.
	m_pCounter = (CCounterThread*)AfxBeginThread(RUNTIME_CLASS(CCounterThread),
		THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
	if (m_pCounter != NULL)
	{
		m_pCounter->m_hWndNotify = m_hWnd;
		m_pCounter->m_bAutoDelete = FALSE;
		m_pCounter->ResumeThread();
	}
	else
		TRACE0("Failed to start the counter thread\n");

	return TRUE;  // return TRUE  unless you set the focus to a control
}

void CThreadsDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
	if ((nID & 0xFFF0) == IDM_ABOUTBOX)
	{
		CAboutDlg dlgAbout;
		dlgAbout.DoModal();
	}
	else
	{
		CDialog::OnSysCommand(nID, lParam);
	}
}

// If you add a minimize button to your dialog, you will need the code below
//  to draw the icon.  For MFC applications using the document/view model,
//  this is automatically done for you by the framework.

void CThreadsDlg::OnPaint() 
{
	if (IsIconic())
	{
		CPaintDC dc(this); // device context for painting

		SendMessage(WM_ICONERASEBKGND, (WPARAM) dc.GetSafeHdc(), 0);

		// Center icon in client rectangle
		int cxIcon = GetSystemMetrics(SM_CXICON);
		int cyIcon = GetSystemMetrics(SM_CYICON);
		CRect rect;
		GetClientRect(&rect);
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

// The system calls this to obtain the cursor to display while the user drags
//  the minimized window.
HCURSOR CThreadsDlg::OnQueryDragIcon()
{
	return (HCURSOR) m_hIcon;
}

void CThreadsDlg::OnDestroy() 
{
	if (m_pCounter != NULL)
	{
		m_pCounter->PostThreadMessage(WM_QUIT, 0, 0);
		::WaitForSingleObject(m_pCounter->m_hThread, INFINITE);
		delete m_pCounter;
		m_pCounter = NULL;
	}
	// A worker still counting posts to this window; let it finish first.
	CSyncObject* pDone[2] = { &m_evDone[0], &m_evDone[1] };
	CMultiLock lockAll(pDone, 2);
	if (!GetDlgItem(IDC_START)->IsWindowEnabled())
		lockAll.Lock(INFINITE, TRUE);
	CDialog::OnDestroy();
}

BOOL IsPrime(UINT n)
{
	if (n < 2)
		return FALSE;
	for (UINT d = 2; d * d <= n; d++)
		if (n % d == 0)
			return FALSE;
	return TRUE;
}

UINT CThreadsDlg::CountPrimesProc(LPVOID pParam)
{
	PRIMEJOB* pJob = (PRIMEJOB*)pParam;
	CThreadsDlg* pDlg = pJob->pDlg;
	CSingleLock slot(&pDlg->m_semWorkers, TRUE);
	int nPrimes = 0;
	for (UINT n = pJob->nFrom; n < pJob->nTo; n++)
		if (IsPrime(n))
			nPrimes++;
	pDlg->AddPrimes(nPrimes);
	slot.Unlock();
	pDlg->m_evDone[pJob->nWorker].SetEvent();
	pDlg->PostMessage(WM_PRIMES_DONE, pJob->nWorker);
	return 0;
}

void CThreadsDlg::AddPrimes(int nPrimes)
{
	CSingleLock lock(&m_csPrimes, TRUE);
	m_nPrimes += nPrimes;
}

void CThreadsDlg::OnStart() 
{
	if (!UpdateData(TRUE))
		return;
	GetDlgItem(IDC_START)->EnableWindow(FALSE);
	SetDlgItemText(IDC_RESULT, CString(MAKEINTRESOURCE(IDS_WORKING)));
	m_nPrimes = 0;
	UINT nMiddle = max(m_nLimit / 2, (UINT)2);
	for (int i = 0; i < 2; i++)
	{
		m_evDone[i].ResetEvent();
		m_jobs[i].nFrom = i == 0 ? 0 : nMiddle;
		m_jobs[i].nTo = i == 0 ? nMiddle : m_nLimit;
		m_jobs[i].nWorker = i;
		m_jobs[i].pDlg = this;
		AfxBeginThread(CountPrimesProc, &m_jobs[i]);
	}
}

LRESULT CThreadsDlg::OnPrimesDone(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
	CSyncObject* pDone[2] = { &m_evDone[0], &m_evDone[1] };
	CMultiLock lockAll(pDone, 2);
	if (lockAll.Lock(0, TRUE) == WAIT_OBJECT_0)
	{
		lockAll.Unlock();
		CString strResult;
		{
			CSingleLock lock(&m_csPrimes, TRUE);
			strResult.Format(IDS_PRIMES_FOUND, m_nLimit, m_nPrimes);
		}
		SetDlgItemText(IDC_RESULT, strResult);
		GetDlgItem(IDC_START)->EnableWindow(TRUE);
	}
	return 0;
}

void CThreadsDlg::OnAdd() 
{
	if (UpdateData(TRUE) && m_pCounter != NULL)
	{
		m_pCounter->PostThreadMessage(WM_COUNTER_ADD, m_nStep, 0);
		m_nAdds++;
	}
}

void CThreadsDlg::OnReport() 
{
	if (m_pCounter != NULL)
		m_pCounter->PostThreadMessage(g_nReportMessage, 0, 0);
}

LRESULT CThreadsDlg::OnCounterTotal(WPARAM wParam, LPARAM /*lParam*/)
{
	CString strTotal;
	strTotal.Format(IDS_TOTAL, (int)wParam);
	SetDlgItemText(IDC_TOTAL, strTotal);
	return 0;
}

LRESULT CThreadsDlg::OnCounterReport(WPARAM wParam, LPARAM lParam)
{
	CString strReport;
	strReport.Format(_T("%s: %s, priority %d"), (LPCTSTR)CString(MAKEINTRESOURCE(IDS_COUNTER_TITLE)),
		wParam ? _T("its own thread") : _T("another thread"), (int)lParam);
	SetDlgItemText(IDC_PROGRESS, strReport);
	return 0;
}

/////////////////////////////////////////////////////////////////////////////
// Command updates. A dialog runs none by itself: the menu's items are updated
// when a popup opens, the buttons whenever the modal loop goes idle.

void CThreadsDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) 
{
	CDialog::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
	if (bSysMenu)
		return;

	CCmdUI state;
	state.m_pMenu = pPopupMenu;
	// The popup belongs to our menu bar unless it is a tracked context menu.
	if (AfxGetThreadState()->m_hTrackingMenu == pPopupMenu->m_hMenu)
		state.m_pParentMenu = pPopupMenu;
	else if (GetMenu() != NULL)
		state.m_pParentMenu = GetMenu();

	state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
	for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
	{
		state.m_nID = pPopupMenu->GetMenuItemID(state.m_nIndex);
		if (state.m_nID == 0)
			continue;	// a separator
		if (state.m_nID == (UINT)-1)
		{
			// A cascading item takes the state of its submenu's first item.
			state.m_pSubMenu = pPopupMenu->GetSubMenu(state.m_nIndex);
			if (state.m_pSubMenu == NULL ||
				(state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 || state.m_nID == (UINT)-1)
				continue;
			state.DoUpdate(this, TRUE);
		}
		else
		{
			state.m_pSubMenu = NULL;
			state.DoUpdate(this, FALSE);
		}
		// A handler may have removed items.
		UINT nCount = pPopupMenu->GetMenuItemCount();
		if (nCount < state.m_nIndexMax)
			state.m_nIndex -= state.m_nIndexMax - nCount;
		state.m_nIndexMax = nCount;
	}
}

void CThreadsDlg::OnRange(UINT nID) 
{
	if (!UpdateData(TRUE))
		return;
	m_nLimit = nID == ID_RANGE_SMALL ? 1000 : 10000;
	UpdateData(FALSE);
}

void CThreadsDlg::OnUpdateRange(CCmdUI* pCmdUI) 
{
	pCmdUI->SetRadio(m_nLimit == (pCmdUI->m_nID == ID_RANGE_SMALL ? 1000u : 10000u));
}

void CThreadsDlg::OnUpdateReport(CCmdUI* pCmdUI) 
{
	pCmdUI->Enable(m_nAdds > 0);
}

LRESULT CThreadsDlg::OnKickIdle(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
	UpdateDialogControls(this, FALSE);
	return 0;
}
