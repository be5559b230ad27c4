// CDateTimeCtrl, CMonthCalCtrl and the data exchange with pickers and calendars. The
// exchange works on the control's handle, so a control needs no member to exchange.
#include "afxdtctl.h"
#include "afxwndimpl_.h"

// Wraps the date-time picker and the month calendar and exchanges their values with dialog
// members. A call on either class goes with its window handle to the templates below, which turn
// CTime, COleDateTime or SYSTEMTIME into the SYSTEMTIME the control messages carry, and back.
// Range calls share one pair of templates for both controls and differ in the message sent. Picker
// values keep their time of day, while calendar selections are cut to the date. In a data exchange
// the DDX function must come before its DDV function, because the latter works on the control
// recorded last.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

namespace {

// False means the value cannot be expressed as a SYSTEMTIME; the setters below then return FALSE
// and send the control nothing.
bool ToSystemTime(const CTime& time, SYSTEMTIME& st) { return time.GetAsSystemTime(st) != FALSE; }
bool ToSystemTime(const COleDateTime& time, SYSTEMTIME& st) { return time.GetAsSystemTime(st); }

// Hands back the raw answer: GDT_VALID when st was filled, GDT_NONE when the picker's check box is
// clear, GDT_ERROR on failure. The typed overloads below interpret it.
DWORD GetTimeOf(HWND hWnd, SYSTEMTIME& st) { return (DWORD)::SendMessageW(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st); }

DWORD GetTimeOf(HWND hWnd, CTime& timeDest) {
    SYSTEMTIME st = {};
    DWORD dwResult = GetTimeOf(hWnd, st);
    // CTime cannot express "no date", so with GDT_NONE or an error the destination keeps its old
    // value and the result alone tells the caller.
    if (dwResult == GDT_VALID) timeDest = CTime(st);
    return dwResult;
}

BOOL GetTimeOf(HWND hWnd, COleDateTime& timeDest) {
    SYSTEMTIME st = {};
    // An unchecked picker is a proper answer here: the date becomes null and the result is still
    // TRUE. An error marks the date invalid and gives FALSE, so a caller who needs a real date
    // must look at the status as well as the result.
    switch (GetTimeOf(hWnd, st)) {
    case GDT_VALID: timeDest = COleDateTime(st); return TRUE;
    case GDT_NONE: timeDest.SetStatus(COleDateTime::null); return TRUE;
    default: timeDest.SetStatus(COleDateTime::invalid); return FALSE;
    }
}

// The time is ignored with GDT_NONE, but some versions of the control refuse a null one.
BOOL SetNoTime(HWND hWnd) {
    SYSTEMTIME ignored = {};
    // Clears the check box, which a picker has only with the DTS_SHOWNONE style; without that
    // style the control refuses GDT_NONE and this returns FALSE.
    return (BOOL)::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_NONE, (LPARAM)&ignored);
}

// The general path, taken directly by CTime. COleDateTime has an overload of its own below, which
// deals with null first and then comes back here.
template <class T>
BOOL SetTimeOf(HWND hWnd, const T& time) {
    SYSTEMTIME st;
    if (!ToSystemTime(time, st)) return FALSE;
    return (BOOL)::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

BOOL SetTimeOf(HWND hWnd, const COleDateTime& time) {
    // A null date has no SYSTEMTIME form, so it must be caught before the conversion; otherwise it
    // would not uncheck the picker.
    if (time.GetStatus() == COleDateTime::null) return SetNoTime(hWnd);
    // The explicit template argument picks the template. A plain call would prefer this very
    // overload and recurse without end.
    return SetTimeOf<COleDateTime>(hWnd, time);
}

// A limit that is absent (or a null date) is not set.
bool IsLimit(const CTime* p) { return p != NULL; }
// A null COleDateTime counts as no limit, just like a null pointer, so callers can pass a date
// member that has not been given a value.
bool IsLimit(const COleDateTime* p) { return p && p->GetStatus() != COleDateTime::null; }

bool IsLimit(const SYSTEMTIME* p) { return p != NULL; }
// Lets SYSTEMTIME callers use the same templates as the two date classes; a plain copy cannot
// fail.
bool ToSystemTime(const SYSTEMTIME& time, SYSTEMTIME& st) {
    st = time;
    return true;
}

// Pickers and calendars take their limits alike: flags GDTR_MIN/GDTR_MAX and two times.
template <class T>
BOOL SetRangeOf(HWND hWnd, const T* pMinRange, const T* pMaxRange, UINT message = DTM_SETRANGE) {
    // A limit that is absent or fails to convert leaves its flag out, and the control reads just
    // the entries whose flag is set. With a minimum alone, flags is GDTR_MIN and the second entry
    // goes along unused.
    SYSTEMTIME limits[2] = {};
    WPARAM flags = 0;
    if (IsLimit(pMinRange) && ToSystemTime(*pMinRange, limits[0])) flags |= GDTR_MIN;
    if (IsLimit(pMaxRange) && ToSystemTime(*pMaxRange, limits[1])) flags |= GDTR_MAX;
    return (BOOL)::SendMessageW(hWnd, message, flags, (LPARAM)limits);
}

void NoLimit(CTime*) {}  // a CTime has no empty value: it keeps what it had
// A null status marks the missing limit, the same form that IsLimit reads as absent, so a range
// that was read can be passed back to SetRange.
void NoLimit(COleDateTime* p) { p->SetStatus(COleDateTime::null); }

// Without a limit the caller's SYSTEMTIME is left alone, so the returned flags have to be checked
// before it is used.
void NoLimit(SYSTEMTIME*) {}

template <class T>
DWORD GetRangeOf(HWND hWnd, T* pMinTime, T* pMaxTime, UINT message = DTM_GETRANGE) {
    // The two targets are handled alike by index: 0 is the minimum, 1 the maximum. If the control
    // answers GDTR_MAX alone, the first target goes to NoLimit and the second receives limits[1].
    SYSTEMTIME limits[2] = {};
    DWORD dwResult = (DWORD)::SendMessageW(hWnd, message, 0, (LPARAM)limits);
    T* targets[2] = {pMinTime, pMaxTime};
    const DWORD flags[2] = {GDTR_MIN, GDTR_MAX};
    for (int i = 0; i < 2; ++i) {
        // Either pointer may be null when the caller wants just one end of the range.
        if (!targets[i]) continue;
        if (dwResult & flags[i]) *targets[i] = T(limits[i]);
        else NoLimit(targets[i]);
    }
    return dwResult;
}

template <class T>
void ExchangeTime(CDataExchange* pDX, int nIDC, T& value) {
    // After an earlier failure the rest of the exchange passes through without touching controls
    // or members.
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // Results are dropped, so a picker without a time does not fail the exchange. On saving, an
    // unchecked picker makes a COleDateTime null but leaves a CTime member as it was.
    if (pDX->m_bSaveAndValidate) GetTimeOf(hWndCtrl, value);
    else SetTimeOf(hWndCtrl, value);
}

template <class T>
void SetRangeOfLastControl(CDataExchange* pDX, const T& value, const T* pMinRange, const T* pMaxRange,
                           UINT message = DTM_SETRANGE) {
    // The control comes from the preceding DDX call through m_hWndLastControl. Without one there
    // is nothing to limit, and the call does nothing.
    if (pDX->m_bFailed || !pDX->m_hWndLastControl) return;
    // An initial value outside the range is the program's mistake: the control keeps
    // it visible rather than having it silently moved into the range.
    if (!pDX->m_bSaveAndValidate &&
        ((IsLimit(pMinRange) && *pMinRange > value) || (IsLimit(pMaxRange) && *pMaxRange < value))) {
        TRACE(L"DDV_MinMaxDateTime: the initial value of control %d is out of range\n",
              ::GetDlgCtrlID(pDX->m_hWndLastControl));
        // Returns before SetRangeOf, because a control given a range moves a value outside it to
        // the nearest limit.
        return;
    }
    // Reached on saving too, where the value is not compared: the range is simply sent again. No
    // prompt or failure comes from here; the control itself holds the user to its limits.
    SetRangeOf(pDX->m_hWndLastControl, pMinRange, pMaxRange, message);
}

// --- the month calendar: dates only ---

// The calendar's times carry whatever the clock said; a selected day is the date alone.
SYSTEMTIME DateOnly(SYSTEMTIME st) {
    // Zeroing these four fields makes two readings of the same day equal: 14:35:20 on a day and
    // 09:00 on that day both become its midnight.
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    return st;
}

template <class T>
BOOL DateTo(const SYSTEMTIME& st, T& dest) {
    // The time of day goes before the conversion, so a CTime or COleDateTime result stands at
    // midnight.
    dest = T(DateOnly(st));
    return TRUE;
}
// For SYSTEMTIME overload resolution prefers this plain function to the template, so the
// pointer-based getters end here.
BOOL DateTo(const SYSTEMTIME& st, SYSTEMTIME& dest) {
    dest = DateOnly(st);
    return TRUE;
}

template <class T>
BOOL GetDate(HWND hWnd, UINT message, T& dest) {
    SYSTEMTIME st = {};
    // Serves both MCM_GETCURSEL and MCM_GETTODAY. A refused message leaves dest untouched;
    // MCM_GETCURSEL, for one, fails on a calendar with MCS_MULTISELECT.
    if (!::SendMessageW(hWnd, message, 0, (LPARAM)&st)) return FALSE;
    return DateTo(st, dest);
}

template <class T>
BOOL SetDate(HWND hWnd, UINT message, const T& date) {
    SYSTEMTIME st;
    if (!ToSystemTime(date, st)) return FALSE;
    st = DateOnly(st);
    // MCM_SETTODAY has no meaningful return value, so the result matters for MCM_SETCURSEL, and
    // SetToday ignores it.
    return (BOOL)::SendMessageW(hWnd, message, 0, (LPARAM)&st);
}

template <class T>
BOOL GetSelRangeOf(HWND hWnd, T& refMinRange, T& refMaxRange) {
    SYSTEMTIME range[2] = {};
    // The control answers this just for a calendar with MCS_MULTISELECT; otherwise both
    // destinations stay as they were.
    if (!::SendMessageW(hWnd, MCM_GETSELRANGE, 0, (LPARAM)range)) return FALSE;
    return DateTo(range[0], refMinRange) && DateTo(range[1], refMaxRange);
}

template <class T>
BOOL SetSelRangeOf(HWND hWnd, const T& pMinRange, const T& pMaxRange) {
    SYSTEMTIME range[2];
    // Both ends must convert before anything is sent, so a bad end does not leave half a selection
    // behind.
    if (!ToSystemTime(pMinRange, range[0]) || !ToSystemTime(pMaxRange, range[1])) return FALSE;
    range[0] = DateOnly(range[0]);
    range[1] = DateOnly(range[1]);
    return (BOOL)::SendMessageW(hWnd, MCM_SETSELRANGE, 0, (LPARAM)range);
}

template <class T>
int GetMonthRangeOf(HWND hWnd, T& refMinRange, T& refMaxRange, DWORD dwFlags) {
    SYSTEMTIME range[2] = {};
    // dwFlags chooses between the visible months in full (GMR_VISIBLE) and the leading and
    // trailing days shown as well (GMR_DAYSTATE). The message returns the number of months spanned
    // and fills both ends.
    int months = (int)::SendMessageW(hWnd, MCM_GETMONTHRANGE, dwFlags, (LPARAM)range);
    DateTo(range[0], refMinRange);
    DateTo(range[1], refMaxRange);
    return months;
}

template <class T>
void ExchangeDate(CDataExchange* pDX, int nIDC, T& value) {
    if (pDX->m_bFailed) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!hWndCtrl) return;
    // On saving, a calendar that refuses MCM_GETCURSEL leaves the member unchanged and does not
    // fail the exchange.
    if (pDX->m_bSaveAndValidate) GetDate(hWndCtrl, MCM_GETCURSEL, value);
    else SetDate(hWndCtrl, MCM_SETCURSEL, value);
}

}  // namespace

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The common controls library must have registered the picker's window class before a window
    // of that class can be created.
    AfxInitControlClass(ICC_DATE_CLASSES);
    return CWnd::Create(DATETIMEPICK_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

// The result is a GDT_ code, and GDT_VALID is zero: compare it, do not test it as a truth value.
// The COleDateTime overload below returns TRUE for success instead.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const { return GetTimeOf(m_hWnd, timeDest); }
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const { return GetTimeOf(m_hWnd, timeDest); }
BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew) {
    // A null pointer means "no time" and unchecks the picker, as the CTime overload does.
    return pTimeNew ? (BOOL)SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)pTimeNew) : SetNoTime(m_hWnd);
}
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) { return pTimeNew ? SetTimeOf(m_hWnd, *pTimeNew) : SetNoTime(m_hWnd); }
// Resolves to the COleDateTime overload of SetTimeOf, so a null date unchecks the picker.
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) { return SetTimeOf(m_hWnd, timeNew); }

// The result holds GDTR_MIN and GDTR_MAX for the limits that exist. An end without a limit leaves
// its CTime unchanged, while a COleDateTime becomes null.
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
        // Saves the text exactly as the picker displays it, so its form follows the control's
        // current format.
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
    // Has to follow DDX_DateTimeCtrl for the same control. On loading, the value is compared first
    // and the limits then go to the picker.
    SetRangeOfLastControl(pDX, refValue, refMinRange, refMaxRange);
}

void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, COleDateTime& refValue, const COleDateTime* refMinRange,
                               const COleDateTime* refMaxRange) {
    SetRangeOfLastControl(pDX, refValue, refMinRange, refMaxRange);
}

// --- CMonthCalCtrl ---

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const {
    // The drop-down calendar exists just while the picker is open, so fetch it when needed, for
    // instance while handling DTN_DROPDOWN, rather than keeping the pointer.
    return static_cast<CMonthCalCtrl*>(CWnd::FromHandle((HWND)SendMessage(DTM_GETMONTHCAL, 0, 0)));
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    AfxInitControlClass(ICC_DATE_CLASSES);
    return CWnd::Create(MONTHCAL_CLASSW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID) {
    // The size a calendar needs depends on its font and can be asked of the window only once it
    // exists. It therefore starts as a 1 by 1 pixel window at pt and SizeMinReq enlarges it in
    // place.
    if (!Create(dwStyle, CRect(pt.x, pt.y, pt.x + 1, pt.y + 1), pParentWnd, nID)) return FALSE;
    return SizeMinReq();
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL bRepaint) {
    CRect rect;
    if (!GetMinReqRect(&rect)) return FALSE;
    // SWP_NOMOVE makes the two zero coordinates below meaningless, so the calendar keeps its
    // position and only the size changes.
    UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), flags);
}

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld) {
    DWORD previous = (DWORD)SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    // The message answers with the former setting: the day in the low word (0 is Monday, 6 is
    // Sunday) and in the high word whether it differed from the locale's. An answer of 0x00010006
    // stores 6 and returns TRUE, so the result describes the old state, not success.
    if (lpnOld) *lpnOld = (int)LOWORD(previous);
    return HIWORD(previous) != 0;
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const {
    DWORD value = (DWORD)SendMessage(MCM_GETFIRSTDAYOFWEEK, 0, 0);
    // The high word is nonzero when the first day was set by the program rather than taken from
    // the locale.
    if (pbLocal) *pbLocal = HIWORD(value) != 0;
    return (int)LOWORD(value);
}

BOOL CMonthCalCtrl::GetToday(CTime& refTime) const { return GetDate(m_hWnd, MCM_GETTODAY, refTime); }
BOOL CMonthCalCtrl::GetToday(COleDateTime& refTime) const { return GetDate(m_hWnd, MCM_GETTODAY, refTime); }
// pDateTime is dereferenced at once, so unlike in SetToday it must not be null.
BOOL CMonthCalCtrl::GetToday(LPSYSTEMTIME pDateTime) const { return GetDate(m_hWnd, MCM_GETTODAY, *pDateTime); }
void CMonthCalCtrl::SetToday(const CTime* pDateTime) {
    // Once set, "today" stays fixed at this date instead of following the system clock, until a
    // null pointer releases it.
    if (pDateTime) SetDate(m_hWnd, MCM_SETTODAY, *pDateTime);
    else SendMessage(MCM_SETTODAY, 0, 0);  // back to the system's date
}
void CMonthCalCtrl::SetToday(const COleDateTime& refDateTime) { SetDate(m_hWnd, MCM_SETTODAY, refDateTime); }
void CMonthCalCtrl::SetToday(const LPSYSTEMTIME pDateTime) {
    if (pDateTime) SetDate(m_hWnd, MCM_SETTODAY, *pDateTime);
    else SendMessage(MCM_SETTODAY, 0, 0);
}

BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const { return GetDate(m_hWnd, MCM_GETCURSEL, refDateTime); }
BOOL CMonthCalCtrl::GetCurSel(COleDateTime& refDateTime) const { return GetDate(m_hWnd, MCM_GETCURSEL, refDateTime); }
BOOL CMonthCalCtrl::GetCurSel(LPSYSTEMTIME pDateTime) const { return GetDate(m_hWnd, MCM_GETCURSEL, *pDateTime); }
BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime) { return SetDate(m_hWnd, MCM_SETCURSEL, refDateTime); }
BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& refDateTime) { return SetDate(m_hWnd, MCM_SETCURSEL, refDateTime); }
// There is no null form for a selection: the pointer must be valid, and the time of day is dropped
// from a copy, not from the caller's structure.
BOOL CMonthCalCtrl::SetCurSel(const LPSYSTEMTIME pDateTime) { return SetDate(m_hWnd, MCM_SETCURSEL, *pDateTime); }

DWORD CMonthCalCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const {
    return GetRangeOf(m_hWnd, pMinRange, pMaxRange, MCM_GETRANGE);
}
DWORD CMonthCalCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const {
    return GetRangeOf(m_hWnd, pMinRange, pMaxRange, MCM_GETRANGE);
}
DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const {
    return GetRangeOf(m_hWnd, pMinRange, pMaxRange, MCM_GETRANGE);
}
BOOL CMonthCalCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange) {
    return SetRangeOf(m_hWnd, pMinRange, pMaxRange, MCM_SETRANGE);
}
BOOL CMonthCalCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange) {
    return SetRangeOf(m_hWnd, pMinRange, pMaxRange, MCM_SETRANGE);
}
BOOL CMonthCalCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange) {
    // The same template as for pickers, with the calendar's own message; a null pointer leaves
    // that end out.
    return SetRangeOf<SYSTEMTIME>(m_hWnd, pMinRange, pMaxRange, MCM_SETRANGE);
}

BOOL CMonthCalCtrl::GetSelRange(CTime& refMinRange, CTime& refMaxRange) const {
    return GetSelRangeOf(m_hWnd, refMinRange, refMaxRange);
}
BOOL CMonthCalCtrl::GetSelRange(COleDateTime& refMinRange, COleDateTime& refMaxRange) const {
    return GetSelRangeOf(m_hWnd, refMinRange, refMaxRange);
}
BOOL CMonthCalCtrl::GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const {
    return GetSelRangeOf(m_hWnd, *pMinRange, *pMaxRange);
}
BOOL CMonthCalCtrl::SetSelRange(const CTime& pMinRange, const CTime& pMaxRange) {
    // The control refuses the range when it covers more days than its maximum selection count
    // allows, and the result is then FALSE.
    return SetSelRangeOf(m_hWnd, pMinRange, pMaxRange);
}
BOOL CMonthCalCtrl::SetSelRange(const COleDateTime& pMinRange, const COleDateTime& pMaxRange) {
    return SetSelRangeOf(m_hWnd, pMinRange, pMaxRange);
}
BOOL CMonthCalCtrl::SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange) {
    return SetSelRangeOf(m_hWnd, *pMinRange, *pMaxRange);
}

int CMonthCalCtrl::GetMonthRange(CTime& refMinRange, CTime& refMaxRange, DWORD dwFlags) const {
    return GetMonthRangeOf(m_hWnd, refMinRange, refMaxRange, dwFlags);
}
int CMonthCalCtrl::GetMonthRange(COleDateTime& refMinRange, COleDateTime& refMaxRange, DWORD dwFlags) const {
    return GetMonthRangeOf(m_hWnd, refMinRange, refMaxRange, dwFlags);
}
int CMonthCalCtrl::GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange, DWORD dwFlags) const {
    return GetMonthRangeOf(m_hWnd, *pMinRange, *pMaxRange, dwFlags);
}

void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value) { ExchangeDate(pDX, nIDC, value); }
void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) { ExchangeDate(pDX, nIDC, value); }

void AFXAPI DDV_MinMaxMonth(CDataExchange* pDX, CTime& refValue, const CTime* refMinRange, const CTime* refMaxRange) {
    // Shares the picker's check and needs DDX_MonthCalCtrl before it; only the message differs.
    SetRangeOfLastControl(pDX, refValue, refMinRange, refMaxRange, MCM_SETRANGE);
}
void AFXAPI DDV_MinMaxMonth(CDataExchange* pDX, COleDateTime& refValue, const COleDateTime* refMinRange,
                            const COleDateTime* refMaxRange) {
    SetRangeOfLastControl(pDX, refValue, refMinRange, refMaxRange, MCM_SETRANGE);
}
