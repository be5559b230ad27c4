// OrganizerDlg.h : header file
//

#pragma once


// COrganizerDlg dialog
class COrganizerDlg : public CDialog
{
// Construction
public:
	COrganizerDlg(CWnd* pParent = NULL);	// standard constructor

// Dialog Data
	enum { IDD = IDD_ORGANIZER_DIALOG };
	CTreeCtrl m_treeProjects;
	CTabCtrl m_tabPages;
	CDateTimeCtrl m_dtcDue;
	CIPAddressCtrl m_ipServer;
	CScrollBar m_sbVolume;
	CBitmapButton m_btnPlay;
	COleDateTime m_dtDue;
	DWORD m_dwServer;
	int m_nVolume;
	float m_fRate;
	double m_dFactor;

	protected:
	virtual void DoDataExchange(CDataExchange* pDX);	// DDX/DDV support


// Implementation
protected:
	HICON m_hIcon;
	// What the options sheet keeps between its runs.
	CString m_strTaskName;
	BYTE m_nPriority;
	short m_nRetries;
	CString m_strPort;

	void FillProjects();
	void ShowOptions();
	void ShowMemoryFile();
	void ShowDates();

	// Generated message map functions
	virtual BOOL OnInitDialog();
	afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
	afx_msg void OnPaint();
	afx_msg HCURSOR OnQueryDragIcon();
	afx_msg void OnTvnSelchangedTree(NMHDR *pNMHDR, LRESULT *pResult);
	afx_msg void OnTcnSelchangeTab(NMHDR *pNMHDR, LRESULT *pResult);
	afx_msg void OnBnClickedApply();
	afx_msg void OnBnClickedOptions();
	afx_msg void OnBnClickedOpen();
	afx_msg void OnBnClickedColor();
	afx_msg void OnBnClickedFont();
	afx_msg void OnBnClickedPlay();
	DECLARE_MESSAGE_MAP()
};
