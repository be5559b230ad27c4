
// ConverterDlg.h : header file
//

#pragma once


// CConverterDlg dialog
class CConverterDlg : public CDialogEx
{
// Construction
public:
	CConverterDlg(CWnd* pParent = nullptr);	// standard constructor

// Dialog Data
#ifdef AFX_DESIGN_TIME
	enum { IDD = IDD_CONVERTER_DIALOG };
#endif
	int m_nValue;
	CString m_strUnit;

	protected:
	virtual void DoDataExchange(CDataExchange* pDX);	// DDX/DDV support


// Implementation
protected:
	HICON m_hIcon;
	CComboBox m_cbUnit;
	CRichEditCtrl m_reNotes;

	CString FormatResult(double celsius) const;
	CString GetRatesPath() const;

	// Generated message map functions
	virtual BOOL OnInitDialog();
	afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
	afx_msg void OnPaint();
	afx_msg HCURSOR OnQueryDragIcon();
	afx_msg void OnBnClickedConvert();
	afx_msg void OnBnClickedLoadRates();
	DECLARE_MESSAGE_MAP()
};
