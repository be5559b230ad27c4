// ThreadsDlg.h : header file
//

#if !defined(AFX_THREADSDLG_H__3E8B1D72_C4A9_4B60_8F15_D97A2C6E0B41__INCLUDED_)
#define AFX_THREADSDLG_H__3E8B1D72_C4A9_4B60_8F15_D97A2C6E0B41__INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

class CCounterThread;

#define WM_PRIMES_DONE		(WM_APP + 10)	// a prime worker has finished

/////////////////////////////////////////////////////////////////////////////
// CThreadsDlg dialog

class CThreadsDlg : public CDialog
{
// Construction
public:
	CThreadsDlg(CWnd* pParent = NULL);	// standard constructor

// Dialog Data
	//{{AFX_DATA(CThreadsDlg)
	enum { IDD = IDD_THREADS_DIALOG };
	UINT	m_nLimit;
	int		m_nStep;
	//}}AFX_DATA

	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CThreadsDlg)
	protected:
	virtual void DoDataExchange(CDataExchange* pDX);	// DDX/DDV support
	//}}AFX_VIRTUAL

// Implementation
protected:
	HICON m_hIcon;

	// One half of the range for each worker.
	struct PRIMEJOB
	{
		UINT nFrom;
		UINT nTo;
		int nWorker;
		CThreadsDlg* pDlg;
	};
	PRIMEJOB m_jobs[2];
	static UINT CountPrimesProc(LPVOID pParam);
	void AddPrimes(int nPrimes);

	CCriticalSection m_csPrimes;	// guards m_nPrimes
	int m_nPrimes;
	CSemaphore m_semWorkers;		// two workers at most
	CEvent m_evDone[2];				// set by each worker at its end
	CCounterThread* m_pCounter;		// owned: ended and deleted in OnDestroy
	int m_nAdds;					// Add clicks so far: Report needs one

	// Generated message map functions
	//{{AFX_MSG(CThreadsDlg)
	virtual BOOL OnInitDialog();
	afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
	afx_msg void OnPaint();
	afx_msg HCURSOR OnQueryDragIcon();
	afx_msg void OnDestroy();
	afx_msg void OnStart();
	afx_msg void OnAdd();
	afx_msg void OnReport();
	afx_msg LRESULT OnPrimesDone(WPARAM wParam, LPARAM lParam);
	afx_msg LRESULT OnCounterTotal(WPARAM wParam, LPARAM lParam);
	afx_msg LRESULT OnCounterReport(WPARAM wParam, LPARAM lParam);
	afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
	afx_msg void OnRange(UINT nID);
	afx_msg void OnUpdateRange(CCmdUI* pCmdUI);
	afx_msg void OnUpdateReport(CCmdUI* pCmdUI);
	afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

//{{AFX_INSERT_LOCATION}}
// Microsoft Visual C++ will insert additional declarations immediately before the previous line.

#endif // !defined(AFX_THREADSDLG_H__3E8B1D72_C4A9_4B60_8F15_D97A2C6E0B41__INCLUDED_)
