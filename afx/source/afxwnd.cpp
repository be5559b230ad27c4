// CWnd: the handle maps, the creation hook that attaches an object before its window
// sees WM_NCCREATE, subclassing, message-map dispatch and reflection to controls.
#include "afxwin.h"
#include "afxwndimpl_.h"
#include <set>
#include <stdexcept>
#include <string>

// Binds C++ objects to Win32 windows and routes window messages to their handlers. A per-thread
// state carries what the steps share: the handle map, the object waiting for its window, the CBT
// hook and the message being handled. CreateEx arms the hook, the hook attaches the object and
// puts AfxWndProc in front of the window's own procedure, and messages then run through
// AfxCallWndProc, WindowProc and OnWndMsg to a message-map entry, or on to the former procedure.
// Notifications a parent receives are offered to the child control first. WM_NCDESTROY breaks the
// bond and may delete the object, so code that runs after a dispatch works from handles and
// locals.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// A raw pointer, so the end of the thread releases nothing by itself; AfxTermThreadState does
// that. AfxGetWndState fills it on first use, separately in each thread.
thread_local AfxWndState* t_wndState = nullptr;

// The procedure a layer window had before AfxWndProc, kept on the window itself so
// that it can still be reached when no object is attached any more.
const wchar_t kPrevProcProp[] = L"OrvaleAfx.PrevWndProc";

HWND SafeHwnd(const CWnd* p) { return p ? p->m_hWnd : NULL; }

// The IME windows the system creates on its own must not take the object that
// waits for its window.
bool IsImeWindow(HWND hWnd) {
    // A longer class name is cut to 15 characters and so cannot equal the three-letter name. The
    // zeroed buffer makes a failed call compare as a mismatch.
    wchar_t name[16] = {0};
    ::GetClassNameW(hWnd, name, 16);
    return _wcsicmp(name, L"IME") == 0;
}

// A command update that only records what the handler decided.
class CTestCmdUI : public CCmdUI {
public:
    // Starts as TRUE so that a command without an update handler counts as enabled; OnCommand
    // reads it after the handlers had their chance.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // Nothing is displayed behind this object, so a handler that sets a check, radio mark or text
    // has no effect during the test.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

}  // namespace

// Creates the state on demand, so callers need no null check. That is also why teardown must clear
// the pointer late: a call made after clearing would build a fresh state.
AfxWndState* AfxGetWndState() {
    if (!t_wndState) t_wndState = new AfxWndState;
    return t_wndState;
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState() { return AfxGetWndState(); }

// Teardown runs while t_wndState is still set, because freeing wrappers and destroying the tooltip
// both come back through AfxGetWndState. The pointer is cleared just before the delete.
void AfxTermThreadState() {
    AfxWndState* st = t_wndState;
    if (!st) return;
    // The pair forces a flush of the temporary maps: with no lock held the count goes 0, 1, 0 and
    // reaching zero deletes the wrappers.
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
    if (st->pToolTip) {
        // Destroying the window before the delete lets its last messages reach the complete
        // object. Left to ~CWnd, they would find only the base class part.
        if (st->pToolTip->m_hWnd) st->pToolTip->DestroyWindow();
        delete st->pToolTip;
    }
    if (st->hHookCbt) ::UnhookWindowsHookEx(st->hHookCbt);
    t_wndState = nullptr;
    delete st;
}

// Access to the protected state of CWnd from the layer's free functions.
struct AfxWndAccess {
    // Remembers the former procedure in two places: m_pfnSuper for the object's own default
    // handling, and a window property for the time when no object is attached. The property is set
    // before the procedure is switched, so AfxWndProc can find it from its first message.
    static void HookWndProc(CWnd* pWnd, HWND hWnd) {
        WNDPROC old = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
        // Recording AfxWndProc as its own predecessor would make DefWindowProc call back into it
        // without end, so the saved property supplies the real one.
        if (old == AfxWndProc) {
            // Still ours from an object that detached without unsubclassing.
            old = (WNDPROC)::GetPropW(hWnd, kPrevProcProp);
        } else {
            ::SetPropW(hWnd, kPrevProcProp, (HANDLE)old);
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
        }
        pWnd->m_pfnSuper = old;
    }

    static void UnhookWndProc(CWnd* pWnd, HWND hWnd) {
        WNDPROC prev = pWnd->m_pfnSuper;
        // The old procedure is put back only while AfxWndProc is still outermost. If another
        // subclass X sits in front, as in X, AfxWndProc, original, writing the original back would
        // cut X out of the chain.
        if ((WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == AfxWndProc && prev) {
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)prev);
            ::RemovePropW(hWnd, kPrevProcProp);
        }
        // Otherwise someone subclassed after us: AfxWndProc stays in their chain
        // and forwards through the property.
        pWnd->m_pfnSuper = NULL;
    }

    // The end of a window's life: the object lets go of it, then PostNcDestroy
    // (which may delete the object).
    static void FinishNcDestroy(CWnd* pWnd) {
        // Compares and clears m_pMainWnd before PostNcDestroy, so the thread is not left pointing
        // at an object that deletes itself there.
        CWinThread* pThread = AfxGetThread();
        if (pThread && pThread->m_pMainWnd == pWnd) {
            // The main window is gone: so is the thread's reason to run.
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        // The order is fixed: unhooking needs the handle that Detach gives up, and PostNcDestroy
        // comes last because pWnd may not exist after it.
        if (pWnd->m_hWnd) UnhookWndProc(pWnd, pWnd->m_hWnd);
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }

    // Returned by reference, so a caller can read or set the value that RunModalLoop hands back.
    static int& ModalResult(CWnd* pWnd) { return pWnd->m_nModalResult; }
};

// --- the window procedure ---

namespace {

// What escaped a handler without being a CException, described for the report.
class CEscapedException : public CException {
public:
    // FALSE marks the object as not heap-owned: AfxCallWndProc builds it on the stack, and Delete
    // must not free it.
    explicit CEscapedException(LPCTSTR lpszWhat) : CException(FALSE), m_what(lpszWhat) {}
    // Text longer than the buffer is cut to nMaxError - 1 characters plus the terminator. The
    // result is FALSE without a buffer and also when there is no text to report, though the buffer
    // is then still written.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const override {
        if (pnHelpContext) *pnHelpContext = 0;
        if (!lpszError || !nMaxError) return FALSE;
        lstrcpynW(lpszError, m_what, (int)nMaxError);
        return !m_what.IsEmpty();
    }

private:
    CString m_what;
};

// A thread object may decide how the error is reported; a thread without one gets the common
// report. The return value becomes the result of the message.
LRESULT ProcessEscapedException(CException* e, const MSG* pMsg) {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->ProcessWndProcException(e, pMsg) : AfxReportWndProcException(e, pMsg);
}

}  // namespace

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    AfxWndState* st = AfxGetWndState();
    // Handlers send messages of their own, and each nested call overwrites lastSentMsg. Restoring
    // the copy on the way out lets an outer handler still call Default for its own message: a
    // WM_SIZE handler that sets the window text passes through WM_SETTEXT and finds WM_SIZE
    // recorded again afterwards.
    MSG saved = st->lastSentMsg;
    st->lastSentMsg.hwnd = hWnd;
    st->lastSentMsg.message = nMsg;
    st->lastSentMsg.wParam = wParam;
    st->lastSentMsg.lParam = lParam;
    ++st->nDispatchDepth;
    LRESULT lResult = 0;
    // Nothing may unwind through the system's frames: the thread reports what a
    // handler let escape and chooses the message's result (-1 for WM_CREATE).
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        lResult = ProcessEscapedException(e, &st->lastSentMsg);
        // The exception was thrown by pointer, so it is released here, after the report has read
        // it.
        e->Delete();
    } catch (const std::exception& e) {
        CEscapedException escaped(CString(e.what()));
        lResult = ProcessEscapedException(&escaped, &st->lastSentMsg);
    } catch (...) {
        CEscapedException escaped(L"");
        lResult = ProcessEscapedException(&escaped, &st->lastSentMsg);
    }
    // From here on pWnd may be deleted; only the map tells whether it still lives.
    if (nMsg == WM_NCDESTROY) {
        // The search goes by handle since pWnd may dangle. In the usual case CWnd::OnNcDestroy has
        // already removed the entry and this finds nothing, so PostNcDestroy is not run twice.
        CWnd* pStill = st->wndMap.LookupPermanent(hWnd);
        if (pStill) AfxWndAccess::FinishNcDestroy(pStill);  // a derived OnNcDestroy skipped the base
    }
    // Also reached after an exception was caught, so the depth and the recorded message stay
    // paired with the entry to this function.
    --st->nDispatchDepth;
    st->lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // Only permanent objects receive messages. Temporary wrappers are not consulted, and a window
    // without a permanent object is passed on to its former procedure.
    CWnd* pWnd = AfxGetWndState()->wndMap.LookupPermanent(hWnd);
    if (pWnd) return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
    // Read before WM_NCDESTROY removes the property below, because the final call still needs it.
    // The property has to go in that message, as the window's last one.
    WNDPROC prev = (WNDPROC)::GetPropW(hWnd, kPrevProcProp);
    if (nMsg == WM_NCDESTROY) {
        if (prev && (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == AfxWndProc)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)prev);
        ::RemovePropW(hWnd, kPrevProcProp);
    }
    return prev ? ::CallWindowProcW(prev, hWnd, nMsg, wParam, lParam) : ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

WNDPROC AFXAPI AfxGetAfxWndProc() { return AfxWndProc; }

// --- the creation hook ---

static LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    // Windows calls this with HCBT_CREATEWND before the new window receives its first message,
    // which is what lets an object see the creation messages too.
    AfxWndState* st = AfxGetWndState();
    if (code == HCBT_CREATEWND && st->pWndInit) {
        HWND hWnd = (HWND)wParam;
        if (!IsImeWindow(hWnd)) {
            CWnd* pWnd = st->pWndInit;
            // Cleared before anything else, so that windows created during this creation, such as
            // children made in WM_CREATE, are not taken for the same object. AfxUnhookWindowCreate
            // also reads the cleared pointer as proof that the window was seen.
            st->pWndInit = NULL;
            if (pWnd->Attach(hWnd)) {
                // Runs with m_hWnd already set but AfxWndProc not yet installed: messages the
                // override sends to the window still go to its original procedure.
                pWnd->PreSubclassWindow();
                AfxWndAccess::HookWndProc(pWnd, hWnd);
            }
        }
    }
    // The call is passed on in every case, or other hooks on the thread would miss it.
    return ::CallNextHookEx(st->hHookCbt, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
    AfxWndState* st = AfxGetWndState();
    // A second call for the object already waiting changes nothing. The hook covers the current
    // thread alone, so window creation in other threads is unaffected.
    if (st->pWndInit == pWnd) return;
    if (!st->hHookCbt) st->hHookCbt = ::SetWindowsHookExW(WH_CBT, AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    st->pWndInit = pWnd;
}

// FALSE when the hook never saw the window (creation failed before it existed).
BOOL AfxUnhookWindowCreate() {
    AfxWndState* st = AfxGetWndState();
    // A nested creation, such as a child built in the parent's WM_CREATE, may have removed the
    // hook already, hence the test.
    if (st->hHookCbt) {
        ::UnhookWindowsHookEx(st->hHookCbt);
        st->hHookCbt = NULL;
    }
    if (st->pWndInit) {
        // Without this the next window created on the thread with the hook in place would be bound
        // to an object whose own creation failed.
        st->pWndInit = NULL;
        return FALSE;
    }
    return TRUE;
}

// --- construction and the handle maps ---

const CWnd CWnd::wndTop(HWND_TOP);
// Like wndTop, these wrap the pseudo-handles used for z-order calls. They name no real window and
// are not entered in the map.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0), m_hWndOwner(NULL) {}

// Stores the handle and nothing more: no map entry and no subclassing. The destructor therefore
// does not find such an object in the permanent map and leaves the window alone.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0), m_hWndOwner(NULL) {}

// An object deleted before its window takes the window with it. The derived parts are gone by
// then, so virtual calls and the message map resolve to CWnd: derived WM_DESTROY handlers do not
// run, and the empty PostNcDestroy prevents a second delete.
CWnd::~CWnd() {
    if (!m_hWnd) return;
    AfxWndState* st = AfxGetWndState();
    if (st->wndMap.LookupPermanent(m_hWnd) != this) return;  // constants and strays own nothing
    if (::IsWindow(m_hWnd)) DestroyWindow();
    // Drops a map entry whose window is already gone. Left in place, it would lead to a deleted
    // object if the system reused the handle.
    if (m_hWnd) Detach();
}

HWND CWnd::GetSafeHwnd() const { return AfxIsNullObject(this) ? NULL : m_hWnd; }

// May hand out a temporary wrapper that is freed when the temporary map is cleared, so the pointer
// is not for keeping. FromHandlePermanent gives NULL when no lasting object is attached.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return AfxGetWndState()->wndMap.FromHandle(hWnd); }
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) { return AfxGetWndState()->wndMap.FromHandlePermanent(hWnd); }
void PASCAL CWnd::DeleteTempMap() { AfxGetWndState()->wndMap.DeleteTemp(); }

BOOL CWnd::Attach(HWND hWndNew) {
    // Keeps the pairing one to one: an object that has a window, or a handle that has a permanent
    // object, is refused. All tests precede the first change, so a failure leaves both as they
    // were. The window procedure is not touched here.
    if (!hWndNew || m_hWnd || !::IsWindow(hWndNew)) return FALSE;
    AfxWndState* st = AfxGetWndState();
    if (st->wndMap.LookupPermanent(hWndNew)) return FALSE;
    st->wndMap.SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() { return AfxGetWndState()->wndMap.Detach(this); }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    DWORD pid = 0;
    // A procedure address has meaning only inside its own process, so windows of others are
    // refused; an invalid handle fails the same test. Call this on the thread that owns the
    // window, because AfxWndProc searches the map of the thread it runs on.
    if (!hWnd || !::GetWindowThreadProcessId(hWnd, &pid) || pid != ::GetCurrentProcessId()) return FALSE;
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    AfxWndAccess::HookWndProc(this, hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    // A missing parent or an unknown control ID both end as NULL here and give FALSE.
    HWND hWndChild = pParent ? ::GetDlgItem(pParent->m_hWnd, nID) : NULL;
    return hWndChild ? SubclassWindow(hWndChild) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return NULL;
    // Unhooking comes first because it needs the handle and m_pfnSuper. The window itself lives
    // on, and its handle goes back to the caller.
    AfxWndAccess::UnhookWndProc(this, m_hWnd);
    return Detach();
}

// --- creation ---

static const wchar_t kDefaultClass[] = L"AfxWnd71su";

static LPCTSTR DefaultWndClass() {
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoW(hInst, kDefaultClass, &wc)) {
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        // The class uses the system procedure and AfxWndProc is added per window, so m_pfnSuper of
        // such a window leads straight to default processing. The zeroed structure leaves the
        // background brush NULL, and default erasing therefore paints nothing.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.lpszClassName = kDefaultClass;
        ::RegisterClassW(&wc);
    }
    return kDefaultClass;
}

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass) {
    WNDCLASSW wc;
    // A class already registered under this name counts as success, without comparing its
    // attributes with the ones passed in.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &wc)) return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // The class name is built from the parameters, so equal parameters share one window class.
    // With style 0x2B and no cursor, brush or icon the name ends in ":2b". Elements of a set do
    // not move when others are added, which keeps earlier pointers valid.
    static std::set<std::wstring> s_names;  // stable storage for the returned names
    HINSTANCE hInst = AfxGetInstanceHandle();
    wchar_t name[128];
    if (!hCursor && !hbrBackground && !hIcon)
        swprintf(name, 128, L"Afx:%p:%x", (void*)hInst, nClassStyle);
    else
        swprintf(name, 128, L"Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor, (void*)hbrBackground,
                 (void*)hIcon);
    // insert yields the existing element when the name is already there, so repeated calls return
    // the same pointer.
    LPCTSTR stored = s_names.insert(name).first->c_str();
    WNDCLASSW wc = {};
    if (!::GetClassInfoW(hInst, stored, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = stored;
        if (!::RegisterClassW(&wc)) return NULL;
    }
    return stored;
}

// An override may change cs before the window is created and should pass on to this version when
// it leaves the class empty. FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = DefaultWndClass();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    // Turns the rectangle's edges into a size: left 10 and right 110 give a width of 100. For a
    // child window the menu argument carries the control ID, widened through UINT_PTR to pointer
    // size.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHwnd(pParentWnd), (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHwnd(pParentWnd), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // An object that already owns a window is refused untouched; unlike the failures below, this
    // one does not call PostNcDestroy.
    if (m_hWnd) return FALSE;
    CREATESTRUCTW cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // Called although no window exists, so that a class which deletes itself in PostNcDestroy
        // is also freed when creation fails. After FALSE the caller can no longer count on such an
        // object.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A failed creation may have destroyed (and deleted) the object: touch nothing.
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();
        return FALSE;
    }
    // NULL at this point means the hook attached the object but a creation message refused.
    // WM_NCDESTROY has then already led to PostNcDestroy, so it must not be called again.
    return hWnd != NULL;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND hWnd = m_hWnd;
    AfxWndState* st = AfxGetWndState();
    // Settled before the window goes, because the object may be deleted during ::DestroyWindow. In
    // the permanent branch `this` is afterwards used only as an address to compare, until the map
    // proves the object is still there.
    bool permanent = st->wndMap.LookupPermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    if (permanent) {
        // Detached by WM_NCDESTROY when subclassed (and maybe deleted since);
        // a window that was only attached never told us.
        if (st->wndMap.LookupPermanent(hWnd) == this) Detach();
    } else {
        // The caller still holds this pointer, so a temporary wrapper is not deleted at once. It
        // leaves the map, where a reused handle could find it, and waits in retiredWnds for
        // AfxDeleteTempMaps.
        if (st->wndMap.LookupTemporary(hWnd) == this) {
            st->wndMap.TakeTemporary(hWnd);
            st->retiredWnds.push_back(this);
        }
        m_hWnd = NULL;
    }
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    // Grows a client rectangle to the window size for the current styles. With nAdjustType 0 the
    // sunken client edge is left out, and a menu bar is not counted in either case.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0) dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// --- message dispatch ---

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    // FALSE from OnWndMsg means no handler took the message; its result is then discarded for that
    // of the former procedure.
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // CallWindowProcW is needed because Windows may hand out a special handle in place of a plain
    // procedure address. Without a former procedure the system default serves.
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
}

// Replays the message recorded by AfxCallWndProc, not the values a handler was given, so changes a
// handler makes to its parameters are not seen. It makes sense only while that message is being
// handled.
LRESULT CWnd::Default() {
    const MSG& m = AfxGetWndState()->lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// AfxCallWndProc records only the handle, message and parameters; time and position are added on
// request. The pointer leads into the shared state, where the next dispatched message overwrites
// it.
const MSG* PASCAL CWnd::GetCurrentMessage() {
    MSG* pMsg = &AfxGetWndState()->lastSentMsg;
    pMsg->time = ::GetMessageTime();
    DWORD pos = ::GetMessagePos();
    // The casts keep the sign for monitors left of or above the primary one: a low word of 0xFFF6
    // gives -10, not 65526.
    pMsg->pt.x = (short)LOWORD(pos);
    pMsg->pt.y = (short)HIWORD(pos);
    return pMsg;
}

namespace {

union MessageMapFunctions {
    // The map entry stores its handler in this one type. DispatchWindowEntry writes pfn and calls
    // through the member that the entry's signature selects, so the signature must match the
    // handler's real parameters.
    AFX_PMSG pfn;
    LRESULT (CWnd::*pfn_l_w_l)(WPARAM, LPARAM);
    void (CWnd::*pfn_v_v)();
    BOOL (CWnd::*pfn_b_v)();
    UINT (CWnd::*pfn_u_v)();
    void (CWnd::*pfn_v_b)(BOOL);
    BOOL (CWnd::*pfn_b_b)(BOOL);
    void (CWnd::*pfn_v_b_u)(BOOL, UINT);
    void (CWnd::*pfn_v_b_dw)(BOOL, DWORD);
    BOOL (CWnd::*pfn_b_u_up)(UINT, DWORD_PTR);
    void (CWnd::*pfn_v_b_NCCALC)(BOOL, NCCALCSIZE_PARAMS*);
    int (CWnd::*pfn_i_CREATE)(LPCREATESTRUCT);
    BOOL (CWnd::*pfn_b_CREATE)(LPCREATESTRUCT);
    BOOL (CWnd::*pfn_b_D)(CDC*);
    void (CWnd::*pfn_v_D_u)(CDC*, UINT);
    HBRUSH (CWnd::*pfn_h_D_W_u)(CDC*, CWnd*, UINT);
    HBRUSH (CWnd::*pfn_h_D_u)(CDC*, UINT);
    void (CWnd::*pfn_v_i_i)(int, int);
    void (CWnd::*pfn_v_u_i_i)(UINT, int, int);
    void (CWnd::*pfn_v_u_p)(UINT, CPoint);
    void (CWnd::*pfn_v_u_u_u)(UINT, UINT, UINT);
    void (CWnd::*pfn_v_u_u)(UINT, UINT);
    void (CWnd::*pfn_v_u_l)(UINT, LPARAM);
    void (CWnd::*pfn_v_u)(UINT);
    void (CWnd::*pfn_v_up)(UINT_PTR);
    void (CWnd::*pfn_v_u_W)(UINT, CWnd*);
    void (CWnd::*pfn_v_u_W_b)(UINT, CWnd*, BOOL);
    void (CWnd::*pfn_v_u_u_h)(UINT, UINT, HMENU);
    void (CWnd::*pfn_v_u_u_W)(UINT, UINT, CScrollBar*);
    void (CWnd::*pfn_v_u_RECT)(UINT, LPRECT);
    void (CWnd::*pfn_v_u_s)(UINT, LPCTSTR);
    void (CWnd::*pfn_v_W)(CWnd*);
    void (CWnd::*pfn_v_W_p)(CWnd*, CPoint);
    BOOL (CWnd::*pfn_b_W_u_u)(CWnd*, UINT, UINT);
    int (CWnd::*pfn_i_W_u_u)(CWnd*, UINT, UINT);
    BOOL (CWnd::*pfn_b_W_COPY)(CWnd*, COPYDATASTRUCT*);
    BOOL (CWnd::*pfn_b_u_s_p)(UINT, short, CPoint);
    LRESULT (CWnd::*pfn_l_p)(CPoint);
    UINT (CWnd::*pfn_u_p)(CPoint);
    void (CWnd::*pfn_v_M)(CMenu*);
    void (CWnd::*pfn_v_M_u_b)(CMenu*, UINT, BOOL);
    void (CWnd::*pfn_v_i_ptr)(int, void*);
    void (CWnd::*pfn_v_ptr)(void*);
    BOOL (CWnd::*pfn_b_ptr)(void*);
    void (CWnd::*pfn_v_h)(HANDLE);
    HCURSOR (CWnd::*pfn_h_v)();
};

// Handlers get the DC's wrapper from the handle map, so that CDC::FromHandle of the
// same handle during the message is the same object (a permanent one if the caller
// has one, else a temporary one).

const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* map, UINT lookup, UINT message) {
    // Walks from the most derived class to its bases and stops at the first match, which is how a
    // derived entry overrides one of its base. A sentinel entry ends each table.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage == AFX_REGISTERED_MESSAGE) {
                // A registered message gets its number at run time, so nSig holds the address of
                // the variable with that number. If the variable contains 0xC1A4, the entry
                // matches message 0xC1A4. The range check limits this to numbers that
                // RegisterWindowMessage can return.
                if (message >= 0xC000 && message <= 0xFFFF && *(const UINT*)e->nSig == message) return e;
            } else if (e->nMessage == lookup && e->nSig >= AfxSig_first_window && e->nSig < AfxSig_last_window) {
                // An entry whose signature lies outside the window range is passed over even if
                // its message number fits.
                return e;
            }
        }
    }
    return NULL;
}

// Keeps the sign of both halves: 0xFFFB0014 becomes x = 20, y = -5. Negative values occur when the
// mouse is captured or on a monitor left of or above the primary one.
CPoint PointOf(LPARAM lParam) { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); }

// Calls the handler of e. Returns FALSE when the handler declined (a reflected
// WM_CTLCOLOR without a brush). Nothing of pThis is touched after the call.
BOOL DispatchWindowEntry(CWnd* pThis, const AFX_MSGMAP_ENTRY* e, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* pResult) {
    MessageMapFunctions mmf;
    mmf.pfn = e->pfn;
    LRESULT r = 0;
    // For a registered message nSig is an address and cannot select a case, so the plain wParam,
    // lParam form is fixed for it.
    UINT_PTR sig = e->nMessage == AFX_REGISTERED_MESSAGE ? (UINT_PTR)AfxSig_l_w_l : e->nSig;
    switch (sig) {
    case AfxSig_l_w_l: r = (pThis->*mmf.pfn_l_w_l)(wParam, lParam); break;
    case AfxSig_v_v: (pThis->*mmf.pfn_v_v)(); break;
    case AfxSig_b_v: r = (pThis->*mmf.pfn_b_v)(); break;
    case AfxSig_u_v: r = (pThis->*mmf.pfn_u_v)(); break;
    case AfxSig_v_b: (pThis->*mmf.pfn_v_b)((BOOL)wParam); break;
    case AfxSig_b_b: r = (pThis->*mmf.pfn_b_b)((BOOL)wParam); break;
    case AfxSig_v_b_u: (pThis->*mmf.pfn_v_b_u)((BOOL)wParam, (UINT)lParam); break;
    case AfxSig_v_b_dw: (pThis->*mmf.pfn_v_b_dw)((BOOL)wParam, (DWORD)lParam); break;
    case AfxSig_b_u_up: r = (pThis->*mmf.pfn_b_u_up)((UINT)wParam, (DWORD_PTR)lParam); break;
    case AfxSig_v_b_NCCALC: (pThis->*mmf.pfn_v_b_NCCALC)((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam); break;
    case AfxSig_i_CREATE: r = (pThis->*mmf.pfn_i_CREATE)((LPCREATESTRUCT)lParam); break;
    case AfxSig_b_CREATE: r = (pThis->*mmf.pfn_b_CREATE)((LPCREATESTRUCT)lParam); break;
    case AfxSig_b_D: {
        CDC* dc = CDC::FromHandle((HDC)wParam);
        r = (pThis->*mmf.pfn_b_D)(dc);
        break;
    }
    case AfxSig_v_D_u: {
        CDC* dc = CDC::FromHandle((HDC)wParam);
        (pThis->*mmf.pfn_v_D_u)(dc, (UINT)lParam);
        break;
    }
    case AfxSig_h_D_W_u: {
        CDC* dc = CDC::FromHandle((HDC)wParam);
        // The control kind is the distance from the first colour message: WM_CTLCOLORSTATIC,
        // 0x0138, minus WM_CTLCOLORMSGBOX, 0x0132, gives 6. This needs the original message
        // number, not the one used for the lookup.
        UINT nCtlType = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? message - WM_CTLCOLORMSGBOX : 0;
        r = (LRESULT)(pThis->*mmf.pfn_h_D_W_u)(dc, CWnd::FromHandle((HWND)lParam), nCtlType);
        break;
    }
    case AfxSig_h_D_u: {
        // Points at the structure ReflectChildNotify keeps on its stack, so a handler must not
        // hold on to it past the call.
        const AFX_CTLCOLOR* ctl = (const AFX_CTLCOLOR*)lParam;
        if (!ctl) return FALSE;
        CDC* dc = CDC::FromHandle(ctl->hDC);
        r = (LRESULT)(pThis->*mmf.pfn_h_D_u)(dc, ctl->nCtlType);
        break;
    }
    // Positions are sign-extended here, so -10 arrives as -10. The next case leaves its words
    // unsigned, so a size of 40000 stays 40000.
    case AfxSig_v_i_i: (pThis->*mmf.pfn_v_i_i)((short)LOWORD(lParam), (short)HIWORD(lParam)); break;
    case AfxSig_v_u_i_i: (pThis->*mmf.pfn_v_u_i_i)((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case AfxSig_v_u_p: (pThis->*mmf.pfn_v_u_p)((UINT)wParam, PointOf(lParam)); break;
    case AfxSig_v_u_u_u: (pThis->*mmf.pfn_v_u_u_u)((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case AfxSig_v_u_u: (pThis->*mmf.pfn_v_u_u)(LOWORD(wParam), HIWORD(wParam)); break;
    case AfxSig_v_u_l: (pThis->*mmf.pfn_v_u_l)((UINT)wParam, lParam); break;
    case AfxSig_v_u: (pThis->*mmf.pfn_v_u)((UINT)wParam); break;
    case AfxSig_v_up: (pThis->*mmf.pfn_v_up)((UINT_PTR)wParam); break;
    case AfxSig_v_u_W: (pThis->*mmf.pfn_v_u_W)((UINT)wParam, CWnd::FromHandle((HWND)lParam)); break;
    case AfxSig_v_u_W_b:
        (pThis->*mmf.pfn_v_u_W_b)(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), HIWORD(wParam));
        break;
    case AfxSig_v_u_u_h: (pThis->*mmf.pfn_v_u_u_h)(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam); break;
    case AfxSig_v_u_u_W:
        (pThis->*mmf.pfn_v_u_u_W)(LOWORD(wParam), HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_v_u_RECT:
        (pThis->*mmf.pfn_v_u_RECT)((UINT)wParam, (LPRECT)lParam);
        // The handler returns nothing, but messages such as WM_SIZING expect TRUE once they are
        // processed.
        r = TRUE;
        break;
    case AfxSig_v_u_s: (pThis->*mmf.pfn_v_u_s)((UINT)wParam, (LPCTSTR)lParam); break;
    case AfxSig_v_W: (pThis->*mmf.pfn_v_W)(CWnd::FromHandle((HWND)wParam)); break;
    // Calls the same kind of handler as the case before; the separate signature only says that the
    // window handle comes in lParam.
    case AfxSig_v_W_l: (pThis->*mmf.pfn_v_W)(CWnd::FromHandle((HWND)lParam)); break;
    case AfxSig_v_W_p: (pThis->*mmf.pfn_v_W_p)(CWnd::FromHandle((HWND)wParam), PointOf(lParam)); break;
    case AfxSig_b_W_u_u:
        r = (pThis->*mmf.pfn_b_W_u_u)(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_i_W_u_u:
        r = (pThis->*mmf.pfn_i_W_u_u)(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_b_W_COPY:
        r = (pThis->*mmf.pfn_b_W_COPY)(CWnd::FromHandle((HWND)wParam), (COPYDATASTRUCT*)lParam);
        break;
    // The high word is signed: a wheel turn of 0xFF88 reaches the handler as -120.
    case AfxSig_b_u_s_p: r = (pThis->*mmf.pfn_b_u_s_p)(LOWORD(wParam), (short)HIWORD(wParam), PointOf(lParam)); break;
    case AfxSig_l_p: r = (pThis->*mmf.pfn_l_p)(PointOf(lParam)); break;
    case AfxSig_u_p: r = (pThis->*mmf.pfn_u_p)(PointOf(lParam)); break;
    case AfxSig_v_M: (pThis->*mmf.pfn_v_M)(CMenu::FromHandle((HMENU)wParam)); break;
    case AfxSig_v_M_u_b:
        (pThis->*mmf.pfn_v_M_u_b)(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_i_ptr:
        (pThis->*mmf.pfn_v_i_ptr)((int)wParam, (void*)lParam);
        r = TRUE;
        break;
    case AfxSig_v_ptr:
        (pThis->*mmf.pfn_v_ptr)((void*)lParam);
        // The reflected forms of these two owner-draw messages must report TRUE although their
        // handlers return nothing. Other messages with this signature keep the result 0.
        if (message == WM_REFLECT_BASE + WM_DRAWITEM || message == WM_REFLECT_BASE + WM_MEASUREITEM) r = TRUE;
        break;
    case AfxSig_b_ptr: r = (pThis->*mmf.pfn_b_ptr)((void*)lParam); break;
    case AfxSig_v_h: (pThis->*mmf.pfn_v_h)((HANDLE)wParam); break;
    case AfxSig_h_v: r = (LRESULT)(pThis->*mmf.pfn_h_v)(); break;
    // An unknown signature counts as not handled, so the message still gets its default
    // processing.
    default: return FALSE;
    }
    if (sig == AfxSig_h_D_u && r == 0) return FALSE;  // no brush: the parent decides
    *pResult = r;
    return TRUE;
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT lResult = 0;
    // Commands and notifications bypass the window entries and go through OnCommand and OnNotify,
    // which route by control ID and code. FALSE from here sends the message on to DefWindowProc.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // OnNotify reads the header without checking it, so a missing header or sender is turned
        // away first.
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
    } else {
        // The separate colour messages are looked up as the single WM_CTLCOLOR, so one map entry
        // serves them all. The original number travels along, and the control kind is worked out
        // from it.
        UINT lookup = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? (UINT)WM_CTLCOLOR : message;
        const AFX_MSGMAP_ENTRY* e = FindWindowEntry(GetMessageMap(), lookup, message);
        if (!e || !DispatchWindowEntry(this, e, message, wParam, lParam, &lResult)) return FALSE;
    }
    if (pResult) *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    // Without a control handle the command comes from a menu or an accelerator.
    if (!hWndCtrl) {
        // A menu or accelerator command that its update handler disables is dropped.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
        // TRUE reports the command as handled, so it is neither run nor passed to the default
        // procedure.
        if (!state.m_bEnabled) return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator; both become CN_COMMAND so that
        // one handler serves either source.
        nCode = CN_COMMAND;
    } else {
        // While the thread names this window here, notifications from its controls are swallowed
        // as handled. Menu commands took the other branch and are not affected.
        if (AfxGetWndState()->hLockoutNotifyWindow == m_hWnd) return TRUE;
        if (ReflectLastMsg(hWndCtrl)) return TRUE;
        // The control itself has already had its chance above; ID 0 is not routed any further.
        if (nID == 0) return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The ID is asked from the window that sent the notification and not taken from the header.
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    int nCode = (int)pNMHDR->code;
    if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The notification code sits in the low word and WM_NOTIFY in the high one: NM_CLICK, -2,
    // becomes 0x004EFFFE. The high word keeps it apart from WM_COMMAND codes of the same value.
    return OnCmdMsg(nID, (int)MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
}

// --- reflection ---

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // Only a permanent object can answer for a control; for other children FALSE lets the parent
    // carry on.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    // Here `this` is the child, while the message is the one its parent is handling. Call it only
    // during that handling, or a different message would be reflected.
    MSG m = AfxGetWndState()->lastSentMsg;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT dummy = 0;
    // Gives the dispatch below a place to write, so callers without interest in the result may
    // pass NULL.
    if (!pResult) pResult = &dummy;
    switch (uMsg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // The offset keeps a reflected message apart from one sent to the control directly. The
        // qualified call skips an overridden OnWndMsg, while GetMessageMap remains virtual and
        // still finds the derived class's reflection entries.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + uMsg, wParam, lParam, pResult);
    case WM_COMMAND:
        // Searches just the control's own map, under ID 0, since a control handles its own
        // reflection whatever its ID. The qualified name avoids command routing that a derived
        // OnCmdMsg might add.
        if (CCmdTarget::OnCmdMsg(0, (int)MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (!pNMHDR) return FALSE;
        AFX_NOTIFY notify;
        notify.pResult = pResult;
        notify.pNMHDR = pNMHDR;
        return CCmdTarget::OnCmdMsg(0, (int)MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    default:
        if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC) {
            // Packs the device context, the control and its kind into one parameter for the
            // reflected handler. A local is enough because the dispatch finishes before this block
            // ends.
            AFX_CTLCOLOR ctl;
            ctl.hWnd = (HWND)lParam;
            ctl.hDC = (HDC)wParam;
            ctl.nCtlType = uMsg - WM_CTLCOLORMSGBOX;
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
        }
        return FALSE;
    }
}

LRESULT CWnd::OnChildItemMessage(WPARAM wParam, LPARAM lParam) {
    // A handler of this form is not told the message number, so it is taken from the record. The
    // number decides whether lParam is a structure that names the control or the control's handle
    // itself.
    UINT message = AfxGetWndState()->lastSentMsg.message;
    HWND hWndItem = NULL;
    if (message == WM_DELETEITEM && lParam) hWndItem = ((LPDELETEITEMSTRUCT)lParam)->hwndItem;
    else if (message == WM_COMPAREITEM && lParam) hWndItem = ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem;
    else if (message == WM_VKEYTOITEM || message == WM_CHARTOITEM) hWndItem = (HWND)lParam;
    (void)wParam;
    LRESULT lResult = 0;
    if (hWndItem && ReflectLastMsg(hWndItem, &lResult)) return lResult;
    return Default();
}

// --- default handlers ---

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_DELETEITEM, OnChildItemMessage)
    ON_MESSAGE(WM_COMPAREITEM, OnChildItemMessage)
    ON_MESSAGE(WM_VKEYTOITEM, OnChildItemMessage)
    ON_MESSAGE(WM_CHARTOITEM, OnChildItemMessage)
END_MESSAGE_MAP()

void CWnd::OnNcDestroy() {
    // The former procedure must see the message while m_hWnd and m_pfnSuper are still set.
    // FinishNcDestroy may delete the object, so nothing may follow it, and an override should call
    // this version last.
    Default();
    AfxWndAccess::FinishNcDestroy(this);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT lResult = 0;
    // The control may pick its own colours. A reflected handler that returns no brush makes this
    // FALSE, and the default brush is used.
    if (pWnd && pWnd->m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu item, hwndItem holds a menu handle, not a window. Without a permanent menu
        // object the item goes to Default.
        CMenu* pMenu = CMenu::FromHandlePermanent((HMENU)lpDrawItemStruct->hwndItem);
        if (pMenu) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

// The permanent menu (of the window's menu bar or system menu, at any depth)
// that holds the item.
static CMenu* FindPermanentMenuOfItem(HMENU hMenu, UINT nID) {
    if (!hMenu) return NULL;
    // A failed count is -1, so the loop does not run.
    int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        // Submenus are told apart first because they have no item ID of their own. Finding the ID
        // is not enough: the menu that holds it needs a permanent object, otherwise the search
        // goes on.
        if (hSub) {
            if (CMenu* p = FindPermanentMenuOfItem(hSub, nID)) return p;
        } else if (::GetMenuItemID(hMenu, i) == nID) {
            if (CMenu* p = CMenu::FromHandlePermanent(hMenu)) return p;
        }
    }
    return NULL;
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        UINT nID = lpMeasureItemStruct->itemID;
        // Unlike WM_DRAWITEM, this message does not name the menu, so the item is searched by ID:
        // first in the popup being tracked, then in the menu bar, then in the system menu. The
        // first hit wins if an ID occurs twice.
        CMenu* pMenu = FindPermanentMenuOfItem(AfxGetWndState()->m_hTrackingMenu, nID);
        if (!pMenu) pMenu = FindPermanentMenuOfItem(::GetMenu(m_hWnd), nID);
        if (!pMenu) pMenu = FindPermanentMenuOfItem(::GetSystemMenu(m_hWnd, FALSE), nID);
        if (pMenu) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else {
        // The structure gives only a control ID, so the child has to be looked up among the
        // permanent objects below this window.
        CWnd* pChild = GetDescendantWindow(lpMeasureItemStruct->CtlID, TRUE);
        if (pChild && pChild->SendChildNotifyLastMsg()) return;
    }
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    // Messages from the window's own scroll bars come without a control and go straight to
    // Default.
    HWND hWndBar = SafeHwnd((CWnd*)pScrollBar);
    if (hWndBar && ReflectLastMsg(hWndBar)) return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    HWND hWndBar = SafeHwnd((CWnd*)pScrollBar);
    if (hWndBar && ReflectLastMsg(hWndBar)) return;
    Default();
}

// This and the handlers below share one pattern: they ignore their arguments and replay the
// recorded message. CWnd's map does not list them, so they run when a derived map names them or a
// derived handler calls its base. Such an override calls them to keep the normal behaviour.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnThemeChanged() { Default(); }
void CWnd::OnClipboardUpdate() { Default(); }
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnPrintClient(CDC*, UINT) { Default(); }

// --- pre-translation ---

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
    // The tooltip only watches the message; FALSE leaves it to be translated and dispatched as
    // usual.
    FilterToolTipMessage(pMsg);
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // Climbs from the target window through its parents until an object consumes the message. The
    // stop window is tested after its own turn, so it still takes part; NULL lets the walk run to
    // the top.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
    UINT m = lpMsg->message;
    if ((m < WM_KEYFIRST || m > WM_KEYLAST) && (m < WM_MOUSEFIRST || m > WM_MOUSELAST)) return FALSE;
    // Only keyboard and mouse messages get here. IsDialogMessageW may dispatch the message itself,
    // so after TRUE it must not be dispatched again.
    return IsDialogMessage(lpMsg);
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageW(m_hWnd, lpMsg); }

// --- command updates of the children ---

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    CWnd wndTemp;  // stands for each child without entering the maps
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        state.m_pOther = &wndTemp;
        // Each child's update is offered in three steps, ending at the first taker: the child's
        // own reflected handler, this window's map under the child's ID, and finally pTarget
        // through DoUpdate.
        CWnd* pChild = FromHandlePermanent(hWndChild);
        if (pChild &&
            pChild->CCmdTarget::OnCmdMsg(0, (int)MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, NULL))
            continue;
        if (CCmdTarget::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL)) continue;
        // A fresh copy for each child, because the tests below may withdraw it for this child
        // alone.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            // Only push buttons lose their enabled state for want of a handler.
            if ((::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
                bDisable = FALSE;
            } else {
                // The low four bits hold the button type: 0x50010003 gives 3, BS_AUTOCHECKBOX.
                // Buttons that switch themselves work without a handler and so stay enabled.
                UINT nStyle = (UINT)(::GetWindowLongW(hWndChild, GWL_STYLE) & 0x0F);
                if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX ||
                    nStyle == BS_AUTORADIOBUTTON)
                    bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
    // With no handle the destructor returns at its first test; the child windows were only
    // borrowed.
    wndTemp.m_hWnd = NULL;
}

// --- modal loop ---

static MSG* CurrentThreadMsg() {
    // The loop has to look where AfxPumpMessage stores its message, which is the thread object if
    // there is one and the thread state otherwise.
    CWinThread* pThread = AfxGetThread();
    return pThread ? &pThread->m_msgCur : &AfxGetWndState()->msgCur;
}

static BOOL IsIdleMessageOfThread(MSG* pMsg) {
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->IsIdleMessage(pMsg) : AfxIsIdleMessage(pMsg);
}

int CWnd::RunModalLoop(DWORD dwFlags) {
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    // Kept as locals because m_hWnd is cleared when the window is destroyed, and the loop must
    // still be able to ask whether the window exists.
    HWND hWndSelf = m_hWnd;
    HWND hWndParent = ::GetParent(hWndSelf);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // Temporary wrappers stay alive here: code running the dialog may hold them
    // (GetDlgItem pointers kept from OnInitDialog); only the thread's idle frees them.
    for (;;) {
        MSG* pMsg = CurrentThreadMsg();
        // Idle work runs only while the queue is empty, and bIdle starts as TRUE so that it
        // precedes the first message.
        while (bIdle && !::PeekMessageW(pMsg, NULL, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)hWndSelf);
            // The window asks for more idle time with a nonzero answer. Answers of 1, 1, 0 mean
            // counts 0, 1 and 2 are sent before idling ends; the parent's WM_ENTERIDLE goes out
            // only at count 0.
            if ((dwFlags & MLF_NOKICKIDLE) || !::SendMessageW(hWndSelf, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do {
            // Tested before pumping because idle work may have ended the loop, and the pump would
            // otherwise block waiting for another message.
            if (!::IsWindow(hWndSelf) || !ContinueModal()) goto ExitModal;
            if (!AfxPumpMessage()) {
                // WM_QUIT was taken from the queue by this inner loop, so it is posted again for
                // the loop outside. The result -1 stands for this case.
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            pMsg = CurrentThreadMsg();
            // Either of these messages shows a still hidden window at once, without waiting for
            // the queue to run dry.
            if (bShowIdle && (pMsg->message == 0x0118 || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The message just dispatched may have called EndModalLoop or destroyed the window.
            if (!::IsWindow(hWndSelf) || !ContinueModal()) goto ExitModal;
            // A message that counts for idling starts a new idle round from 0; others leave the
            // loop waiting quietly.
            if (IsIdleMessageOfThread(pMsg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(pMsg, NULL, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
    // Stored before the flag is cleared, so the loop returns this value once it notices. The
    // posted WM_NULL is needed because the pump may be asleep in an empty queue.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
    }
}

// --- thread-level helpers ---

CWinThread* AFXAPI AfxGetThread() {
    AfxWndState* st = AfxGetWndState();
    // A thread's own object comes first. The application object stands in only on the thread it
    // belongs to, so elsewhere the result can be NULL and callers must cope with that.
    if (st->pThread) return st->pThread;
    CWinApp* app = AfxGetApp();
    return app && app->m_nThreadID == ::GetCurrentThreadId() ? app : NULL;
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg) {
    CWinThread* pThread = AfxGetThread();
    if (pThread) return pThread->PreTranslateMessage(pMsg);
    // Without a thread object the walk has no stop window. Messages posted to the thread itself
    // have no window and are not pre-translated.
    return pMsg->hwnd ? CWnd::WalkPreTranslateTree(NULL, pMsg) : FALSE;
}

BOOL AFXAPI AfxPumpMessage() {
    CWinThread* pThread = AfxGetThread();
    if (pThread) return pThread->PumpMessage();
    MSG& msg = AfxGetWndState()->msgCur;
    if (!::GetMessageW(&msg, NULL, 0, 0)) return FALSE;
    // A WM_KICKIDLE taken from the queue is dropped, and a message that pre-translation consumed
    // is not dispatched a second time.
    if (msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

void AfxDeleteTempMaps() {
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
    AfxWndState* st = AfxGetWndState();
    std::vector<CWnd*> wnds;
    // The list is emptied before the deletes, so a destructor that retires another wrapper adds to
    // a fresh list and not to the one being walked. DestroyWindow has cleared the handles of these
    // objects, so their destructors leave windows alone.
    wnds.swap(st->retiredWnds);
    for (CWnd* p : wnds) delete p;
}

// Locks nest: each call needs its own AfxUnlockTempMaps before the wrappers can be freed that way.
void AFXAPI AfxLockTempMaps() { ++AfxGetWndState()->nTempMapLock; }

BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps) {
    AfxWndState* st = AfxGetWndState();
    // After two locks the first unlock leaves 1 and returns TRUE; the second reaches 0, frees the
    // wrappers if asked to and returns FALSE. A surplus unlock changes nothing.
    if (st->nTempMapLock > 0 && --st->nTempMapLock == 0 && bDeleteTemps) AfxDeleteTempMaps();
    return st->nTempMapLock != 0;
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    CWinApp* app = AfxGetApp();
    // The application object may override how messages are shown; the code below serves a process
    // without one and does not use the help ID.
    if (app) return app->DoMessageBox(lpszText, nType, nIDHelp);
    HWND hWndOwner = CWnd::GetSafeOwner_(NULL, NULL);
    return CWinApp::s_pfnMessageBox(hWndOwner, lpszText ? lpszText : L"", NULL, AfxDefaultMessageBoxIcon(nType));
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    std::wstring text;
    AfxLoadStringResource(nIDPrompt, text);
    // A help ID of -1 means the prompt's own ID is used: prompt 120 with -1 asks for help topic
    // 120, with 500 for topic 500.
    return AfxMessageBox(text.c_str(), nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}
