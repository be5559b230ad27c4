// CDateTimeCtrl and the data exchange with date and time pickers. The exchange works
// on the control's handle, so a picker needs no CDateTimeCtrl member to exchange.
#include "afxdtctl.h"
#include "afxwndimpl_.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

bool ToSystemTime(const CTime& time, SYSTEMTIME& st) { return time.GetAsSystemTime(st) != FALSE; }
bool ToSystemTime(const COleDateTime& time, SYSTEMTIME& st) { return time.GetAsSystemTime(st); }

DWORD GetTimeOf(HWND hWnd, SYSTEMTIME& st) { return (DWORD)::SendMessageW(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st); }

DWORD GetTimeOf(HWND hWnd, CTime& timeDest) {
    SYSTEMTIME st = {};
    DWORD dwResult = GetTimeOf(hWnd, st);
    if (dwResult == GDT_VALID) timeDest = CTime(st);
    return dwResult;
}

BOOL GetTimeOf(HWND hWnd, COleDateTime& timeDest) {
    SYSTEMTIME st = {};
    switch (GetTimeOf(hWnd, st)) {
    case GDT_VALID: timeDest = COleDateTime(st); return TRUE;
    case GDT_NONE: timeDest.SetStatus(COleDateTime::null); return TRUE;
    default: timeDest.SetStatus(COleDateTime::invalid); return FALSE;
    }
}

// The time is ignored with GDT_NONE, but some versions of the control refuse a null one.
BOOL SetNoTime(HWND hWnd) {
    SYSTEMTIME ignored = {};
    return (BOOL)::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_NONE, (LPARAM)&ignored);
}

template <class T>
BOOL SetTimeOf(HWND hWnd, const T& time) {
    SYSTEMTIME st;
    if (!ToSystemTime(time, st)) return FALSE;
    return (BOOL)::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

BOOL SetTimeOf(HWND hWnd, const COleDateTime& time) {
    if (time.GetStatus() == COleDateTime::null) return SetNoTime(hWnd);
    return SetTimeOf<COleDateTime>(hWnd, time);
}

// A limit that is absent (or a null date) is not set.
bool IsLimit(const CTime* p) { return p != NULL; }
bool IsLimit(const COleDateTime* p) { return p && p->GetStatus() != COleDateTime::null; }

template <class T>
BOOL SetRangeOf(HWND hWnd, const T* pMinRange, const T* pMaxRange) {
    SYSTEMTIME limits[2] = {};
    WPARAM flags = 0;
    if (IsLimit(pMinRange) && ToSystemTime(*pMinRange, limits[0])) flags |= GDTR_MIN;
    if (IsLimit(pMaxRange) && ToSystemTime(*pMaxRange, limits[1])) flags |= GDTR_MAX;
    return (BOOL)::SendMessageW(hWnd, DTM_SETRANGE, flags, (LPARAM)limits);
}

void NoLimit(CTime*) {}  // a CTime has no empty value: it keeps what it had
void NoLimit(COleDateTime* p) { p->SetStatus(COleDateTime::null); }

template <class T>
DWORD GetRangeOf(HWND hWnd, T* pMinTime, T* pMaxTime) {
    SYSTEMTIME limits[2] = {};
    DWORD dwResult = (DWORD)::SendMessageW(hWnd, DTM_GETRANGE, 0, (LPARAM)limits);
    T* targets[2] = {pMinTime, pMaxTime};
    const DWORD flags[2] = {GDTR_MIN, GDTR_MAX};
    for (int i = 0; i < 2; ++i) {
        if (!targets[i]) continue;
        if (dwResult & flags[i]) *targets[i] = T(limits[i]);
        else NoLimit(targets[i]);
    }
    return dwResult;
}

template <class T>
void ExchangeTime(CDataExchange* pDX, int nIDC, T& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    if (pDX->m_bSaveAndValidate) GetTimeOf(hWndCtrl, value);
    else SetTimeOf(hWndCtrl, value);
}

template <class T>
void SetRangeOfLastControl(CDataExchange* pDX, const T& value, const T* pMinRange, const T* pMaxRange) {
    if (pDX->m_bFailed || !pDX->m_hWndLastControl) return;
    // An initial value outside the range is the program's mistake: the control keeps
    // it visible rather than having it silently moved into the range.
    if (!pDX->m_bSaveAndValidate &&
        ((IsLimit(pMinRange) && *pMinRange > value) || (IsLimit(pMaxRange) && *pMaxRange < value))) {
        TRACE(L"DDV_MinMaxDateTime: the initial value of control %d is out of range\n",
              ::GetDlgCtrlID(pDX->m_hWndLastControl));
        return;
    }
    SetRangeOf(pDX->m_hWndLastControl, pMinRange, pMaxRange);
}

}  // namespace

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_DATE_CLASSES);
    return CWnd::Create(DATETIMEPICK_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const { return GetTimeOf(m_hWnd, timeDest); }
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const { return GetTimeOf(m_hWnd, timeDest); }
BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew) {
    return pTimeNew ? (BOOL)SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)pTimeNew) : SetNoTime(m_hWnd);
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) { return pTimeNew ? SetTimeOf(m_hWnd, *pTimeNew) : SetNoTime(m_hWnd); }
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) { return SetTimeOf(m_hWnd, timeNew); }

DWORD CDateTimeCtrl::GetRange(CTime* pMinTime, CTime* pMaxTime) const { return GetRangeOf(m_hWnd, pMinTime, pMaxTime); }
DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinTime, COleDateTime* pMaxTime) const {
    return GetRangeOf(m_hWnd, pMinTime, pMaxTime);
}
BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange) {
    return SetRangeOf(m_hWnd, pMinRange, pMaxRange);
}
BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange) {
    return SetRangeOf(m_hWnd, pMinRange, pMaxRange);
}

// --- data exchange ---

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) { ExchangeTime(pDX, nIDC, value); }
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) { ExchangeTime(pDX, nIDC, value); }

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    CWnd* pWnd = CWnd::FromHandle(hWndCtrl);
    if (pDX->m_bSaveAndValidate) {
        pWnd->GetWindowText(value);
        return;
    }
    // The picker shows a time, not any text: the text is read as a date and time,
    // and an empty one unchecks a DTS_SHOWNONE picker. Other text changes nothing.
    COleDateTime time;
    if (value.IsEmpty()) SetNoTime(hWndCtrl);
    else if (time.ParseDateTime(value)) SetTimeOf(hWndCtrl, time);
}

void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, CTime& refValue, const CTime* refMinRange,
                               const CTime* refMaxRange) {
    SetRangeOfLastControl(pDX, refValue, refMinRange, refMaxRange);
}

void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, COleDateTime& refValue, const COleDateTime* refMinRange,
                               const COleDateTime* refMaxRange) {
    SetRangeOfLastControl(pDX, refValue, refMinRange, refMaxRange);
}
