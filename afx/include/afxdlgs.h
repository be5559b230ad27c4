// The system's common dialogs (files, folders, colours, fonts, find and replace, printing,
// page setup) and property sheets with their pages, as C++ objects with the members MFC
// applications use.
#pragma once

#include "afxwin.h"
#include <commdlg.h>
#include <prsht.h>

class CTabCtrl;  // afxcmn.h; GetTabControl hands out the sheet's tab window as one
struct IFileOpenDialog;  // shobjidl.h

// Base of the common dialogs: while the system's dialog is open the object is attached
// to it (m_hWnd valid, messages through the message map); a hook of the dialog's own
// kind does that at WM_INITDIALOG and then runs OnInitDialog.
class AFX_CORE_API CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // The system's dialog ends itself: these only let its own buttons act (after a
    // successful UpdateData for OK).
    void OnOK() override;
    void OnCancel() override;
    // Runs the system's dialog function with the object ready to be attached to the
    // dialog it opens (bHookOnChild: the hook sees a child of it, as in the Explorer-style
    // file dialog); the owner is disabled meanwhile. pfnRun returns the function's result.
    BOOL RunSystemDialog(BOOL (*pfnRun)(CCommonDialog* pThis, HWND hWndOwner), BOOL bHookOnChild);
    // The same without the modal frame: the object is attached to the dialog pfnRun
    // opens, hWndOwner stays enabled (a modeless dialog).
    BOOL RunHooked(BOOL (*pfnRun)(CCommonDialog* pThis, HWND hWndOwner), HWND hWndOwner, BOOL bHookOnChild);
    // The hook procedure every common dialog of the layer installs.
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Open and Save As. The filter is MFC's form, "Text (*.txt)|*.txt|All (*.*)|*.*||".
// A caller may replace m_ofn.lpstrFile/nMaxFile with a bigger buffer (multiple selection)
// before DoModal; the buffer must then outlive the object's use of it.
class AFX_CORE_API CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // bVistaStyle is accepted for the newer constructor's sake; the dialog is the
    // Explorer-style one either way.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAME m_ofn;

    // GetOpenFileName or GetSaveFileName: IDOK, or IDCANCEL when the user cancelled or
    // the dialog failed (CommDlgExtendedError says which, e.g. FNERR_BUFFERTOOSMALL).
    INT_PTR DoModal() override;

    // The chosen file (with several files chosen: the folder, as the buffer starts).
    CString GetPathName() const;
    // The name with its extension, the extension without its dot, the name without it.
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder of the chosen file (while the dialog is open: the folder it shows); for a
    // folder picker the chosen folder.
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // Every chosen file in turn, as full paths: NULL when there is none.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;  // the filter with its '|' turned into NULs, two NULs at the end
    CString m_strDefExt;
    TCHAR m_szFileTitle[64];
    TCHAR m_szFileName[_MAX_PATH];
    BOOL m_bPickFoldersMode;  // the chosen paths are folders (CFolderPickerDialog)

private:
    static BOOL RunOpenOrSave(CCommonDialog* pThis, HWND hWndOwner);
};

// The folder chooser: the system's item dialog in its folder mode (the older folder
// browser where the system has no item dialog). lpszFolder is the folder it opens in
// (m_ofn.lpstrInitialDir, when set, wins); m_ofn.lpstrTitle its caption. With
// OFN_ALLOWMULTISELECT several folders can be chosen: GetStartPosition/GetNextPathName
// list them, GetFolderPath gives the first and GetPathName, as an Open dialog's, the
// folder they are in. The chosen paths fill
// m_ofn.lpstrFile as an Open dialog's would; when they do not fit a caller's buffer
// DoModal returns IDCANCEL (the object's own buffer grows instead).
class AFX_CORE_API CFolderPickerDialog : public CFileDialog {
    DECLARE_DYNAMIC(CFolderPickerDialog)
public:
    explicit CFolderPickerDialog(LPCTSTR lpszFolder = NULL, DWORD dwFlags = 0, CWnd* pParentWnd = NULL,
                                 DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    // IDOK with a folder chosen, IDCANCEL otherwise. COM is started on the thread for
    // the call when the caller has not started it.
    INT_PTR DoModal() override;

    // Seam: makes the system's item dialog (CoCreateInstance of the file open dialog by
    // default); a failure makes DoModal use the folder browser.
    static HRESULT (AFXAPI* s_pfnCreateFileOpenDialog)(IFileOpenDialog** ppDialog);

protected:
    // Lays the chosen folders (full paths) out in m_ofn.lpstrFile; FALSE when there are
    // none or they do not fit.
    BOOL StoreResults(const CStringArray& folders);
    CString m_strInitialFolder;

private:
    // Each returns IDOK or IDCANCEL.
    INT_PTR ShowItemDialog(IFileOpenDialog* pDialog, HWND hWndOwner);
    INT_PTR ShowFolderBrowser(HWND hWndOwner);
    // The folder the dialog opens in ("" for the system's choice).
    CString InitialFolder() const;
    CString m_strGrownBuffer;  // holds the results when m_szFileName is too small
};

// The modeless Find (or Find and Replace) dialog. Create it with new: the object deletes
// itself when the dialog window is destroyed. Each action (Find Next, Replace, Replace
// All, closing) reaches the owner as the registered message FINDMSGSTRING with the
// FINDREPLACE record in lParam; GetNotifier turns that into the object.
class AFX_CORE_API CFindReplaceDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();

    FINDREPLACE m_fr;

    // Opens the dialog owned by pParentWnd (the main window when NULL); the texts are
    // cut to 127 characters. FALSE when the system refused it (the object stays the
    // caller's to delete).
    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = NULL,
                        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = NULL);

    // The dialog a FINDMSGSTRING notification comes from.
    static CFindReplaceDialog* PASCAL GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_fr.lpstrFindWhat; }
    CString GetReplaceString() const { return m_fr.lpstrReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    // The dialog is closing: the notification is the last; the object is gone after it.
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

protected:
    void PostNcDestroy() override;  // delete this
    TCHAR m_szFindWhat[128];
    TCHAR m_szReplaceWith[128];

private:
    BOOL m_bFindOnly;
    static BOOL RunFindOrReplace(CCommonDialog* pThis, HWND hWndOwner);
};

// The Print (or Print Setup) dialog. The DEVMODE and DEVNAMES blocks in m_pd are the
// caller's, as the platform's PRINTDLG has them: the object never frees them, so a
// program may keep them (or free them itself) after the dialog is gone. Printer DCs
// (GetPrinterDC, CreatePrinterDC) are the caller's to delete.
class AFX_CORE_API CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    ~CPrintDialog() override;

    PRINTDLG m_pd;

    // IDOK or IDCANCEL (CommDlgExtendedError tells a failure from the user's Cancel).
    INT_PTR DoModal() override;
    // The default printer's settings without a dialog; FALSE (CommDlgExtendedError says
    // why, e.g. PDERR_NODEFAULTPRN) when there is none.
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // The DC the dialog made (PD_RETURNDC), the caller's to delete.
    HDC GetPrinterDC() const;
    // A new DC for the chosen printer, also stored in m_pd.hDC; the caller's to delete.
    HDC CreatePrinterDC();
    // The chosen settings (locked in place while m_pd holds the block); NULL when none.
    LPDEVMODE GetDevMode() const;
    int GetCopies() const;
    // -1 unless a page range was chosen.
    int GetFromPage() const;
    int GetToPage() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    BOOL PrintSelection() const;
    BOOL PrintCollate() const;
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }

private:
    BOOL RunPrintDlg(HWND hWndOwner);
    static BOOL RunPrintDlgHooked(CCommonDialog* pThis, HWND hWndOwner);
};

// The Page Setup dialog: paper, orientation, margins and printer. DEVMODE and DEVNAMES
// blocks that the system allocated for this object are the object's: the destructor
// frees them while they are still in m_psd (to keep them, take them and set the
// members to NULL); blocks the caller put in stay the caller's. The sample page is drawn by the
// system unless PreDrawPage or OnDrawPage answers non-zero.
class AFX_CORE_API CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = NULL);
    ~CPageSetupDialog() override;

    PAGESETUPDLG m_psd;

    // IDOK or IDCANCEL (CommDlgExtendedError tells a failure from the user's Cancel).
    INT_PTR DoModal() override;

    // In thousandths of an inch or hundredths of a millimetre (PSD_INTHOUSANDTHSOFINCHES,
    // PSD_INHUNDREDTHSOFMILLIMETERS).
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    // Either pointer may be NULL.
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // A new DC for the chosen printer, the caller's to delete.
    HDC CreatePrinterDC();
    LPDEVMODE GetDevMode() const;

    // Before the sample page is drawn: wPaper the DMPAPER_ size, wFlags its orientation
    // and printer kind; non-zero draws nothing.
    virtual UINT PreDrawPage(WORD wPaper, WORD wFlags, LPPAGESETUPDLG pPSD);
    // One step of the sample (WM_PSD_FULLPAGERECT, WM_PSD_MARGINRECT...); non-zero: the
    // step is drawn here.
    virtual UINT OnDrawPage(CDC* pDC, UINT nMessage, LPRECT lpRect);

private:
    static BOOL RunPageSetup(CCommonDialog* pThis, HWND hWndOwner);
    static UINT_PTR CALLBACK PaintHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HGLOBAL m_hOwnedDevMode;   // allocated by the system for this object
    HGLOBAL m_hOwnedDevNames;  // likewise
};

// The colour chooser. The 16 custom colours live as long as the process and every
// colour dialog shares them.
class AFX_CORE_API CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    CHOOSECOLOR m_cc;

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // Makes clr the open dialog's current colour (before DoModal: the initial one).
    void SetCurrentColor(COLORREF clr);
    static COLORREF* PASCAL GetSavedCustomColors();

private:
    static BOOL RunChooseColor(CCommonDialog* pThis, HWND hWndOwner);
};

// The font chooser; m_cf.lpLogFont points at m_lf.
class AFX_CORE_API CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // pdcPrinter: list the printer's fonts too (the DC must outlive DoModal).
    explicit CFontDialog(LPLOGFONT lplfInitial = NULL, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = NULL, CWnd* pParentWnd = NULL);
    // From a rich edit character format; what its mask leaves out is not offered for
    // choosing (CF_NOFACESEL, CF_NOSIZESEL, CF_NOSTYLESEL).
    CFontDialog(const CHARFORMAT& charformat, DWORD dwFlags = CF_SCREENFONTS, CDC* pdcPrinter = NULL,
                CWnd* pParentWnd = NULL);

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

    INT_PTR DoModal() override;
    // The font chosen (while the dialog is open: the one it shows).
    void GetCurrentFont(LPLOGFONT lplf);
    // The chosen font as a rich edit character format (cf.cbSize set by the caller).
    void GetCharFormat(CHARFORMAT& cf) const;
    CString GetFaceName() const { return m_cf.lpLogFont->lfFaceName; }
    CString GetStyleName() const { return m_cf.lpszStyle; }
    // In tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_cf.lpLogFont->lfWeight; }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline != 0; }
    BOOL IsBold() const { return m_cf.lpLogFont->lfWeight == FW_BOLD; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic != 0; }

protected:
    TCHAR m_szStyleName[64];

private:
    void InitFontDialog(DWORD dwFlags, CDC* pdcPrinter);
    // Fills m_lf from cf; returns the CF_NO...SEL flags for what cf's mask leaves out.
    DWORD FillInLogFont(const CHARFORMAT& cf, CDC* pdcPrinter);
    static BOOL RunChooseFont(CCommonDialog* pThis, HWND hWndOwner);
};

class CPropertySheet;

// One page of a property sheet, from a dialog template. The sheet's notifications
// arrive as the virtuals below: PSN_SETACTIVE OnSetActive, PSN_KILLACTIVE OnKillActive
// (UpdateData(TRUE); FALSE keeps the page), PSN_APPLY OnApply (then OnOK), PSN_RESET
// OnReset (then OnCancel), PSN_QUERYCANCEL OnQueryCancel, PSN_WIZBACK/WIZNEXT/WIZFINISH
// OnWizardBack/OnWizardNext/OnWizardFinish.
class AFX_CORE_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp;

    // Tells the sheet that the page has (or no longer has) changes to apply.
    void SetModified(BOOL bChanged = TRUE);
    // Changes are final: the sheet's Cancel becomes Close.
    void CancelToClose();
    // PSM_QUERYSIBLINGS: the first non-zero answer of the sheet's pages.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // UpdateData(FALSE) on every activation after the first; FALSE refuses the page.
    virtual BOOL OnSetActive();
    // UpdateData(TRUE); FALSE keeps the page active.
    virtual BOOL OnKillActive();
    // OnOK; FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // OnCancel.
    virtual void OnReset();
    // The sheet's OK and Cancel reach the page here: nothing to do by default (the
    // sheet, not the page, ends).
    void OnOK() override;
    void OnCancel() override;
    // TRUE lets the sheet be cancelled.
    virtual BOOL OnQueryCancel();
    // 0: the neighbouring page; -1: stay; a template id: that page.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // TRUE lets the wizard finish.
    virtual BOOL OnWizardFinish();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CString m_strCaption;
    BOOL m_bFirstSetActive;

private:
    void InitPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize);
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT CALLBACK PageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGE ppsp);
};

// A property sheet (or wizard) of CPropertyPage objects, on the system's PropertySheet.
// The pages are not owned; they must outlive the sheet's window.
class AFX_CORE_API CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    PROPSHEETHEADER m_psh;

    // Modal, in the layer's loop: IDOK, IDCANCEL, or ID_WIZFINISH for a finished
    // wizard; -1 when the sheet could not be made.
    virtual INT_PTR DoModal();
    // Modeless; dwStyle (DWORD)-1 keeps the system's styles. The sheet stays open after
    // OK or Cancel until DestroyWindow (GetActivePage then returns NULL).
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage);
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    // The sheet's tab control (a temporary wrapper).
    CTabCtrl* GetTabControl() const;
    // PSBTN_OK, PSBTN_CANCEL, PSBTN_NEXT...
    BOOL PressButton(int nButton);
    // Ends the sheet with nEndID: the modal loop returns it; a modeless sheet is destroyed.
    void EndDialog(int nEndID);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPtrArray m_pages;  // CPropertyPage*, not owned
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bModeless;

private:
    HWND CreateSheetWindow(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle);
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    BYTE* m_pPageBuffer;  // the pages' PROPSHEETPAGE records for PropertySheet; owned
    CString m_strFinishText;
    int m_nPressedID;  // the sheet button that ends a modal sheet
};
