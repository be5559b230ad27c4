// The date and time picker (CDateTimeCtrl) and its data exchange with CTime,
// COleDateTime and text members. The layer has no month calendar class.
#pragma once

#include "afxcmn.h"
#include "afxdisp.h"

// A date or time field with an optional drop-down calendar. Handles messages: none
// of its own. Sends: DTN_DATETIMECHANGE, DTN_DROPDOWN, DTN_CLOSEUP, DTN_USERSTRING,
// DTN_WMKEYDOWN, DTN_FORMAT and DTN_FORMATQUERY (DTS_APPCANPARSE, callback fields).
class CMonthCalCtrl;

class AFX_CORE_API CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID with the time, GDT_NONE when a DTS_SHOWNONE control is unchecked,
    // GDT_ERROR otherwise; timeDest changes only for GDT_VALID.
    DWORD GetTime(CTime& timeDest) const;
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const {
        return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
    }
    // An unchecked DTS_SHOWNONE control gives a null date (still TRUE); an error
    // an invalid one and FALSE.
    BOOL GetTime(COleDateTime& timeDest) const;
    // A null pointer (or a null COleDateTime) unchecks a DTS_SHOWNONE control.
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const CTime& timeNew) { return SetTime(&timeNew); }
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(LPSYSTEMTIME pTimeNew = NULL);

    // Which limits are set (GDTR_MIN, GDTR_MAX); the pointers may be null.
    DWORD GetRange(CTime* pMinTime, CTime* pMaxTime) const;
    DWORD GetRange(COleDateTime* pMinTime, COleDateTime* pMaxTime) const;
    // A null pointer removes that limit.
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);

    // A picture such as "dd MMM yyyy" or "HH':'mm"; NULL restores the style's format.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMATW, 0, (LPARAM)pstrFormat); }
    // iColor: MCSC_BACKGROUND, MCSC_TEXT, MCSC_TITLEBK, MCSC_TITLETEXT, MCSC_MONTHBK, MCSC_TRAILINGTEXT.
    COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)SendMessage(DTM_GETMCCOLOR, iColor, 0); }
    COLORREF SetMonthCalColor(int iColor, COLORREF ref) { return (COLORREF)SendMessage(DTM_SETMCCOLOR, iColor, ref); }
    CFont* GetMonthCalFont() const { return CFont::FromHandle((HFONT)SendMessage(DTM_GETMCFONT, 0, 0)); }
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE) { SendMessage(DTM_SETMCFONT, (WPARAM)hFont, bRedraw); }
    // The calendar window while it is dropped down (a temporary wrapper), else NULL.
    CMonthCalCtrl* GetMonthCalCtrl() const;
};

// A month calendar. Its selections are dates: the time of day reads as midnight.
// MCS_MULTISELECT calendars select a range (GetSelRange, SetSelRange), others a day.
class AFX_CORE_API CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // At pt, sized to show one whole month.
    virtual BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID);

    BOOL GetMinReqRect(RECT* pRect) const { return (BOOL)SendMessage(MCM_GETMINREQRECT, 0, (LPARAM)pRect); }
    BOOL SizeMinReq(BOOL bRepaint = TRUE);
    int GetMonthDelta() const { return (int)SendMessage(MCM_GETMONTHDELTA, 0, 0); }
    int SetMonthDelta(int iDelta) { return (int)SendMessage(MCM_SETMONTHDELTA, iDelta, 0); }
    // Days are 0 (Monday) to 6. *pbLocal, and the result of SetFirstDayOfWeek for the
    // day before, are TRUE when the day differs from the locale's first day.
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = NULL);
    int GetFirstDayOfWeek(BOOL* pbLocal = NULL) const;
    // nRegion: MCSC_BACKGROUND, MCSC_TEXT, MCSC_TITLEBK, MCSC_TITLETEXT, MCSC_MONTHBK, MCSC_TRAILINGTEXT.
    COLORREF GetColor(int nRegion) const { return (COLORREF)SendMessage(MCM_GETCOLOR, nRegion, 0); }
    COLORREF SetColor(int nRegion, COLORREF ref) { return (COLORREF)SendMessage(MCM_SETCOLOR, nRegion, ref); }
    int GetMaxSelCount() const { return (int)SendMessage(MCM_GETMAXSELCOUNT, 0, 0); }
    BOOL SetMaxSelCount(int nMax) { return (BOOL)SendMessage(MCM_SETMAXSELCOUNT, nMax, 0); }
    DWORD GetMaxTodayWidth() const { return (DWORD)SendMessage(MCM_GETMAXTODAYWIDTH, 0, 0); }
    BOOL SetDayState(int nMonths, LPMONTHDAYSTATE pStates) {
        return (BOOL)SendMessage(MCM_SETDAYSTATE, nMonths, (LPARAM)pStates);
    }
    DWORD HitTest(PMCHITTESTINFO pMCHitTest) { return (DWORD)SendMessage(MCM_HITTEST, 0, (LPARAM)pMCHitTest); }

    BOOL GetToday(CTime& refTime) const;
    BOOL GetToday(COleDateTime& refTime) const;
    BOOL GetToday(LPSYSTEMTIME pDateTime) const;
    // A null pointer goes back to the system's date.
    void SetToday(const CTime* pDateTime);
    void SetToday(const COleDateTime& refDateTime);
    void SetToday(const LPSYSTEMTIME pDateTime);

    BOOL GetCurSel(CTime& refDateTime) const;
    BOOL GetCurSel(COleDateTime& refDateTime) const;
    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const;
    BOOL SetCurSel(const CTime& refDateTime);
    BOOL SetCurSel(const COleDateTime& refDateTime);
    BOOL SetCurSel(const LPSYSTEMTIME pDateTime);

    // Which limits are set (GDTR_MIN, GDTR_MAX); a null pointer removes or skips a limit.
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);

    BOOL GetSelRange(CTime& refMinRange, CTime& refMaxRange) const;
    BOOL GetSelRange(COleDateTime& refMinRange, COleDateTime& refMaxRange) const;
    BOOL GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    BOOL SetSelRange(const CTime& pMinRange, const CTime& pMaxRange);
    BOOL SetSelRange(const COleDateTime& pMinRange, const COleDateTime& pMaxRange);
    BOOL SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);

    // The first and last days shown (GMR_DAYSTATE: with the partial months, GMR_VISIBLE:
    // whole months only); returns the number of months.
    int GetMonthRange(CTime& refMinRange, CTime& refMaxRange, DWORD dwFlags) const;
    int GetMonthRange(COleDateTime& refMinRange, COleDateTime& refMaxRange, DWORD dwFlags) const;
    int GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange, DWORD dwFlags) const;
};

AFX_CORE_API void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value);
AFX_CORE_API void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
AFX_CORE_API void AFXAPI DDV_MinMaxMonth(CDataExchange* pDX, CTime& refValue, const CTime* refMinRange,
                                         const CTime* refMaxRange);
AFX_CORE_API void AFXAPI DDV_MinMaxMonth(CDataExchange* pDX, COleDateTime& refValue,
                                         const COleDateTime* refMinRange, const COleDateTime* refMaxRange);

// Exchanges the control's time with the member; DDV_MinMaxDateTime sets the range
// (a null pointer for no limit) and leaves an initial value outside it alone.
AFX_CORE_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
AFX_CORE_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
AFX_CORE_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value);
AFX_CORE_API void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, CTime& refValue, const CTime* refMinRange,
                                            const CTime* refMaxRange);
AFX_CORE_API void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, COleDateTime& refValue,
                                            const COleDateTime* refMinRange, const COleDateTime* refMaxRange);
