// ZuMainDialog: the base of a host's main window: start-up skin, skin and language
// menus built at run time, saved placement and maximised state, status bar, tray icon
// with its menu, the help, support, about and skin-chooser commands, the title bar's
// system menu and the hooks of the online update check.
#pragma once

#include "ZuSkinDialog.h"
#include "ZuStatusBarCtrl.h"
#include <shellapi.h>

// Commands the main window handles.
#define ID_ZU_HELP_CONTENTS 10000
#define ID_ZU_HELP_ABOUT 10003
#define ID_ZU_CHOOSE_SKIN 10006
#define ID_ZU_HELP_SUPPORT 10009
#define ID_ZU_CHECK_UPDATE 10010
#define ID_ZU_SKIN_FIRST 10950
#define ID_ZU_SKIN_LAST 10999
#define ID_ZU_LANGUAGE_FIRST 11000
#define ID_ZU_LANGUAGE_LAST 11200
#define ID_ZU_TRAY_RESTORE 32771
#define ID_ZU_TRAY_EXIT 32772
#define ID_ZU_TRAY_ABOUT 32774
// Timers of the update check: the updater's result every 100 ms, and the worker's
// start once a minute after the window opened.
#define ZU_TIMER_UPDATE_RESULT 101
#define ZU_TIMER_UPDATE_WORKER 102
// The tray icon's callback message and the library's tray menu.
#define WM_ZU_TRAYNOTIFY (WM_USER + 102)
#define IDR_ZU_TRAY_MENU 3001
// The translated seasonal skin names: this text plus the number after "Christmas".
#define IDS_ZU_CHRISTMAS 3003

class ORVALE_API ZuMainDialog : public ZuSkinDialog {
    DECLARE_DYNAMIC(ZuMainDialog)
public:
    // Both bases name a window handle; the dialog's own is the window's.
    using CDialog::m_hWnd;

    ZuMainDialog(UINT templateId, CWnd* pParent = NULL);
    virtual ~ZuMainDialog();

    // The last skin, else "Default", else the first skin folder that loads. Always 1.
    int InitSkin();
    // Replaces the item at itemPos of the menu bar's sub-menu subMenuPos by the skin
    // popup (items 10950 + list index, the current skin checked). Returns 1.
    int SetSkinMenu(int menuId, int subMenuPos, int itemPos);
    // The same for the language popup (items 11000 + index); with a menu, inside
    // that menu (remembered for the rebuilds). Returns 1.
    int SetLangMenu(int menuId, int subMenuPos, int itemPos, CMenu* menu = NULL);
    void ShowStatusBar(BOOL show);
    void SetAboutImage(CString path) { m_strAboutImage = path; }
    ZuStatusBarCtrl& GetStatusBar() { return m_wndStatusBar; }
    CMenu* GetSkinMenu() { return m_pSkinMenu; }
    CMenu* GetLangMenu() { return m_pLangMenu; }

    // Tray icon. Loading failures change nothing.
    BOOL TraySetIcon(HICON icon);
    BOOL TraySetIcon(UINT resId);
    BOOL TraySetIcon(LPCTSTR resName);
    // At most 63 characters; a longer tip is cut.
    void TraySetToolTip(LPCTSTR tip);
    BOOL TraySetMenu(HMENU menu, UINT unused = 0);
    BOOL TraySetMenu(UINT resId, UINT unused = 0);
    BOOL TraySetMenu(LPCTSTR resName, UINT unused = 0);
    // Each returns the shell's result (0 when refused or when there is nothing to do).
    BOOL TrayShow();
    BOOL TrayHide();
    BOOL TrayUpdate();
    BOOL IsTrayShown() const { return m_bTrayShown; }
    const NOTIFYICONDATAW& GetTrayData() const { return m_nid; }

    // The virtual slots this class adds, in the order hosts are built against: the
    // menu choices, the update hooks, the tray hooks, then the help hook.
    virtual void OnLanguageSelection(UINT id);
    virtual void OnSkinSelection(UINT id);
    // "<documents>\<maker folder>\<product folder>\" for the updater.
    virtual CString GetVupDestDir();
    // The updater's result, polled from "updateResult" of the "Vup" section: 2 and
    // the failures 550-600 and 5000-5050 end the polling (a failure's detail, from
    // "ErrorCodeForOrvale7", is left in m_dwUpdateError); other codes keep it going.
    // Shows nothing: an overriding host tells the user and calls this to stop polling.
    virtual void HandleUpdateResult(DWORD code);
    // Arms the one-minute timer of the update worker when automatic checks are on
    // ("update_set_auto") and the last check ("last_update_time") is a day, a week
    // or a month old ("update_set_auto_time"), or unknown. Called by OnInitDialog.
    virtual void SmartCheckUpdate();
    virtual void TrayRestore();
    virtual void TrayExit();
    virtual void OnTrayLButtonDblClk(CPoint point);
    // Brings the window to the front, tracks the tray menu's first popup there and
    // posts WM_NULL after it, so the menu closes when the user clicks elsewhere.
    virtual void OnTrayRButtonDown(CPoint point);

    // TRUE when a check is due at now for these preference values.
    static BOOL IsUpdateCheckDue(int autoCheck, int interval, const wchar_t* lastCheck, CTime now);
    // The worker: asks the update library for a newer version and, when there is
    // one, posts command 10010 to the window. Its argument is that window's handle,
    // never the C++ object, which may be gone by the time it posts. Returns 0;
    // every exception ends it the same way.
    static UINT AutoUpdateThread(void* window);
    // Waits at most timeoutMs for the update worker; TRUE when none is running then.
    BOOL WaitForUpdateWorker(DWORD timeoutMs);
    // The HTML help hook: opens the product help.
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void RefreshLanguage() override;
    void PlaceChildren() override;
    CString GetIniSection() override { return L"Main"; }
    BOOL GetEnableSizing() override { return !m_bMaximized; }
    BOOL GetEnableMoving() override { return !m_bMaximized; }
    void MaximumWindow() override;
    void RestoreWindow() override;
    int LoadSkin(const wchar_t* skinFolder) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Seams of the calls that block or reach the shell, replaceable so that tests
    // record them: the tray (Shell_NotifyIconW), the tray menu (CMenu::TrackPopupMenu)
    // and the stock dialogs (CDialog::DoModal).
    static BOOL(WINAPI* s_pfnShellNotifyIcon)(DWORD message, PNOTIFYICONDATAW data);
    static BOOL (*s_pfnTrackPopupMenu)(CMenu* menu, UINT flags, int x, int y, CWnd* owner);
    static INT_PTR (*s_pfnRunModal)(CDialog* dialog);
    // Seam of the updater's start (ShellExecuteW); a result of 32 or less is a failure.
    static HINSTANCE(WINAPI* s_pfnShellExecute)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

    CMenu* m_pLangParentMenu;  // borrowed
    ZuStatusBarCtrl m_wndStatusBar;
    int m_nStatusBarHeight;
    CMenu* m_pLangMenu;  // owned; its handle belongs to the menu it was put in
    CMenu* m_pSkinMenu;  // owned; likewise
    int m_nMenuId;
    DWORD m_langMenuPos;  // sub-menu position (low word), item position (high word)
    DWORD m_skinMenuPos;
    CString m_strAboutImage;
    BOOL m_bSkinItem;
    BOOL m_bShowStatusBar;
    BOOL m_bTrayShown;
    NOTIFYICONDATAW m_nid;
    CMenu m_trayMenu;
    int m_nTrayDefaultItem;
    CStringArray m_skinMenuPaths;  // the folder behind each skin item, "" for gaps
    int m_nLangMenuCount;          // language items built
    CWinThread* m_pUpdateThread;   // owned (not auto-deleted): the update worker, or null
    DWORD m_dwUpdateError;         // "ErrorCodeForOrvale7" of the last failure result

protected:
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHelpUpdate();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChooseSkin();
    afx_msg void OnHelpContents();
    afx_msg void OnAbout();
    afx_msg void OnSupport();
    afx_msg void OnTrayRestoreCommand();
    afx_msg void OnTrayExitCommand();
    afx_msg void OnTitleBarSysMenu(UINT id);
    afx_msg void OnUpdateTitleBarSysMenu(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceWindow();
    void StartUpdateWorker();
    // Waits for the worker with a bound before the window goes.
    void ReleaseUpdateWorker();
    void PollUpdateResult();
    // Puts the popup in place of the item at itemPos of target, with that item's text.
    static BOOL ReplaceItemByPopup(CMenu* target, int itemPos, CMenu* popup);
    static void ReleasePopup(CMenu*& popup, CMenu* target);
    CString SkinItemText(ZuSkinInfo& info);
    CMenu* LanguageTarget(CMenu* given, int subMenuPos);
};
