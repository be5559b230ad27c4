// Drives a modal dialog from the thread that runs it: a thread timer, whose ticks the
// dialog's own message loop dispatches, waits for the thread's enabled visible dialog
// and runs an action on it once. One driver at a time.
#pragma once

#include <windows.h>
#include <functional>

class ModalDriver {
public:
    typedef std::function<void(HWND hDlg)> Action;

    // The dialog is the first visible, enabled "#32770" window of the thread other than
    // hExcept.
    explicit ModalDriver(Action action, HWND hExcept = NULL) : m_action(std::move(action)), m_hExcept(hExcept) {
        s_current = this;
        m_timer = ::SetTimer(NULL, 0, USER_TIMER_MINIMUM, OnTick);
    }
    ~ModalDriver() {
        if (m_timer) ::KillTimer(NULL, m_timer);
        s_current = nullptr;
    }
    bool Ran() const { return m_ran; }
    HWND Dialog() const { return m_hDlg; }

    // Presses a button of the dialog the way a click does (the command comes from it).
    static void Click(HWND hDlg, int nID) {
        HWND hButton = ::GetDlgItem(hDlg, nID);
        ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)hButton);
    }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam) {
        ModalDriver* self = (ModalDriver*)lParam;
        wchar_t cls[16] = L"";
        ::GetClassNameW(hWnd, cls, 16);
        if (hWnd == self->m_hExcept || lstrcmpW(cls, L"#32770") || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
            return TRUE;
        self->m_hDlg = hWnd;
        return FALSE;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
        ModalDriver* self = s_current;
        if (!self || self->m_ran) return;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, (LPARAM)self);
        if (!self->m_hDlg) return;
        ::KillTimer(NULL, self->m_timer);
        self->m_timer = 0;
        self->m_ran = true;
        self->m_action(self->m_hDlg);
    }

    Action m_action;
    HWND m_hExcept;
    HWND m_hDlg = NULL;
    UINT_PTR m_timer = 0;
    bool m_ran = false;
    static inline ModalDriver* s_current = nullptr;
};
