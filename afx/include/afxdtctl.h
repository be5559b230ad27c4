// The date and time picker (CDateTimeCtrl) and its data exchange with CTime,
// COleDateTime and text members. The layer has no month calendar class.
#pragma once

#include "afxcmn.h"
#include "afxdisp.h"

// A date or time field with an optional drop-down calendar. Handles messages: none
// of its own. Sends: DTN_DATETIMECHANGE, DTN_DROPDOWN, DTN_CLOSEUP, DTN_USERSTRING,
// DTN_WMKEYDOWN, DTN_FORMAT and DTN_FORMATQUERY (DTS_APPCANPARSE, callback fields).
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
    CWnd* GetMonthCalCtrl() const { return CWnd::FromHandle((HWND)SendMessage(DTM_GETMONTHCAL, 0, 0)); }
};

// Exchanges the control's time with the member; DDV_MinMaxDateTime sets the range
// (a null pointer for no limit) and leaves an initial value outside it alone.
AFX_CORE_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
AFX_CORE_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
AFX_CORE_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value);
AFX_CORE_API void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, CTime& refValue, const CTime* refMinRange,
                                            const CTime* refMaxRange);
AFX_CORE_API void AFXAPI DDV_MinMaxDateTime(CDataExchange* pDX, COleDateTime& refValue,
                                            const COleDateTime* refMinRange, const COleDateTime* refMaxRange);
