// CounterThread.h : header file
//
// A user-interface thread that keeps a running total for the dialog: it adds what
// WM_COUNTER_ADD brings and answers the registered report message with its total.

#if !defined(AFX_COUNTERTHREAD_H__9A1F2C64_7B3E_4D85_A6C0_58E1D2B7F903__INCLUDED_)
#define AFX_COUNTERTHREAD_H__9A1F2C64_7B3E_4D85_A6C0_58E1D2B7F903__INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

#define WM_COUNTER_ADD		(WM_APP + 1)	// wParam: the amount to add
#define WM_COUNTER_TOTAL	(WM_APP + 2)	// to the dialog: wParam the total
#define WM_COUNTER_REPORT	(WM_APP + 3)	// to the dialog: wParam TRUE if AfxGetThread was this thread

extern const UINT g_nReportMessage;

/////////////////////////////////////////////////////////////////////////////
// CCounterThread thread

class CCounterThread : public CWinThread
{
	DECLARE_DYNCREATE(CCounterThread)
protected:
	CCounterThread();           // protected constructor used by dynamic creation

// Attributes
public:
	HWND m_hWndNotify;			// the dialog that gets the answers

// Operations
public:
	int GetTotal();

// Overrides
	// ClassWizard generated virtual function overrides
	//{{AFX_VIRTUAL(CCounterThread)
	public:
	virtual BOOL InitInstance();
	virtual int ExitInstance();
	//}}AFX_VIRTUAL

// Implementation
public:
	virtual ~CCounterThread();	// public: the dialog deletes the thread it waited for

protected:

	CMutex m_mutex;				// guards m_nTotal, which the dialog reads too
	int m_nTotal;

	// Generated message map functions
	//{{AFX_MSG(CCounterThread)
	afx_msg void OnAdd(WPARAM wParam, LPARAM lParam);
	afx_msg void OnReport(WPARAM wParam, LPARAM lParam);
	//}}AFX_MSG

	DECLARE_MESSAGE_MAP()
};

/////////////////////////////////////////////////////////////////////////////

//{{AFX_INSERT_LOCATION}}
// Microsoft Visual C++ will insert additional declarations immediately before the previous line.

#endif // !defined(AFX_COUNTERTHREAD_H__9A1F2C64_7B3E_4D85_A6C0_58E1D2B7F903__INCLUDED_)
