// Application framework of the base layer: command targets with message maps,
// the user-interface thread and the application object.
#pragma once
#ifndef __AFXWIN_H__
#define __AFXWIN_H__
#endif

#include "afx.h"
#include "afxres.h"
#include "afxcoll.h"
#include "atltypes.h"
#include "afxmsg_.h"
#include <commctrl.h>

class CWnd;
class CCmdUI;

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// An object that receives commands through its message map.
class AFX_CORE_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Routes a command (nCode CN_COMMAND) or a command update (CN_UPDATE_COMMAND_UI,
    // pExtra the CCmdUI) to the first matching entry of the message maps, the most
    // derived class first. Returns TRUE when an entry handled it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The hourglass through the application's DoWaitCursor (1, -1 and 0).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The interface through which command updates enable, check and name their
// user-interface element.
class AFX_CORE_API CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;     // the menu of a menu item, else null. Not owned.
    // The menu bar (or tracked popup) m_pMenu hangs from, when the updater knows it. Not owned.
    CMenu* m_pParentMenu = nullptr;
    // A submenu entry of m_hMenu updated through its submenu's first item, else null;
    // Enable, SetCheck and SetText leave such an entry alone. Not owned.
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;     // the window of a control item, else null
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Offers the update to the target; returns TRUE when a handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

typedef UINT (AFX_CDECL* AFX_THREADPROC)(LPVOID);

// A thread: a worker running a function, or a user-interface thread with a message
// loop and a message map for thread messages (ON_THREAD_MESSAGE). AfxGetThread on the
// thread returns its object; with m_bAutoDelete the object deletes itself at the end.
class AFX_CORE_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    // The calling thread.
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread (suspended with CREATE_SUSPENDED). FALSE when it could not start.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
    DWORD ResumeThread();
    DWORD SuspendThread();
    int GetThreadPriority();
    BOOL SetThreadPriority(int nPriority);
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    operator HANDLE() const { return m_hThread; }
    // Called at the end of the thread: deletes the object when m_bAutoDelete.
    virtual void Delete();
    // Routes a message without a window through the thread's message map.
    BOOL DispatchThreadMessageEx(MSG* pMsg);

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

    CWnd* m_pMainWnd = nullptr;
    // TRUE: the object deletes itself when its thread ends, so its handle must not be
    // used after that (set it FALSE on a suspended thread to wait for it).
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur = {};

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // A handler of pMsg let e escape: tells the user (a message box with e's text)
    // and returns the message's result: -1 for WM_CREATE, the window validated for
    // WM_PAINT, else 0. The caller deletes e.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

private:
    static unsigned __stdcall ThreadEntry(void* pThis);
    UINT RunThread();
    bool m_bOwnsHandle = false;
};

// Starts a worker thread running pfnThreadProc(pParam), or a user-interface thread of
// a class derived from CWinThread (made with its DECLARE_DYNCREATE). The object is
// deleted when the thread ends unless m_bAutoDelete is cleared (start it suspended
// for that). NULL when the thread could not start.
AFX_CORE_API CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                               int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                               DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
AFX_CORE_API CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                               UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                                               LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// Ends the calling thread of the layer with nExitCode (deleting its object when bDelete).
[[noreturn]] AFX_CORE_API void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);

enum AFX_HELP_TYPE { afxWinHelp = 0, afxHTMLHelp = 1 };

// Restart-manager support that newer applications ask for; the layer registers nothing.
#define AFX_RESTART_MANAGER_SUPPORT_RESTART 0x01
#define AFX_RESTART_MANAGER_SUPPORT_RECOVERY 0x02
#define AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART 0x04
#define AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL 0x08
#define AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES 0x10
#define AFX_RESTART_MANAGER_RESTORE_AUTOSAVED_FILES 0x20
#define AFX_RESTART_MANAGER_SUPPORT_ALL_ASPECTS 0x3F
#define AFX_RESTART_MANAGER_SUPPORT_NO_AUTOSAVE 0x13

// The application object; one per process.
class AFX_CORE_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    virtual ~CWinApp();

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    AFX_HELP_TYPE m_eHelpType = afxWinHelp;
    DWORD m_dwRestartManagerSupportFlags = 0;
    UINT m_nNumPreviewPages = 0;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance() override;
    // Hands each argument of the command line (GetCommandLineW split by CommandLineToArgvW)
    // to rCmdInfo.ParseParam.
    void ParseCommandLine(class CCommandLineInfo& rCmdInfo);
    virtual int ExitInstance() override;
    virtual int Run() override;

    void EnableHtmlHelp() { m_eHelpType = afxHTMLHelp; }
    // Profile settings go to HKCU\Software\<key>\<m_pszProfileName>\<section> once a
    // registry key is set, else to the file m_pszProfileName (<exe name>.INI).
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // The keys of the registry form (NULL in the file form); the caller closes them.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // *ppData is allocated with new BYTE[] for the caller to delete[]; NULL and FALSE when missing.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A NULL entry removes the section, a NULL value the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Reads the "Settings" of the application (the number of preview pages).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Resources of the resource chain, and the system's own.
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadOEMIcon(UINT nIDIcon) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;
    // Older applications call these; the controls look the same either way.
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }

    // Counts the wait-cursor requests of the process: 1 begins one (the first shows
    // the hourglass and remembers the cursor it replaced), -1 ends one (the last puts
    // that cursor back), 0 shows the hourglass again while any is open.
    virtual void DoWaitCursor(int nCode);

    // Every AfxMessageBox comes here. Adds the default icon of the button set when
    // nType names none (exclamation for OK and OK/Cancel, question for Yes/No and
    // Yes/No/Cancel) and captions the box with the application's name.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Seam: the function that shows message boxes (MessageBoxW by default).
    static int (WINAPI* s_pfnMessageBox)(HWND, LPCWSTR, LPCWSTR, UINT);
    // Opens the help file for a context (WinHelp or HTML help, by m_eHelpType).
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F /* HH_HELP_CONTEXT */);
    afx_msg void OnHelp();

    // Seam: the function that shows HTML help (hhctrl's HtmlHelpW by default).
    static HWND (WINAPI* s_pfnHtmlHelp)(HWND, LPCWSTR, UINT, DWORD_PTR);

    DECLARE_MESSAGE_MAP()

public:
    // Called by AfxWinInit: names the application (AFX_IDS_APP_TITLE, else the
    // executable), its help file and its profile as MFC does.
    void SetCurrentHandles();

private:
    CString m_strAppName, m_strExeName, m_strHelpPath, m_strRegistryKey, m_strProfileName;
};

AFX_CORE_API CWinApp* AFXAPI AfxGetApp();

// Shows the hourglass for its lifetime (BeginWaitCursor / EndWaitCursor); Restore
// shows it again after something else (a message box) changed the cursor.
class AFX_CORE_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();

private:
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// What the layer keeps per thread that application code reads: the popup menu that
// CMenu::TrackPopupMenu is showing (null when none), which tells a dialog's
// WM_INITMENUPOPUP handler a context menu from a submenu of its menu bar.
struct _AFX_THREAD_STATE {
    HMENU m_hTrackingMenu = nullptr;
};
// The calling thread's state; valid for the thread's lifetime.
AFX_CORE_API _AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
AFX_CORE_API CWnd* AFXAPI AfxGetMainWnd();
AFX_CORE_API LPCTSTR AFXAPI AfxGetAppName();
AFX_CORE_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
AFX_CORE_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Hosts of ActiveX controls call this; the layer has no container support to start.
AFX_CORE_API void AFXAPI AfxEnableControlContainer();
// The box every message box of the layer gets: the button set's default icon when
// nType names none.
AFX_CORE_API UINT AFXAPI AfxDefaultMessageBoxIcon(UINT nType);

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// Windows, device contexts, controls and dialogs.
#include "afxgdi_.h"
#include "afxgdiscope_.h"
#include "afxwnd_.h"
#include "afxctl_.h"
#include "afxdlg_.h"
#include "afxapphelp_.h"
