// CTime and CTimeSpan. Conversions go through the C runtime's 64-bit time functions,
// so local time follows the runtime's time zone rules like the rest of the host.
#include "afx.h"
#include "afxtimeimpl_.h"
#include <wchar.h>
#include <vector>

namespace {

// 1970-01-01 00:00 UTC as a FILETIME (100 ns units since 1601).
const ULONGLONG kUnixEpochAsFileTime = 116444736000000000ULL;

// The conversions msvcrt's wcsftime accepts; any other character after "%" (or
// "%#") makes it fail or report an invalid parameter, so such formats are refused.
bool IsRuntimeTimeFormat(const wchar_t* format) {
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') continue;
        ++p;
        if (*p == L'#') ++p;
        // The end of the string is tested first because wcschr also finds the terminator, which
        // would let a trailing "%" through. p stays on the conversion letter and the loop steps
        // past it, so "%%" is consumed as one pair.
        if (!*p || !wcschr(L"aAbBcdHIjmMpSUwWxXyYzZ%", *p)) return false;
    }
    return true;
}

}  // namespace

// A null ptm is expected here: Format and FormatGmt pass on the result of a failed conversion
// unchecked, and it becomes an empty string.
CString AfxFormatTm(const struct tm* ptm, LPCTSTR format) {
    CString result;
    if (!ptm || !format || !*format || !IsRuntimeTimeFormat(format)) return result;
    // wcsftime reports 0 both for "too small" and for an empty result, so the buffer
    // grows a few times before an empty result is believed.
    for (size_t size = 128 + 4 * wcslen(format); size <= 65536; size *= 4) {
        // A 10-character format tries 168, 672, 2688, 10752 and 43008 characters; the next size,
        // 172032, is over the limit and ends the loop with an empty result.
        std::vector<wchar_t> buffer(size);
        size_t n = wcsftime(buffer.data(), size, format, ptm);
        if (n > 0) {
            result = CString(buffer.data(), (int)n);
            break;
        }
    }
    return result;
}

// --- CTimeSpan ---

CString CTimeSpan::Format(LPCTSTR pFormat) const {
    CString result;
    if (!pFormat) return result;
    for (const wchar_t* p = pFormat; *p; ++p) {
        // A "%" that ends the format has no letter to look at and is copied as it stands.
        if (*p != L'%' || !p[1]) {
            result += *p;
            continue;
        }
        switch (*++p) {
        case L'D': result.AppendFormat(L"%I64d", (LONGLONG)GetDays()); break;
        case L'H': result.AppendFormat(L"%02ld", GetHours()); break;
        case L'M': result.AppendFormat(L"%02ld", GetMinutes()); break;
        case L'S': result.AppendFormat(L"%02ld", GetSeconds()); break;
        case L'%': result += L'%'; break;
        default:
            // An unknown conversion is kept with its percent sign, so "%x" comes out as "%x".
            // CTime's formatting differs: there one unknown conversion empties the whole result.
            result += L'%';
            result += *p;
        }
    }
    return result;
}

CString CTimeSpan::Format(UINT nFormatID) const {
    CString format;
    if (!format.LoadString(nFormatID)) return CString();
    return Format(format.GetString());
}

// --- CTime ---

CTime PASCAL CTime::GetCurrentTime() { return CTime(_time64(NULL)); }

// The runtime's tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
// _mktime64 reads the fields as local time, and a negative nDST lets it decide whether daylight
// time applies. It returns -1 for a time it cannot represent, and m_time then holds that.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm t = {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    m_time = _mktime64(&t);
}

CTime::CTime(const SYSTEMTIME& st, int nDST) : m_time(0) {
    // A year below 1900, as in a zeroed structure, leaves m_time at 0. Milliseconds are dropped.
    if (st.wYear >= 1900) *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

CTime::CTime(const FILETIME& ft, int) {
    ULONGLONG ticks = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    // The unsigned difference wraps for times before 1970, and the cast turns it into the negative
    // count. One tick before the epoch gives -1, which rounds to second -1 where plain division
    // would give 0; -10000001 ticks give -2.
    LONGLONG since1970 = (LONGLONG)(ticks - kUnixEpochAsFileTime);
    // Round toward the earlier second, also before 1970.
    m_time = since1970 >= 0 ? since1970 / 10000000 : -((-since1970 + 9999999) / 10000000);
}

// Unpacks the bit fields of a DOS date and time. Date 0x5863 holds 44, 3 and 3, which is 3 March
// 2024; time 0x6C2F holds 13, 33 and 15, which is 13:33:30, as seconds are stored in steps of two.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime(((wDosDate >> 9) & 0x7F) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F,
            wDosTime >> 11, (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST) {}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    // Serves callers that pass no buffer. It is one per thread, so the next such call on the same
    // thread overwrites the result; the copy also keeps it apart from the runtime's own buffer,
    // which later time calls reuse.
    static thread_local struct tm own;
    struct tm* t = _localtime64(&m_time);
    if (!t) return NULL;
    if (!ptm) ptm = &own;
    *ptm = *t;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    static thread_local struct tm own;
    struct tm* t = _gmtime64(&m_time);
    if (!t) return NULL;
    if (!ptm) ptm = &own;
    *ptm = *t;
    return ptm;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t;
    // On failure st is left untouched.
    if (!GetLocalTm(&t)) return FALSE;
    st.wYear = (WORD)(t.tm_year + 1900);
    st.wMonth = (WORD)(t.tm_mon + 1);
    st.wDayOfWeek = (WORD)t.tm_wday;
    st.wDay = (WORD)t.tm_mday;
    st.wHour = (WORD)t.tm_hour;
    st.wMinute = (WORD)t.tm_min;
    st.wSecond = (WORD)t.tm_sec;
    st.wMilliseconds = 0;
    return TRUE;
}

// This and the getters below convert to local time anew on each call and return 0 when the
// conversion fails. For the hour, minute and second 0 is also a valid value.
int CTime::GetYear() const { struct tm t; return GetLocalTm(&t) ? t.tm_year + 1900 : 0; }
int CTime::GetMonth() const { struct tm t; return GetLocalTm(&t) ? t.tm_mon + 1 : 0; }
int CTime::GetDay() const { struct tm t; return GetLocalTm(&t) ? t.tm_mday : 0; }
int CTime::GetHour() const { struct tm t; return GetLocalTm(&t) ? t.tm_hour : 0; }
int CTime::GetMinute() const { struct tm t; return GetLocalTm(&t) ? t.tm_min : 0; }
int CTime::GetSecond() const { struct tm t; return GetLocalTm(&t) ? t.tm_sec : 0; }
// Counts from 1 for Sunday to 7 for Saturday, whereas GetAsSystemTime keeps the 0-based day.
int CTime::GetDayOfWeek() const { struct tm t; return GetLocalTm(&t) ? t.tm_wday + 1 : 0; }

CString CTime::Format(LPCTSTR pFormat) const {
    struct tm t;
    return AfxFormatTm(GetLocalTm(&t), pFormat);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const {
    struct tm t;
    return AfxFormatTm(GetGmtTm(&t), pFormat);
}

CString CTime::Format(UINT nFormatID) const {
    CString format;
    // A missing string resource gives an empty result, the same as a time that cannot be
    // converted.
    if (!format.LoadString(nFormatID)) return CString();
    return Format(format.GetString());
}

CString CTime::FormatGmt(UINT nFormatID) const {
    CString format;
    if (!format.LoadString(nFormatID)) return CString();
    return FormatGmt(format.GetString());
}
