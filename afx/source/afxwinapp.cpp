// Command targets, command updates, the thread message loop and the application.
#include "afxwin.h"
#include "afxwndimpl_.h"

// Routes commands and update requests through message maps, runs the thread's message loop with
// its idle work, and starts the application. AfxWinMain stores the start-up values in the module
// state and the application, calls InitInstance and then Run, whose loop pumps messages until
// WM_QUIT and ends in ExitInstance. Idle rounds send out command updates, which CCmdUI::DoUpdate
// answers through OnCmdMsg. The module state holds the current application and the wait cursor
// count, so a CWinApp object must exist before AfxWinMain runs.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// --- CCmdTarget ---

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    // The root of the map chain: the AfxSig_end entry stops a walk through the entries, and the
    // null base function stops the walk through the classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
    static const AFX_MSGMAP map = {NULL, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Turns the generic pointer of a map entry back into the handler's real signature. Only the member
// that matches the entry's nSig may be called; another would pass the wrong arguments.
union CmdHandler {
    AFX_PMSG pfn;
    void (CCmdTarget::*pfn_v)();
    BOOL (CCmdTarget::*pfn_b)();
    void (CCmdTarget::*pfn_u)(UINT);
    BOOL (CCmdTarget::*pfn_bu)(UINT);
    void (CCmdTarget::*pfn_ui)(CCmdUI*);
    void (CCmdTarget::*pfn_n)(NMHDR*, LRESULT*);
    BOOL (CCmdTarget::*pfn_nb)(NMHDR*, LRESULT*);
    void (CCmdTarget::*pfn_nu)(UINT, NMHDR*, LRESULT*);
    BOOL (CCmdTarget::*pfn_nbu)(UINT, NMHDR*, LRESULT*);
};

BOOL CallCommandHandler(CCmdTarget* target, const AFX_MSGMAP_ENTRY* e, UINT nID, void* pExtra,
                        AFX_CMDHANDLERINFO* info) {
    // With info given this is only a query: it reports the target and handler and runs nothing, so
    // pExtra is not looked at. DoUpdate relies on this to ask whether a command has a handler.
    if (info) {
        info->pTarget = target;
        info->pmf = e->pfn;
        return TRUE;
    }
    CmdHandler h;
    h.pfn = e->pfn;
    switch (e->nSig) {
    case AfxSigCmd_v: (target->*h.pfn_v)(); return TRUE;
    case AfxSigCmd_b: return (target->*h.pfn_b)();
    case AfxSigCmd_RANGE: (target->*h.pfn_u)(nID); return TRUE;
    case AfxSigCmd_EX: return (target->*h.pfn_bu)(nID);
    case AfxSigCmdUI: {
        CCmdUI* ui = static_cast<CCmdUI*>(pExtra);
        if (!ui) return FALSE;
        // Cleared before the call so that only this handler can set it; a handler that does makes
        // the update count as not handled.
        ui->m_bContinueRouting = FALSE;
        (target->*h.pfn_ui)(ui);
        return !ui->m_bContinueRouting;
    }
    default: break;
    }
    // Notifications carry their header and result slot in pExtra.
    AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
    if (!notify) return FALSE;
    switch (e->nSig) {
    case AfxSigNotify_v: (target->*h.pfn_n)(notify->pNMHDR, notify->pResult); return TRUE;
    case AfxSigNotify_b: return (target->*h.pfn_nb)(notify->pNMHDR, notify->pResult);
    case AfxSigNotify_RANGE: (target->*h.pfn_nu)(nID, notify->pNMHDR, notify->pResult); return TRUE;
    case AfxSigNotify_EX: return (target->*h.pfn_nbu)(nID, notify->pNMHDR, notify->pResult);
    default: return FALSE;
    }
}

}  // namespace

// nCode carries the message in its high word (0 for WM_COMMAND, WM_NOTIFY, or a
// reflected WM_REFLECT_BASE + ...) and the control or notification code in its low word;
// CN_UPDATE_COMMAND_UI stands alone. The first matching entry, most derived map first,
// decides: an _EX handler that declines makes the whole call return FALSE.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT nMsg = 0;
    UINT code = (UINT)nCode;
    // CN_UPDATE_COMMAND_UI is not split into words. It is compared whole with nCode, among the
    // WM_COMMAND entries.
    if (code != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    if (nMsg == 0) nMsg = WM_COMMAND;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            // The id range includes both ends. The signature limit keeps out window message
            // entries, whose handlers CallCommandHandler cannot call.
            if (e->nMessage == nMsg && e->nSig < AfxSig_first_window && e->nCode == code && nID >= e->nID &&
                nID <= e->nLastID)
                return CallCommandHandler(this, e, nID, pExtra, pHandlerInfo);
        }
    }
    return FALSE;
}

// --- CCmdUI ---

// A menu item (m_pMenu) or a control (m_pOther) takes the update.
void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu && m_pSubMenu) return;  // a submenu entry is not changed through its first item
    if (m_pMenu) {
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther && m_pOther->m_hWnd) {
        HWND hWnd = m_pOther->m_hWnd;
        // A control that loses its enabled state hands the focus on first.
        if (!bOn && ::GetFocus() == hWnd) {
            // The focus moves while the control is still enabled, because a disabled window that
            // kept it would leave the keyboard without a target.
            HWND hParent = ::GetParent(hWnd);
            if (hParent) ::SendMessageW(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        ::EnableWindow(hWnd, bOn);
    }
    // Tells DoUpdate that a handler has already decided the state, so the automatic enabling must
    // not override it.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu && m_pSubMenu) return;
    if (m_pMenu) {
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther && m_pOther->m_hWnd) {
        HWND hWnd = m_pOther->m_hWnd;
        // Only a control that calls itself a button gets BM_SETCHECK; for other classes that
        // message number may mean something else.
        if (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) ::SendMessageW(hWnd, BM_SETCHECK, nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText) {
    if (!lpszText || (m_pMenu && m_pSubMenu)) return;
    if (m_pMenu) {
        // ModifyMenuW replaces the item's flags along with its text, so the check and enabled
        // state are read first and passed back in.
        UINT state = ::GetMenuState(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
        ::ModifyMenuW(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_CHECKED | MF_DISABLED | MF_GRAYED)),
                    m_nID, lpszText);
    } else if (m_pOther && m_pOther->m_hWnd) {
        CString current;
        m_pOther->GetWindowText(current);
        // Updates come at each idle time; setting the text only when it differs avoids needless
        // repainting.
        if (current != lpszText) ::SetWindowTextW(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    // Id 0, as separators have, and ids with a low word of 0xFFFF take no part in updates and
    // count as handled.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, NULL);
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {};
        // No update handler decided, so the item is enabled exactly when pTarget has a command
        // handler for the id. The non-null info makes this a lookup and does not run the command.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}

// --- CWinThread ---

CWinThread::CWinThread() {
    // This is a pseudo-handle that means whichever thread uses it and needs no closing.
    // CreateThread puts a real handle and id in its place.
    m_hThread = GetCurrentThread();
    m_nThreadID = GetCurrentThreadId();
}

// The base refuses, so a user-interface thread whose class does not override this ends without
// entering its loop.
BOOL CWinThread::InitInstance() { return FALSE; }

// After WM_QUIT the last message's wParam is the exit code given to PostQuitMessage.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// Window messages walk from their window up to the main window; a message for a
// window outside the main window's family still gets the main window's look.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // A message without a window belongs to the thread itself and goes to its message map.
    if (!pMsg->hwnd) return DispatchThreadMessageEx(pMsg);
    CWnd* pMainWnd = GetMainWnd();
    HWND hWndMain = pMainWnd ? pMainWnd->m_hWnd : NULL;
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg)) return TRUE;
    // The walk above may have run code that destroyed the main window, so the handle is tested
    // again.
    if (hWndMain && ::IsWindow(hWndMain)) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        CWnd* pTop = pWnd ? pWnd->GetTopLevelParent() : NULL;
        if (!pTop || pTop->m_hWnd != hWndMain) return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL AfxIsIdleMessage(const MSG* pMsg) {
    static POINT last = {-1, -1};
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Windows can repeat a mouse move without any motion. Two moves at (10, 20) give TRUE and
        // then FALSE, so a resting pointer does not restart idle work.
        if (pMsg->pt.x == last.x && pMsg->pt.y == last.y) return FALSE;
        last = pMsg->pt;
        return TRUE;
    }
    // Paint and system timer messages do not count, or idle work that causes painting would keep
    // itself going.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 /* WM_SYSTIMER */;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) { return AfxIsIdleMessage(pMsg); }

// First round: command updates for the main window and its layer children; second
// round: the temporary wrappers go. Then nothing is left to do.
BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && ::IsWindowVisible(pMainWnd->m_hWnd)) {
            HWND hWndMain = pMainWnd->m_hWnd;
            ::SendMessageW(hWndMain, WM_IDLEUPDATECMDUI, TRUE, 0);
            // The message just sent may have destroyed the window or tied its handle to another
            // object, so both are checked before pMainWnd is used again.
            if (::IsWindow(hWndMain) && CWnd::FromHandlePermanent(hWndMain) == pMainWnd)
                pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else if (lCount == 1) {
        // After this round a pointer to a temporary wrapper is no longer valid, so none may be
        // kept across idle time.
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    return lCount < 1;
}

BOOL CWinThread::PumpMessage() {
    // GetMessageW returns 0 for WM_QUIT, which ends the loop in Run.
    if (!GetMessageW(&m_msgCur, NULL, 0, 0)) return FALSE;
    // WM_KICKIDLE only wakes the loop and is not dispatched; neither is a message that
    // PreTranslateMessage has consumed.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run() {
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        // Idle rounds run only while the queue is empty. With the base OnIdle, round 0 returns
        // TRUE and round 1 FALSE; the loop then blocks in PumpMessage until a message arrives.
        while (idle && !PeekMessageW(&m_msgCur, NULL, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = FALSE;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                // A message that counts restarts the rounds from 0 once the queue is empty again;
                // others leave the state as it is.
                idleCount = 0;
            }
        } while (PeekMessageW(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

// --- CWinApp ---

HWND(WINAPI* CWinApp::s_pfnHtmlHelp)(HWND, LPCWSTR, UINT, DWORD_PTR) = nullptr;

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // Points into the object's own copy, so the caller's string need not outlive the
        // constructor.
        m_pszAppName = m_strAppName;
    }
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // Another application object may have registered since; its entry must stay.
    if (state->m_pCurrentWinApp == this) state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return (int)m_msgCur.wParam; }

// Without a main window nothing would ever end the loop.
int CWinApp::Run() {
    // The posted WM_QUIT lets the loop start and end in the normal way, through ExitInstance.
    if (!m_pMainWnd) AfxPostQuitMessage(0);
    return CWinThread::Run();
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : L"";
    m_pszRegistryKey = m_strRegistryKey;
    // The profile name is a copy of the application name at this moment; a later change of
    // m_pszAppName does not reach it.
    m_strProfileName = m_pszAppName;
    m_pszProfileName = m_strProfileName;
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    if (m_eHelpType == afxHTMLHelp) {
        HtmlHelp(dwData, nCmd == HELP_CONTEXT ? 0x000F : 0x0000 /* HH_DISPLAY_TOPIC */);
        return;
    }
    if (m_pszHelpFilePath) ::WinHelpW(NULL, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
    if (!m_pszHelpFilePath) return;
    if (!s_pfnHtmlHelp) {
        HMODULE hh = LoadLibraryW(L"hhctrl.ocx");
        // The pointer is kept for later calls, so the library stays loaded. If loading fails it
        // remains null, no help appears, and the next call tries again.
        if (hh) s_pfnHtmlHelp = (HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR))(void*)GetProcAddress(hh, "HtmlHelpW");
    }
    if (s_pfnHtmlHelp) s_pfnHtmlHelp(NULL, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }

// --- the wait cursor ---

static void DoWaitCursorOfTheModule(int nCode) {
    // 1 begins, -1 ends and 0 shows the wait cursor again without changing the count.
    ENSURE_ARG(nCode == 0 || nCode == 1 || nCode == -1);
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_nWaitCursorCount += nCode;
    if (state->m_nWaitCursorCount > 0) {
        HCURSOR previous = ::SetCursor(::LoadCursorW(NULL, IDC_WAIT));
        // Only the step from 0 to 1 saves the old cursor, as a nested begin would save the wait
        // cursor itself. Two begins and two ends count 1, 2, 1, 0, and the saved cursor returns at
        // the last.
        if (nCode > 0 && state->m_nWaitCursorCount == 1) state->m_hcurWaitCursorRestore = previous;
    } else {
        state->m_nWaitCursorCount = 0;  // an extra end does not count below zero
        ::SetCursor(state->m_hcurWaitCursorRestore);
    }
}

void CWinApp::DoWaitCursor(int nCode) { DoWaitCursorOfTheModule(nCode); }

// Goes through the application when there is one, and straight to the module's count otherwise.
static void DoWaitCursor(int nCode) {
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(nCode);
    else
        DoWaitCursorOfTheModule(nCode);
}

void CCmdTarget::BeginWaitCursor() { DoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { DoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { DoWaitCursor(0); }

// The constructor and destructor form a begin and end pair, so the wait cursor lasts as long as
// the object's scope, also on an early return.
CWaitCursor::CWaitCursor() { DoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { DoWaitCursor(-1); }
void CWaitCursor::Restore() { DoWaitCursor(0); }

// --- application start-up ---

CWinApp* AFXAPI AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWnd* AFXAPI AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : NULL;
}

LPCTSTR AFXAPI AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : NULL;
}

void AFXAPI AfxEnableControlContainer() {}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = hInstance;
    // A resource handle set earlier, for instance for a separate resource module, is kept.
    if (!state->m_hCurrentResourceHandle) state->m_hCurrentResourceHandle = hInstance;
    CWinApp* app = AfxGetApp();
    if (app) {
        app->m_hInstance = hInstance;
        app->m_lpCmdLine = lpCmdLine;
        app->m_nCmdShow = nCmdShow;
        app->SetCurrentHandles();
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    // -1 means that start-up never reached the application's own methods.
    if (!app || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
    if (!app->InitApplication()) return app->ExitInstance();
    if (!app->InitInstance()) {
        // A dialog application has done its work in InitInstance.
        return app->ExitInstance();
    }
    return app->Run();
}
