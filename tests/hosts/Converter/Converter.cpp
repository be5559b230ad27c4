
// Converter.cpp : Defines the class behaviors for the application.
//

#include "pch.h"
#include "framework.h"
#include "Converter.h"
#include "ConverterDlg.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif


// The command line: "/unit <name>" chooses the unit, a number the value to convert.
class CConverterCommandLineInfo : public CCommandLineInfo
{
public:
	CString m_strUnit;
	CString m_strValue;

	void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) override
	{
		if (bFlag && _tcsicmp(pszParam, _T("unit")) == 0)
			m_bUnitNext = TRUE;
		else if (!bFlag && m_bUnitNext)
		{
			m_strUnit = pszParam;
			m_bUnitNext = FALSE;
		}
		else if (!bFlag)
			m_strValue = pszParam;
		else
			CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
	}

private:
	BOOL m_bUnitNext = FALSE;
};


// CConverterApp

BEGIN_MESSAGE_MAP(CConverterApp, CWinApp)
	ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()


// CConverterApp construction

CConverterApp::CConverterApp()
{
	// support Restart Manager
	m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;

	// TODO: add construction code here,
	// Place all significant initialization in InitInstance
}


// The one and only CConverterApp object

CConverterApp theApp;


// CConverterApp initialization

BOOL CConverterApp::InitInstance()
{
	// InitCommonControlsEx() is required on Windows XP if an application
	// manifest specifies use of ComCtl32.dll version 6 or later to enable
	// visual styles.  Otherwise, any window creation will fail.
	INITCOMMONCONTROLSEX InitCtrls;
	InitCtrls.dwSize = sizeof(InitCtrls);
	// Set this to include all the common control classes you want to use
	// in your application.
	InitCtrls.dwICC = ICC_WIN95_CLASSES;
	InitCommonControlsEx(&InitCtrls);

	CWinApp::InitInstance();

	// Initialize OLE libraries
	if (!AfxOleInit())
	{
		AfxMessageBox(IDP_OLE_INIT_FAILED);
		return FALSE;
	}

	AfxEnableControlContainer();
	AfxInitRichEdit2();

	// Create the shell manager, in case the dialog contains
	// any shell tree view or shell list view controls.
	CShellManager *pShellManager = new CShellManager;

	// Activate "Windows Native" visual manager for enabling themes in MFC controls
	CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));

	// Standard initialization
	// If you are not using these features and wish to reduce the size
	// of your final executable, you should remove from the following
	// the specific initialization routines you do not need
	// Change the registry key under which our settings are stored
	SetRegistryKey(_T("Orvale Samples"));
	LoadStdProfileSettings(0);

	CConverterCommandLineInfo cmdInfo;
	ParseCommandLine(cmdInfo);

	CConverterDlg dlg;
	dlg.m_strUnit = GetProfileString(_T("Settings"), _T("LastUnit"), _T("Celsius"));
	dlg.m_nValue = (int)GetProfileInt(_T("Settings"), _T("LastValue"), 20);
	if (!cmdInfo.m_strUnit.IsEmpty())
		dlg.m_strUnit = cmdInfo.m_strUnit;
	if (!cmdInfo.m_strValue.IsEmpty())
		dlg.m_nValue = _ttoi(cmdInfo.m_strValue);
	m_pMainWnd = &dlg;
	INT_PTR nResponse = dlg.DoModal();
	if (nResponse == IDOK)
	{
		// TODO: Place code here to handle when the dialog is
		//  dismissed with OK
	}
	else if (nResponse == IDCANCEL)
	{
		// TODO: Place code here to handle when the dialog is
		//  dismissed with Cancel
	}
	else if (nResponse == -1)
	{
		TRACE(traceAppMsg, 0, "Warning: dialog creation failed, so application is terminating unexpectedly.\n");
		TRACE(traceAppMsg, 0, "Warning: if you are using MFC controls on the dialog, you cannot #include <afxdialogex.h>.\n");
	}

	// Delete the shell manager created above.
	if (pShellManager != nullptr)
	{
		delete pShellManager;
	}

#if !defined(_AFXDLL) && !defined(_AFX_NO_MFC_CONTROLS_IN_DIALOGS)
	ControlBarCleanUp();
#endif

	// Since the dialog has been closed, return FALSE so that we exit the
	//  application, rather than start the application's message pump.
	return FALSE;
}

