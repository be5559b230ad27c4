
// ConverterDlg.cpp : implementation file
//

#include "pch.h"
#include "framework.h"
#include "Converter.h"
#include "ConverterDlg.h"
#include "afxdialogex.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif


// CAboutDlg dialog used for App About

class CAboutDlg : public CDialogEx
{
public:
	CAboutDlg();

// Dialog Data
#ifdef AFX_DESIGN_TIME
	enum { IDD = IDD_ABOUTBOX };
#endif

	protected:
	virtual void DoDataExchange(CDataExchange* pDX);    // DDX/DDV support

// Implementation
protected:
	DECLARE_MESSAGE_MAP()
};

CAboutDlg::CAboutDlg() : CDialogEx(IDD_ABOUTBOX)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialogEx::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
END_MESSAGE_MAP()


// CConverterDlg dialog



CConverterDlg::CConverterDlg(CWnd* pParent /*=nullptr*/)
	: CDialogEx(IDD_CONVERTER_DIALOG, pParent)
	, m_nValue(0)
{
	m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CConverterDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialogEx::DoDataExchange(pDX);
	DDX_Control(pDX, IDC_UNIT, m_cbUnit);
	DDX_Control(pDX, IDC_NOTES, m_reNotes);
	DDX_Text(pDX, IDC_VALUE, m_nValue);
	DDV_MinMaxInt(pDX, m_nValue, -273, 10000);
	DDX_CBString(pDX, IDC_UNIT, m_strUnit);
}

BEGIN_MESSAGE_MAP(CConverterDlg, CDialogEx)
	ON_WM_SYSCOMMAND()
	ON_WM_PAINT()
	ON_WM_QUERYDRAGICON()
	ON_BN_CLICKED(IDC_CONVERT, &CConverterDlg::OnBnClickedConvert)
	ON_BN_CLICKED(IDC_LOAD_RATES, &CConverterDlg::OnBnClickedLoadRates)
END_MESSAGE_MAP()


// CConverterDlg message handlers

BOOL CConverterDlg::OnInitDialog()
{
	CDialogEx::OnInitDialog();

	// Add "About..." menu item to system menu.

	// IDM_ABOUTBOX must be in the system command range.
	ASSERT((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX);
	ASSERT(IDM_ABOUTBOX < 0xF000);

	CMenu* pSysMenu = GetSystemMenu(FALSE);
	if (pSysMenu != nullptr)
	{
		BOOL bNameValid;
		CString strAboutMenu;
		bNameValid = strAboutMenu.LoadString(IDS_ABOUTBOX);
		ASSERT(bNameValid);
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
	SetBackgroundColor(RGB(250, 250, 240));

	// The notes come from the string table, the status names the start-up.
	CString strNotes(MAKEINTRESOURCE(IDS_NOTES));
	m_reNotes.SetWindowText(strNotes);

	CString strStatus;
	AfxFormatString2(strStatus, IDS_STARTED_WITH, m_strUnit, AfxGetApp()->m_pszExeName);
	SetDlgItemText(IDC_STATUS, strStatus);

	return TRUE;  // return TRUE  unless you set the focus to a control
}

void CConverterDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
	if ((nID & 0xFFF0) == IDM_ABOUTBOX)
	{
		CAboutDlg dlgAbout;
		dlgAbout.DoModal();
	}
	else
	{
		CDialogEx::OnSysCommand(nID, lParam);
	}
}

// If you add a minimize button to your dialog, you will need the code below
//  to draw the icon.  For MFC applications using the document/view model,
//  this is automatically done for you by the framework.

void CConverterDlg::OnPaint()
{
	if (IsIconic())
	{
		CPaintDC dc(this); // device context for painting

		SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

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
		CDialogEx::OnPaint();
	}
}

// The system calls this function to obtain the cursor to display while the user drags
//  the minimized window.
HCURSOR CConverterDlg::OnQueryDragIcon()
{
	return static_cast<HCURSOR>(m_hIcon);
}

// "300 K = 26.85 °C = 80.33 °F": every unit with its symbol from the string table.
CString CConverterDlg::FormatResult(double celsius) const
{
	CString strSymbols;
	strSymbols.LoadString(AfxGetResourceHandle(), IDS_UNIT_SYMBOLS);
	CString strCelsius, strFahrenheit, strKelvin;
	AfxExtractSubString(strCelsius, strSymbols, 0);
	AfxExtractSubString(strFahrenheit, strSymbols, 1);
	AfxExtractSubString(strKelvin, strSymbols, 2);

	CString strResult;
	strResult.Format(IDS_RESULT_FORMAT, celsius, (LPCTSTR)strCelsius, celsius * 9.0 / 5.0 + 32.0,
		(LPCTSTR)strFahrenheit, celsius + 273.15, (LPCTSTR)strKelvin);
	return strResult;
}

void CConverterDlg::OnBnClickedConvert()
{
	if (!UpdateData(TRUE))
		return;

	double celsius = m_nValue;
	if (m_strUnit == _T("Fahrenheit"))
		celsius = (m_nValue - 32.0) * 5.0 / 9.0;
	else if (m_strUnit == _T("Kelvin"))
		celsius = m_nValue - 273.15;
	SetDlgItemText(IDC_RESULT, FormatResult(celsius));

	CWinApp* pApp = AfxGetApp();
	pApp->WriteProfileInt(_T("Settings"), _T("LastValue"), m_nValue);
	pApp->WriteProfileString(_T("Settings"), _T("LastUnit"), m_strUnit);
	CString strLast;
	strLast.FormatMessage(IDS_LAST_RUN_VALUE, m_nValue, (LPCTSTR)m_strUnit);
	pApp->WriteProfileBinary(_T("Settings"), _T("LastRun"), (LPBYTE)(LPCTSTR)strLast,
		(strLast.GetLength() + 1) * sizeof(TCHAR));

	LPBYTE pData = nullptr;
	UINT nBytes = 0;
	if (pApp->GetProfileBinary(_T("Settings"), _T("LastRun"), &pData, &nBytes))
	{
		CString strStored;
		strStored.SetString((LPCTSTR)pData, nBytes / sizeof(TCHAR) - 1);
		delete[] pData;
		CString strStatus;
		AfxFormatString1(strStatus, IDS_LAST_RUN, strStored);
		SetDlgItemText(IDC_STATUS, strStatus);
	}
}

CString CConverterDlg::GetRatesPath() const
{
	CString strPath;
	LPTSTR pszPath = strPath.GetBuffer(MAX_PATH);
	DWORD nLength = ::GetModuleFileName(nullptr, pszPath, MAX_PATH);
	ENSURE(nLength > 0 && nLength < MAX_PATH);
	strPath.ReleaseBufferSetLength(nLength);
	strPath.Truncate(strPath.ReverseFind(_T('\\')) + 1);
	strPath += CString(MAKEINTRESOURCE(IDS_RATES_FILE));
	return strPath;
}

// The table of other scales sits beside the program; without it the file
// exception goes to the framework, which tells the user.
void CConverterDlg::OnBnClickedLoadRates()
{
	CStdioFile file(GetRatesPath(), CFile::modeRead | CFile::typeText);
	CString strLine;
	if (file.ReadString(strLine))
		SetDlgItemText(IDC_RESULT, strLine);
}
