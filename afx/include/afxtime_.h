// Times of the base layer: CTime, an instant in whole seconds since 1970 shown in
// local time, and CTimeSpan, a signed distance between two instants.
#pragma once

#include "afxver_.h"
#include "cstringt.h"
#include <time.h>

// winbase.h maps GetCurrentTime() to GetTickCount(), which would rename CTime's member.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CArchive;

class AFX_CORE_API CTimeSpan {
public:
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(__time64_t time) : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + (__time64_t)24 * lDays))) {}

    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONG GetHours() const { return (LONG)(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetMinutes() const { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONG GetSeconds() const { return (LONG)(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

    // %D total days, %H hours (00-23), %M minutes, %S seconds (00-59), %% a percent
    // sign; any other character, and a % before any other character, is copied.
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nFormatID) const;

    // Reads or writes the span as 64-bit seconds, as operator<< and operator>> do.
    CArchive& Serialize64(CArchive& ar);

private:
    __time64_t m_timeSpan;
};

class AFX_CORE_API CTime {
public:
    // The current time of the system clock.
    static CTime PASCAL GetCurrentTime();

    CTime() : m_time(0) {}
    CTime(__time64_t time) : m_time(time) {}
    // Local date and time; nDST 0 = standard time, 1 = daylight saving time, -1 =
    // whichever applies then. Fields out of range are carried over as mktime does;
    // a date the runtime cannot represent gives the time value -1.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // A local SYSTEMTIME (its milliseconds are dropped).
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A FILETIME is an instant in UTC and converts exactly, whatever the season:
    // nDST is accepted for compatibility and not needed.
    CTime(const FILETIME& ft, int nDST = -1);
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);

    __time64_t GetTime() const { return m_time; }
    // The broken-down time, or NULL when the runtime cannot convert the value.
    // With a null argument the result lives in a buffer of the calling thread.
    struct tm* GetLocalTm(struct tm* ptm = NULL) const;
    struct tm* GetGmtTm(struct tm* ptm = NULL) const;
    // Local time as a SYSTEMTIME; FALSE when the value cannot be converted.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // Fields of the local time; 0 when the value cannot be converted.
    int GetYear() const;
    int GetMonth() const;       // 1-12
    int GetDay() const;         // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;   // 1 = Sunday ... 7 = Saturday

    // Formats with the C runtime's wcsftime conversions (%Y-%m-%d %H:%M:%S, %#d ...)
    // in local time, or in UTC for FormatGmt. A format with a conversion the runtime
    // does not know, or a time it cannot convert, gives an empty string.
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;
    CString Format(UINT nFormatID) const;
    CString FormatGmt(UINT nFormatID) const;

    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

    // Reads or writes the time as 64-bit seconds, as operator<< and operator>> do.
    CArchive& Serialize64(CArchive& ar);

private:
    __time64_t m_time;
};
