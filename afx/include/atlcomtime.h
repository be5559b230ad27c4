// Automation dates of the base layer: COleDateTime, an instant as a DATE (days since
// 30 December 1899, the time of day as the fraction) with a status, and COleDateTimeSpan.
#pragma once

#include "afxtime_.h"
#include <oleauto.h>

struct tagDBTIMESTAMP;  // oledb.h's DBTIMESTAMP, for the hosts that include it

// The value of a field that a COleDateTime without a valid date cannot give.
#define AFX_OLE_DATETIME_ERROR (-1)
#define AFX_OLE_DATETIME_HALFSECOND (1.0 / (2.0 * (60.0 * 60.0 * 24.0)))

class COleDateTime;

// A signed distance in days (the fraction is the part of a day) with a status.
class AFX_CORE_API COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) { CheckRange(); }
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    // The span rounded to whole seconds; the totals are whole units toward zero, the
    // parts the remainders (GetHours 0..23 and so on, negative for a negative span).
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    operator double() const { return m_span; }
    COleDateTimeSpan& operator=(double dblSpanSrc) {
        m_span = dblSpanSrc;
        m_status = valid;
        CheckRange();
        return *this;
    }

    // A null or invalid operand makes the result invalid or null, invalid first.
    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-() const { return Combine(-m_span, *this); }
    COleDateTimeSpan operator*(double dFactor) const { return Combine(m_span * dFactor, *this); }
    COleDateTimeSpan operator/(double dFactor) const { return Combine(m_span / dFactor, *this); }
    COleDateTimeSpan& operator*=(double dFactor) { return *this = *this * dFactor; }
    COleDateTimeSpan& operator/=(double dFactor) { return *this = *this / dFactor; }

    bool operator==(const COleDateTimeSpan& dateSpan) const {
        return m_status == dateSpan.m_status && m_span == dateSpan.m_span;
    }
    bool operator!=(const COleDateTimeSpan& dateSpan) const { return !(*this == dateSpan); }
    bool operator<(const COleDateTimeSpan& dateSpan) const { return m_span < dateSpan.m_span; }
    bool operator>(const COleDateTimeSpan& dateSpan) const { return m_span > dateSpan.m_span; }
    bool operator<=(const COleDateTimeSpan& dateSpan) const { return m_span <= dateSpan.m_span; }
    bool operator>=(const COleDateTimeSpan& dateSpan) const { return m_span >= dateSpan.m_span; }

    // %D total days, %H hours, %M minutes, %S seconds, %% a percent sign (as
    // CTimeSpan::Format). Empty for a null span, "Invalid DateTimeSpan" for an invalid one.
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nID) const;

    double m_span;
    DateTimeSpanStatus m_status;

private:
    friend class COleDateTime;
    // The span rounded to whole seconds.
    LONGLONG TotalSeconds() const;
    void CheckRange();
    // A span of the value whose status is the worse of the operands' (invalid, then null).
    static COleDateTimeSpan Combine(double dblSpan, const COleDateTimeSpan& a,
                                    const COleDateTimeSpan& b = COleDateTimeSpan());
};

// An instant of local time between 1 January 100 and 31 December 9999. A DATE before
// 30 December 1899 is negative, and its fraction still counts forward from the
// start of its day: -1.25 is 29 December 1899 at 06:00, not 18:00.
class AFX_CORE_API COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // The current local time, in whole seconds.
    static COleDateTime WINAPI GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    COleDateTime(const VARIANT& varSrc) { *this = varSrc; }
    COleDateTime(DATE dtSrc) { *this = dtSrc; }
    // A time_t instant, in local time.
    COleDateTime(__time32_t timeSrc) { *this = timeSrc; }
    COleDateTime(__time64_t timeSrc) { *this = timeSrc; }
    // A local SYSTEMTIME; its milliseconds are dropped.
    COleDateTime(const SYSTEMTIME& systimeSrc) { *this = systimeSrc; }
    // A FILETIME is UTC: it is converted to local time.
    COleDateTime(const FILETIME& filetimeSrc) { *this = filetimeSrc; }
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }
    COleDateTime(WORD wDosDate, WORD wDosTime);
    COleDateTime(const tagDBTIMESTAMP& dbts);

    COleDateTime& operator=(const VARIANT& varSrc);
    COleDateTime& operator=(DATE dtSrc);
    COleDateTime& operator=(const __time32_t& timeSrc) { return *this = (__time64_t)timeSrc; }
    COleDateTime& operator=(const __time64_t& timeSrc);
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    COleDateTime& operator=(const FILETIME& filetimeSrc);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Local time as a SYSTEMTIME (milliseconds 0); false for a date that is not valid.
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;
    bool GetAsDBTIMESTAMP(tagDBTIMESTAMP& dbts) const;
    bool GetAsUDATE(UDATE& udate) const;

    // AFX_OLE_DATETIME_ERROR unless the date is valid. Rounded to the nearest second.
    int GetYear() const;
    int GetMonth() const;       // 1-12
    int GetDay() const;         // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;   // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const;   // 1 = 1 January

    // 0 and a valid date when the fields name one (years 100-9999, months 1-12, the
    // days of that month, 0-23, 0-59, 0-59); else 1 and an invalid date.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    // The time on day 0 (30 December 1899).
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // The system's text for the date in the locale (VarBstrFromDate: dwFlags 0,
    // VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY, LOCALE_NOUSEROVERRIDE). A null date gives
    // an empty string, an invalid one "Invalid DateTime".
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // The C runtime's strftime conversions (%Y-%m-%d %H:%M:%S, %A, %#d ...).
    CString Format(LPCTSTR lpszFormat) const;
    CString Format(UINT nFormatID) const;
    // Reads a date, a time or both as the system reads them (VarDateFromStr). False,
    // and an invalid date, when the text is not one.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // Arithmetic counts on the time line: a day later is always +1.0, before 1899 too.
    // A result outside the valid range is invalid.
    COleDateTime operator+(COleDateTimeSpan dateSpan) const;
    COleDateTime operator-(COleDateTimeSpan dateSpan) const;
    COleDateTime& operator+=(COleDateTimeSpan dateSpan) { return *this = *this + dateSpan; }
    COleDateTime& operator-=(COleDateTimeSpan dateSpan) { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    DATE m_dt;
    DateTimeStatus m_status;

private:
    // The broken-down fields, rounded to the second; false unless valid.
    bool GetFields(SYSTEMTIME& st, int* pnDayOfYear = NULL) const;
    static COleDateTime FromLinear(double dblLinear, bool bValid);
};

// Archive forms: the status as a LONG, then the value as a double. Declared with the
// classes, so that an archive never takes one for its double.
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, COleDateTime dateSrc);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc);
AFX_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, COleDateTimeSpan dateSpanSrc);
AFX_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc);
