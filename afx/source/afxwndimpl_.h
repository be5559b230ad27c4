// Inside the window layer: the per-thread handle maps that tie handles to their
// C++ wrappers, and the state of the message being dispatched on this thread.
#pragma once

#include "afxwin.h"
#include <unordered_map>
#include <vector>

// True when p is null. Member functions that promise to work on a null object
// (GetSafeHwnd and friends) test their own this through it: the barrier keeps
// the compiler from assuming that this can never be null.
inline bool AfxIsNullObject(const void* p) {
    uintptr_t v = reinterpret_cast<uintptr_t>(p);
    __asm__("" : "+r"(v));
    return v == 0;
}

// Registers the common-control classes of the ICC_ flags; the wrappers call it
// before creating their control.
void AfxInitControlClass(DWORD icc);

// Handle -> wrapper, for wrappers that keep their handle in TObject::*Handle.
// Permanent wrappers belong to their owners; temporary ones are made on demand for
// foreign handles and deleted by DeleteTemp. The MFC operations of every wrapper
// class (FromHandle, FromHandlePermanent, Attach, Detach, DeleteTempMap) are the
// members of the same names below.
template <class TObject, class THandle, THandle TObject::*Handle>
class AfxHandleMap {
public:
    // The wrapper of h, a temporary one made the first time; null for a null handle.
    TObject* FromHandle(THandle h) {
        if (!h) return nullptr;
        return FromHandle(h, [](THandle handle) {
            TObject* p = new TObject;
            p->*Handle = handle;
            return p;
        });
    }
    TObject* FromHandlePermanent(THandle h) const { return h ? LookupPermanent(h) : nullptr; }
    // Gives the empty wrapper the handle; a handle several wrappers share (a stock
    // object, a class DC) stays mapped to the first of them.
    BOOL Attach(TObject* p, THandle h) {
        if (!h || p->*Handle) return FALSE;
        p->*Handle = h;
        AttachFirst(h, p);
        return TRUE;
    }
    // Takes the handle back out of the wrapper.
    THandle Detach(TObject* p) {
        THandle h = p->*Handle;
        if (h) RemovePermanent(h, p);
        p->*Handle = nullptr;
        return h;
    }
    // Deletes the temporary wrappers, which leave their handles alone.
    void DeleteTemp() {
        DeleteTemp([](TObject* p) { p->*Handle = nullptr; });
    }

    TObject* LookupPermanent(THandle h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    TObject* LookupTemporary(THandle h) const {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second;
    }
    void SetPermanent(THandle h, TObject* p) { m_permanent[h] = p; }
    void RemovePermanent(THandle h, TObject* p) {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p) m_permanent.erase(it);
    }
    void SetTemporary(THandle h, TObject* p) { m_temporary[h] = p; }
    // The wrapper of h: its permanent one, else a temporary one, made by make(h) the
    // first time it is asked for.
    template <class Make>
    TObject* FromHandle(THandle h, Make make) {
        if (TObject* p = LookupPermanent(h)) return p;
        if (TObject* p = LookupTemporary(h)) return p;
        TObject* p = make(h);
        SetTemporary(h, p);
        return p;
    }
    // Makes p the permanent wrapper of h unless h has one: a shared handle (a stock
    // object, say) keeps its first wrapper.
    void AttachFirst(THandle h, TObject* p) {
        if (!LookupPermanent(h)) SetPermanent(h, p);
    }
    // Takes the temporary wrapper out without deleting it.
    TObject* TakeTemporary(THandle h) {
        auto it = m_temporary.find(h);
        if (it == m_temporary.end()) return nullptr;
        TObject* p = it->second;
        m_temporary.erase(it);
        return p;
    }
    // Deletes every temporary wrapper; clear() empties its handle first so that
    // the destructor leaves the system object alone.
    template <class Clear>
    void DeleteTemp(Clear clear) {
        std::unordered_map<THandle, TObject*> doomed;
        doomed.swap(m_temporary);
        for (auto& kv : doomed) {
            clear(kv.second);
            delete kv.second;
        }
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<THandle, TObject*> m_permanent;
    std::unordered_map<THandle, TObject*> m_temporary;
};

// Everything the layer keeps per thread.
struct AfxWndState : _AFX_THREAD_STATE {
    AfxHandleMap<CWnd, HWND, &CWnd::m_hWnd> wndMap;
    AfxHandleMap<CDC, HDC, &CDC::m_hDC> dcMap;
    AfxHandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject> gdiMap;  // permanent wrappers; temporary ones below
    AfxHandleMap<CMenu, HMENU, &CMenu::m_hMenu> menuMap;
    AfxHandleMap<CImageList, HIMAGELIST, &CImageList::m_hImageList> imageListMap;
    // Temporary GDI wrappers, one map per kind of object (OBJ_PEN ... OBJ_COLORSPACE):
    // a handle value that comes back as another kind gets a wrapper of its own class
    // while a caller may still hold the old one.
    std::unordered_map<HGDIOBJ, CGdiObject*> gdiTemp[16];
    // Temporary CWnds whose window was destroyed through them (same reason).
    std::vector<CWnd*> retiredWnds;

    CWnd* pWndInit = nullptr;      // the window whose creation the hook waits for
    HHOOK hHookCbt = nullptr;
    MSG lastSentMsg = {};          // the message being dispatched (for Default)
    int nDispatchDepth = 0;        // window procedures of the layer on the stack
    HWND hLockoutNotifyWindow = nullptr;  // control notifications ignored (UpdateData)
    int nTempMapLock = 0;
    MSG msgCur = {};               // the modal loop's message when there is no thread object
    CWinThread* pThread = nullptr; // the thread object running here, if any

    // Tool tips of windows that enabled them: one tool-tip control per thread.
    CToolTipCtrl* pToolTip = nullptr;
    CWnd* pLastHit = nullptr;
    int nLastHit = -1;
    TOOLINFOW lastInfo = {};
    bool bHasLastInfo = false;
};

AfxWndState* AfxGetWndState();
// Frees what the layer kept for the calling thread (its temporary wrappers, its hook);
// the thread's next use of the layer starts afresh.
void AfxTermThreadState();
// Tells the user what escaped a message handler and returns the message's result.
LRESULT AfxReportWndProcException(CException* e, const MSG* pMsg);

inline HWND AfxSafeHwnd(const CWnd* p) { return p ? p->m_hWnd : NULL; }

// The height of a line of text in the window's font, or in the stock font nFallback
// (SYSTEM_FONT, DEFAULT_GUI_FONT) that the control draws with when it was given none.
int AfxTextHeightOf(HWND hWnd, int nFallback);

// An owner-drawn control's reflected WM_DRAWITEM goes to its DrawItem (answered TRUE);
// every other reflected message to the window's own handling.
template <class Control>
BOOL AfxReflectDrawItem(Control* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return control->CWnd::OnChildNotify(message, wParam, lParam, pResult);
    control->DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult) *pResult = TRUE;
    return TRUE;
}

void AfxHookWindowCreate(CWnd* pWnd);
BOOL AfxUnhookWindowCreate();

// Dispatch through the layer's window procedure, keeping the current message.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Deletes the temporary wrappers of this thread unless they are locked.
void AfxDeleteTempMaps();
// Whether a message restarts idle work: mouse moves to the same place and the
// caret's blink do not.
BOOL AfxIsIdleMessage(const MSG* pMsg);
